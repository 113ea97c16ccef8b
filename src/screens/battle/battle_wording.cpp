/*
 * Turns skills, effects, statuses and engine results into the Chinese texts the battle shows. The
 * preview path runs from _confirm_body through _skill_effect_preview to effect_part, which words
 * one effect as styled runs. The result path reads one engine result through the _result_
 * functions, and _action_row gathers their texts into a log row. Nothing here keeps state, so the
 * functions can be called in any order. Missing keys take defaults, and these defaults decide the
 * wording.
 */
#include "screens/battle/battle_wording.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "kit/palettes.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::battle_wording {

namespace {

// How close a number must be to a whole one to be shown without decimals. It absorbs the rounding
// error of products of a coefficient and a stat, so 3.000001 reads as 3.
constexpr double kWholeTolerance = 0.00001;

// Each cast keeps the low eight bits, so 0x3d6a86 becomes 61, 106 and 134. The result is always
// opaque.
Rgba rgba_of(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}
// The colour's own alpha is dropped and replaced by full opacity.
Rgba rgba_of(Color color) { return {Color::byte(color.r), Color::byte(color.g), Color::byte(color.b), 255}; }

// Zero becomes "+0", so a caller that wants no text for zero has to test for it first, as
// _result_extra_line does.
std::string signed_int(int64_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

// Halves round away from zero: 12.5 gives "+13%" and -12.5 gives "-13%".
std::string percent_text(double value) { return signed_int(std::llround(value)) + "%"; }

// A text key that may hold a non-text value in a hand-made catalogue.
std::string text_or(const Json& record, std::string_view key, const std::string& fallback) {
  std::string value = read_text(record, key);
  // An empty text counts as missing too.
  return value.empty() ? fallback : value;
}

std::string coef_of(const Json& effect, double fallback) {
  return SkillCatalog::coef_plain(read_real(effect, "coefficient", fallback));
}

// An effect without a type counts as physical. A type not listed here is worded as plain damage,
// with no kind named.
std::string damage_kind(const Json& effect) {
  const std::string type = text_or(effect, "damage_type", "physical");
  if (type == "physical") return "物理伤害";
  if (type == "magic" || type == "magical") return "法术伤害";
  return "伤害";
}

// "<head><coef>x<value>(stat)", the coefficient-times-stat shape most effects share.
void coef_times_stat(RichRuns& out, const std::string& head, const Json& effect, const Json& stats,
                     const std::string& default_stat) {
  const std::string stat = text_or(effect, "source_stat", default_stat);
  // Shows the factors, not their product. The stat's name follows as a run of its own so that it
  // can have its colour.
  out.push_back({head + coef_of(effect, 0) + "x" + std::to_string(_stat_value(stats, stat)), {}});
  out.push_back(_coloured_stat(stat));
}

// The damage an effect deals, worded by the base the engine works it out from.
void damage_preview(RichRuns& out, const Json& effect, const Json& stats) {
  const std::string head = "造成" + damage_kind(effect);
  const std::string mode = read_text(effect, "base_mode");
  if (mode == "borrow_max") {
    // The opponents' highest stat, times 0.5 and one hundredth of the fighter's 技.
    const std::string sample = text_or(effect, "sample_stat", "力");
    // A 技 of 60 gives 0.5 + 0.6 = 1.1. Only the fighter's own stats are at hand, so the opponents'
    // highest value is named in words and not given as a number.
    const double factor = 0.5 + StatFourRow::read_named(stats, "技") / 100.0;
    out.push_back({head + "借敌方最高", {}});
    out.push_back(_coloured_stat(sample));
    out.push_back({"x" + SkillCatalog::coef_plain(factor), {}});
  } else if (mode == "status_count") {
    // One share of the stat for every status on the opponents' side.
    const std::string stat = text_or(effect, "source_stat", "技");
    // The number of statuses is not known here and stays in words; the share and the stat's value
    // are filled in.
    out.push_back({head + "敌方状态数x" + coef_of(effect, 0.5) + "x" + std::to_string(_stat_value(stats, stat)), {}});
    out.push_back(_coloured_stat(stat));
  } else {
    // Every other base mode, and an effect that names none, is worded as coefficient times stat.
    coef_times_stat(out, head, effect, stats, "力");
  }
}

// One effect's part of the preview; nothing for effects the preview does not word.
RichRuns effect_part(const Json& effect, const Json& stats) {
  RichRuns out;
  const std::string type = read_text(effect, "type");
  if (type == "damage") {
    damage_preview(out, effect, stats);
  } else if (type == "heal") {
    coef_times_stat(out, "恢复生命", effect, stats, "心");
  } else if (type == "grant_shield") {
    coef_times_stat(out, "获得护盾", effect, stats, "体");
  } else if (type == "apply_status") {
    out = _apply_status_preview(effect, stats);
  } else if (type == "change_ap") {
    const bool enemy = text_or(effect, "scope", "enemy_team") == "enemy_team";
    int64_t amount = read_int(effect, "amount", 0);
    // A missing operation counts as a subtraction, so an amount of 2 reads "敌方 AP -2". With any
    // other operation the amount keeps its sign.
    if (text_or(effect, "operation", "subtract") == "subtract") amount = -amount;
    out.push_back({std::string(enemy ? "敌方" : "我方") + " AP " + signed_int(amount), {}});
  } else if (type == "remove_random_status") {
    const bool buff = text_or(effect, "status_kind", "buff") == "buff";
    // Any kind other than "buff" is worded as a debuff.
    out.push_back({"随机驱散" + std::to_string(read_int(effect, "count", 1)) + "个" + (buff ? "增益" : "减益"), {}});
  } else if (type == "reset_random_acted_ally") {
    out.push_back({"重置一名已行动队友", {}});
  } else if (type == "conditional_additional_hit") {
    // The chance is a fraction: 0.35 reads as 35%.
    out.push_back({"有" + std::to_string(std::llround(read_real(effect, "chance", 0) * 100)) + "%概率追加攻击", {}});
  } else if (type == "repeat_cast_cost_modifier") {
    const int64_t delta = read_int(effect, "ap_cost_delta", 1);
    // A missing delta counts as 1 and reads "AP+1"; a delta of zero adds no text.
    if (delta != 0) out.push_back({"AP" + signed_int(delta), {}});
  }
  return out;
}

int64_t number_or_zero(const Json& record, std::string_view key) { return read_int(record, key, 0); }

// The `hit_detail` of the roll that decided a miss: the result's own, else its first hit's.
const Json& miss_roll(const Json& result) {
  const Json& own = value_at(result, "hit_detail");
  if (own.is_object()) return own;
  return value_at(element_at(read_array(result, "hits"), 0), "hit_detail");
}

// Both conditions are needed: a heal or a buff on the own side is no miss, and a result that does
// not say whether it hit counts as a hit.
bool missed(const Json& result) {
  return read_bool(result, "attempted_hostile", false) && !read_bool(result, "hit", true);
}

std::string miss_text(const Json& result) {
  // Every hit type other than "magic", a missing one included, is worded as a physical miss.
  return read_text(miss_roll(result), "hit_type") == "magic" ? "法术未命中" : "物理未命中";
}

int64_t damage_sum(const Json& entries) {
  int64_t sum = 0;
  // Anything that is not an array adds up to 0, and so does an entry without damage. The
  // conditional yields a temporary copy, which the loop keeps alive until it ends.
  for (const Json& entry : entries.is_array() ? entries : Json::array()) sum += number_or_zero(entry, "damage");
  return sum;
}

std::string crit_suffix(const Json& result) { return read_bool(result, "crit", false) ? " 暴击" : ""; }

}  // namespace

std::string plain_text(const RichRuns& runs) {
  std::string out;
  for (const StyledRun& run : runs) out += run.text;
  return out;
}

// The cost comes from the caller, not from the skill. The empty text for a passive skill makes
// _confirm_body leave out the dot as well.
std::string _ap_text(const Json& skill, int64_t cost) {
  if (read_text(skill, "kind") == "passive") return "";
  return std::to_string(cost) + "AP";
}

RichRuns _confirm_body(const Json& fighter, const Json& skill, const std::string& ap_text) {
  RichRuns out{{SkillCatalog::display_name(skill), {}}};
  if (!ap_text.empty()) out.push_back({"·" + ap_text, rgba_of(card_palette::SELECT_RED)});
  out.push_back({"\n", {}});
  for (StyledRun& run : _skill_effect_preview(fighter, skill)) out.push_back(std::move(run));
  return out;
}

// Words each effect in its order in the skill and joins the parts with "；".
RichRuns _skill_effect_preview(const Json& fighter, const Json& skill) {
  const Json& stats = read_object(fighter, "stats");
  RichRuns out;
  for (const Json& effect : read_array(skill, "effects")) {
    if (!effect.is_object()) continue;
    RichRuns part = effect_part(effect, stats);
    // Skipped before the separator is added, so an effect without wording leaves no stray "；".
    if (part.empty()) continue;
    if (!out.empty()) out.push_back({"；", {}});
    for (StyledRun& run : part) out.push_back(std::move(run));
  }
  // When no effect could be worded, the catalogue's own line stands in, so the confirmation always
  // has a body run.
  if (out.empty()) out.push_back({SkillCatalog::effect_line(skill), {}});
  return out;
}

// Has two forms: a change to a named attribute shows the signed amount, and any other status shows
// its title with its value. Both end with the duration if there is one.
RichRuns _apply_status_preview(const Json& effect, const Json& stats) {
  RichRuns out;
  std::string name = read_text(effect, "name");
  const std::string title = _status_id_title(name.empty() ? read_text(effect, "status_id") : name);
  const std::string scope = read_text(effect, "scope");
  // A missing scope means the enemy; any scope other than "enemy_team" is worded as the own side.
  const std::string target = scope.empty() || scope == "enemy_team" ? "敌方" : "我方";
  const std::string attribute = read_text(effect, "attribute");
  if (!attribute.empty()) {
    const std::string head = target + _attribute_label(attribute) + " ";
    // A fixed amount wins over a coefficient. Presence of the key decides, so an amount of 0 is
    // shown as 0.
    if (has_key(effect, "amount")) {
      out.push_back({head + _signed_attribute_number(read_real(effect, "amount", 0)), {}});
    } else {
      const std::string stat = text_or(effect, "source_stat", "体");
      const int64_t value = _stat_value(stats, stat);
      // A coefficient of 0.2 and a 体 of 40 give 8, shown as "+8" with the two factors in brackets
      // behind it.
      const double amount = read_real(effect, "coefficient", 0) * static_cast<double>(value);
      out.push_back(
          {head + _signed_attribute_number(amount) + "（" + coef_of(effect, 0) + "×" + std::to_string(value), {}});
      // The bracket opens in the run before and closes in the run after, so that only the stat's
      // name is coloured.
      out.push_back(_coloured_stat(stat));
      out.push_back({"）", {}});
    }
  } else {
    std::string line = target + "施加" + title;
    const std::string value = _status_value_text(effect);
    if (!value.empty()) line += " " + value;
    out.push_back({line, {}});
  }
  // duration_rounds wins whenever it is present, even at 0, and then no rounds are shown.
  const int64_t rounds =
      has_key(effect, "duration_rounds") ? read_int(effect, "duration_rounds", 0) : read_int(effect, "duration", 0);
  if (rounds > 0) out.push_back({"，" + std::to_string(rounds) + "回合", {}});
  return out;
}

int64_t _stat_value(const Json& stats, std::string_view stat) {
  // An unknown stat name counts as 0 and is never passed on to read_named.
  if (StatFourRow::named_index(stat) < 0) return 0;
  return to_int(Json(StatFourRow::read_named(stats, stat)), 0);
}

StyledRun _coloured_stat(std::string_view stat) {
  const std::string name(stat);
  // The catalogue colours whole skills, so it is given a small record that holds nothing but the
  // stat.
  return {"(" + name + ")", rgba_of(SkillCatalog::type_color(Json{{"stat", name}}))};
}

std::string _attribute_label(std::string_view key) {
  for (const auto& [k, label] : ATTRIBUTE_COMPARE_ROWS)
    if (k == key) return std::string(label);
  // A key without a label is shown as it is.
  return std::string(key);
}

// Gives "+8" for 8, "+2.5" for 2.5, "-3" for -3 and "0" for 0.
std::string _signed_attribute_number(double value) {
  const double whole = std::round(value);
  std::string text;
  if (std::fabs(value - whole) < kWholeTolerance) {
    text = std::to_string(static_cast<int64_t>(whole));
  } else {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    text = buffer;
  }
  // The second test is for a tiny positive value such as 0.000001, which is shown as "0" and must
  // not become "+0".
  return (value > 0 && text != "0" ? "+" : "") + text;
}

// The table is searched first, so a listed id keeps its own title even if it begins with one of
// the prefixes. Other text comes back unchanged, which is why callers may pass a status's name in
// place of its id.
std::string _status_id_title(std::string_view id) {
  for (const auto& [key, title] : STATUS_ZH)
    if (key == id) return std::string(title);
  if (id.starts_with("shield_")) return "护体";
  if (id.starts_with("passive_")) return "被动";
  return std::string(id);
}

// The first case that fits wins. An empty text means there is no value to show, and callers then
// add no space for it.
std::string _status_value_text(const Json& status) {
  const std::string type = read_text(status, "type");
  if (type == "dot") return "每回合当前生命 10%";
  if (type == "attachment") return "攻击附带当前生命 10%";
  const double amount = read_real(status, "amount", 0);
  if (type == "attribute" && amount != 0) {
    char buffer[64];
    // Always prints a sign and one decimal, so 8 reads "+8.0" here, unlike in
    // _signed_attribute_number.
    std::snprintf(buffer, sizeof buffer, "%+.1f", amount);
    return buffer;
  }
  if (read_text(status, "stat") == "shield" || read_text(status, "name") == "护盾") {
    const int64_t whole = read_int(status, "amount", 0);
    // A shield shows its whole amount without a sign, and nothing once that is 0.
    return whole > 0 ? std::to_string(whole) : "";
  }
  const std::string operation = read_text(status, "operation");
  const double coefficient = read_real(status, "coefficient", 0);
  // A multiplier is shown as its distance from 1: 1.2 reads "+20%" and 0.85 reads "-15%". Exactly
  // 1 changes nothing and has no text.
  if (operation == "multiply" && coefficient != 0 && coefficient != 1) return percent_text((coefficient - 1) * 100);
  // An added coefficient is already a fraction: 0.15 reads "+15%". From 2 upwards in size it is
  // not shown as a percentage.
  if (operation == "add" && coefficient != 0 && std::fabs(coefficient) < 2) return percent_text(coefficient * 100);
  return "";
}

std::string _status_title(const Json& status) {
  const std::string key = has_key(status, "name") ? read_text(status, "name") : read_text(status, "status_id");
  std::string title = _status_id_title(key);
  const std::string value = _status_value_text(status);
  if (!value.empty()) title += " " + value;
  return title;
}

// A result that does not say it succeeded counts as refused.
bool _result_ok(const Json& result) { return read_bool(result, "ok", false); }

// The side that acted, not the one that was hit. A result without a side counts as the player's.
std::string _result_side(const Json& result) { return text_or(result, "side", "player"); }

// Damage is taken from the side opposite the actor and healing goes to the actor's own. A player's
// critical hit for 120 reads "敌方共享血量 -120 暴击". Damage comes first, so a result with both shows
// only the damage.
std::string _result_hp_line(const Json& result) {
  const bool player = _result_side(result) == "player";
  const int64_t damage = number_or_zero(result, "damage");
  const int64_t healing = number_or_zero(result, "healing");
  if (damage > 0)
    return std::string(player ? "敌方共享血量" : "我方共享血量") + " -" + std::to_string(damage) + crit_suffix(result);
  if (healing > 0) return std::string(player ? "我方共享血量" : "敌方共享血量") + " +" + std::to_string(healing);
  if (missed(result)) return miss_text(result);
  // Reached only without damage or healing, so a dot result still gets a line in the log.
  if (read_text(result, "system_type") == "dot") return "DOT " + std::to_string(damage);
  return "";
}

// Tests in the same order as _result_hp_line, so the kind always matches the line. A miss has a
// line but no kind.
std::string _result_hp_kind(const Json& result) {
  if (number_or_zero(result, "damage") > 0) return "dmg";
  if (number_or_zero(result, "healing") > 0) return "heal";
  return "";
}

// Applied statuses come first, then the removed ones, each marked as dispelled.
std::vector<std::string> _result_status_pills(const Json& result) {
  std::vector<std::string> pills;
  for (const Json& id : read_array(result, "applied_statuses")) pills.push_back(_status_id_title(to_text(id)));
  for (const Json& id : read_array(result, "removed_statuses"))
    pills.push_back("驱散 " + _status_id_title(to_text(id)));
  return pills;
}

// Parts that come to zero are left out. An AP change of -2 with 15 attached damage reads "AP -2 ·
// 附伤 -15".
std::string _result_extra_line(const Json& result) {
  std::vector<std::string> parts;
  if (const int64_t ap = number_or_zero(result, "ap_change"); ap != 0) parts.push_back("AP " + signed_int(ap));
  if (const int64_t attached = damage_sum(value_at(result, "attachments")); attached > 0)
    parts.push_back("附伤 -" + std::to_string(attached));
  if (const int64_t reflected = damage_sum(value_at(result, "reflections")); reflected > 0)
    parts.push_back("反伤 -" + std::to_string(reflected));
  if (read_text(result, "system_type") == "pressure") parts.push_back("回合开局压制");
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : " · ") + part;
  return line;
}

