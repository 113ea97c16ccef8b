#pragma once
// The battle's words: the body of the skill-use confirmation with its effect preview, the
// titles and values of statuses, and how each action or turn-start result is worded for the
// centre block and the battle log. Fixed Chinese templates filled from the engine's records;
// only the confirmation body is rich text (the AP cost in red, each stat in its colour).
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text.hpp"

namespace kh {

using Json = nlohmann::json;

namespace battle_wording {

// Status ids and names with the titles shown for them.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 12> STATUS_ZH = {{
    {"armor_break", "破防"},
    {"see_opening", "识破"},
    {"flaw", "破绽"},
    {"feint", "佯攻"},
    {"endure", "铁壁"},
    {"focus", "凝神"},
    {"guard", "护体"},
    {"护盾", "护体"},
    {"suppress_healing", "抑愈"},
    {"buffer_physical", "缓伤"},
    {"buffer_dodge", "闪避"},
    {"mind_shield", "心盾"},
}};

// The team attributes with their labels, in display order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 16> ATTRIBUTE_COMPARE_ROWS = {{
    {"force", "力合计"},
    {"technique", "技合计"},
    {"body", "体合计"},
    {"heart", "心合计"},
    {"max_hp", "最大生命"},
    {"physical_penetration", "物理穿透"},
    {"physical_resistance", "物理抗性"},
    {"magic_penetration", "法术穿透"},
    {"magic_resistance", "魔抗"},
    {"physical_accuracy", "物理命中"},
    {"magic_accuracy", "法术命中"},
    {"dodge", "闪避"},
    {"critical", "暴击点"},
    {"critical_resistance", "暴击抗性"},
    {"healing_penetration", "治疗穿透"},
    {"healing_resistance", "治疗抗性"},
}};

using RichRuns = std::vector<StyledRun>;
// The runs as one plain text (tests and the log read it this way).
std::string plain_text(const RichRuns& runs);

// ---- The confirmation ----

// "%dAP" of a cost, or "" for a passive skill.
std::string _ap_text(const Json& skill, int64_t cost);
// The skill's name, a red "·" and AP text when there is one, then on a second line the preview.
RichRuns _confirm_body(const Json& fighter, const Json& skill, const std::string& ap_text);
// One part per effect record of the skill, joined by "；"; the catalogue's effect line when no
// effect gives a part.
RichRuns _skill_effect_preview(const Json& fighter, const Json& skill);
RichRuns _apply_status_preview(const Json& effect, const Json& stats);
// The integer part of the stat a glyph (or an older key) names; 0 for any other name.
int64_t _stat_value(const Json& stats, std::string_view stat);
// "(力)" in the stat's colour.
StyledRun _coloured_stat(std::string_view stat);
std::string _attribute_label(std::string_view key);
// A whole number without decimals, otherwise one decimal; "+" before a positive value.
std::string _signed_attribute_number(double value);

// ---- Statuses ----

std::string _status_id_title(std::string_view id);
std::string _status_value_text(const Json& status);
std::string _status_title(const Json& status);

// ---- Results ----

std::string _result_hp_line(const Json& result);
std::string _result_hp_kind(const Json& result);
std::vector<std::string> _result_status_pills(const Json& result);
std::string _result_extra_line(const Json& result);
std::string _result_center_line(const Json& result);
// The skill a result names: its `skill`, else the display name of its `skill_id` (a turn-start
// pressure carries only the skill's `name`, which the catalogue's entries leave out).
std::string _result_skill(const Json& result);
// "我方·name·skill" or "敌方·…", the centre block's caption.
std::string _result_caption(const Json& result);
// Whether the result is a use or turn-start effect that happened (`ok` true).
bool _result_ok(const Json& result);
// The side that acted: "player" when the result names none.
std::string _result_side(const Json& result);

// ---- Log rows ----

Json _round_row(int64_t round);
// The action row of a successful result; null for one that is not.
Json _action_row(const Json& result);

}  // namespace battle_wording
}  // namespace kh
