#pragma once
// The rules of sending members on actions: the three actions, when two records are one
// person, and the action record a confirmation stores. Plain functions over person records.
// Who may be sent is the save record's free-to-act rule (save_record::_can_act).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kh::action_arrangement {

using Json = nlohmann::json;

// One row of the action table: what is stored is `name`; `id` only names the row.
struct ActionKind {
  std::string_view id;
  std::string_view name;
  int years;
  std::string_view art;  // the card picture
};

inline constexpr int CULTIVATE = 0;
inline constexpr int STUDY = 1;
inline constexpr int EXPEDITION = 2;
inline constexpr int SKILL_COUNT = 5;

// In card order; every action costs one point.
inline constexpr std::array<ActionKind, 3> ACTIONS = {{
    {"cultivate", "修炼", 1, "assets/ui/action-arrangement/action-cultivation-v2.png"},
    {"study", "学艺", 2, "assets/ui/action-arrangement/action-study-v2.png"},
    {"expedition", "历练", 3, "assets/ui/action-arrangement/action-expedition-v2.png"},
}};

// Same integer person_id, same gender text and same given_name text; false when either record
// is missing or empty.
bool _same_person(const Json* a, const Json* b);
// How many of the person's skills resolve to a catalogue id.
int _skill_count(const Json& person);
// The action record of a confirmation: type and years_left, and the stat (修炼) or the skill's
// id (学艺). An expedition's record holds nothing more.
Json _action_record(int action_index, int stat_index, const Json& selected_skill);
// The option text shown after the action's name: the stat glyph, the skill's name, or "".
std::string _option_text(int action_index, int stat_index, const Json& selected_skill);

}  // namespace kh::action_arrangement