// The short form of _result_hp_line, with the same order of cases. A result without damage,
// healing or a miss shows the first status it applied, and an empty text if it applied none.
std::string _result_center_line(const Json& result) {
  const bool player = _result_side(result) == "player";
  const int64_t damage = number_or_zero(result, "damage");
  const int64_t healing = number_or_zero(result, "healing");
  if (damage > 0) return std::string(player ? "敌血" : "我血") + " -" + std::to_string(damage) + crit_suffix(result);
  if (healing > 0) return std::string(player ? "我血" : "敌血") + " +" + std::to_string(healing);
  if (missed(result)) return miss_text(result);
  const Json& applied = read_array(result, "applied_statuses");
  if (!applied.empty()) return _status_id_title(to_text(applied.front()));
  return "";
}

// The name in the result wins; only without one is the skill looked up by its id. With neither the
// text is empty.
std::string _result_skill(const Json& result) {
  std::string skill = read_text(result, "skill");
  if (!skill.empty()) return skill;
  const std::string id = read_text(result, "skill_id");
  return id.empty() ? "" : SkillCatalog::display_name(SkillCatalog::resolve(Json{{"id", id}}));
}

std::string _result_caption(const Json& result) {
  return std::string(_result_side(result) == "player" ? "我方" : "敌方") + "·" + read_text(result, "fighter") + "·" +
         _result_skill(result);
}

// The kind tells the two sorts of log row apart. The JSON library reads a list of pairs that begin
// with a text as an object, not as an array.
Json _round_row(int64_t round) { return {{"kind", "round"}, {"round", round}}; }

// The row holds finished texts, so the log can be shown later without the engine or the result. A
// refused result gives null, which _append_log drops.
Json _action_row(const Json& result) {
  if (!_result_ok(result)) return nullptr;
  return {{"kind", "action"},
          {"side", _result_side(result)},
          {"fighter", read_text(result, "fighter")},
          {"skill", _result_skill(result)},
          {"hp_line", _result_hp_line(result)},
          {"hp_kind", _result_hp_kind(result)},
          {"statuses", _result_status_pills(result)},
          {"extra", _result_extra_line(result)}};
}

}  // namespace kh::battle_wording
