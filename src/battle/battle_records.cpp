#include "battle/battle_records.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::battle {

namespace {

constexpr double kLargestValue = 1e9;

std::optional<double> number_at(const Json& object, std::string_view key) {
  const Json& value = value_at(object, key);
  if (!value.is_number()) return std::nullopt;
  double v = to_real(value, 0.0);
  if (!(std::fabs(v) <= kLargestValue)) return std::nullopt;
  return v;
}

std::optional<std::string> text_at(const Json& object, std::string_view key) {
  const Json& value = value_at(object, key);
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::string read_label(const Json& object, std::string_view key, const std::string& fallback) {
  return text_at(object, key).value_or(fallback);
}

std::string magic_spelling(std::string type) { return type == "magical" ? "magic" : type; }

int read_stat_name(const Json& object, std::string_view key) {
  auto name = text_at(object, key);
  return name ? stat_index(*name) : kStatAbsent;
}

EffectType effect_type(const std::string& text) {
  if (text == "damage") return EffectType::Damage;
  if (text == "heal") return EffectType::Heal;
  if (text == "apply_status") return EffectType::ApplyStatus;
  if (text == "change_ap") return EffectType::ChangeAp;
  if (text == "remove_statuses") return EffectType::RemoveStatuses;
  if (text == "action_modifier") return EffectType::ActionModifier;
  if (text.rfind("passive_", 0) == 0) return EffectType::Passive;
  return EffectType::Other;
}

// A stat of a four-stat map; a value out of range counts as 0.
double read_stat(const Json& stats, int index) {
  double v = StatFourRow::read_num(stats, index);
  return std::fabs(v) <= kLargestValue ? v : 0.0;
}

}  // namespace

Side side_of(std::string_view text) { return text == "player" ? Side::Player : Side::Enemy; }
Side other(Side side) { return side == Side::Player ? Side::Enemy : Side::Player; }
const char* side_name(Side side) { return side == Side::Player ? "player" : "enemy"; }

int attribute_index(std::string_view key) {
  for (int i = 0; i < kAttributeCount; ++i) {
    if (kAttributeKeys[i] == key) return i;
  }
  return -1;
}

Json attributes_record(const Attributes& attributes) {
  Json record = Json::object();
  for (int i = 0; i < kAttributeCount; ++i) record[std::string(kAttributeKeys[i])] = attributes[i];
  return record;
}

int stat_index(std::string_view name) { return StatFourRow::named_index(name); }

double read_amount(const Json& object, std::string_view key, double fallback) {
  return number_at(object, key).value_or(fallback);
}

int64_t read_whole(const Json& object, std::string_view key, int64_t fallback) {
  auto v = number_at(object, key);
  return v ? static_cast<int64_t>(std::trunc(*v)) : fallback;
}

Effect read_effect(const Json& record) {
  Effect e;
  e.type_text = read_label(record, "type", "");
  e.type = effect_type(e.type_text);
  e.scope = text_at(record, "scope");
  e.damage_type = magic_spelling(read_label(record, "damage_type", "physical"));
  e.damage_type_hint = magic_spelling(read_label(record, "damage_type", ""));
  e.hit_type = read_label(record, "hit_type", "");
  e.can_crit = read_bool(record, "can_crit", true);
  std::string mode = read_label(record, "base_mode", "coefficient");
  e.base_mode = mode == "borrow_max"     ? BaseMode::BorrowMax
                : mode == "status_count" ? BaseMode::StatusCount
                                         : BaseMode::Coefficient;
  e.coefficient = number_at(record, "coefficient");
  e.source_stat = read_stat_name(record, "source_stat");
  e.sample_stat = read_stat_name(record, "sample_stat");
  e.amount = number_at(record, "amount");
  e.subtract = read_label(record, "operation", "subtract") == "subtract";
  std::string modifier = read_label(record, "modifier", "");
  e.modifier = modifier == "force_hit"         ? Modifier::ForceHit
               : modifier == "critical_points" ? Modifier::CriticalPoints
                                               : Modifier::None;
  e.status_kind = read_label(record, "status_kind", "buff");
  e.count = read_whole(record, "count", 1);
  e.remove_all = read_bool(record, "all", false);
  e.status_id = text_at(record, "status_id");
  e.name = text_at(record, "name");
  e.kind = read_label(record, "kind", "debuff");
  e.status_type = read_label(record, "status_type", "attribute");
  e.attribute = read_label(record, "attribute", "");
  e.duration_rounds = read_whole(record, "duration_rounds", 1);
  e.dispellable = read_bool(record, "dispellable", true);
  e.trigger = read_label(record, "trigger", "");
  e.percent = read_amount(record, "percent", 0.0);
  e.incoming_damage_type = magic_spelling(read_label(record, "incoming_damage_type", ""));
  e.coefficient_per_body = read_amount(record, "coefficient_per_body", 0.003);
  return e;
}

Skill read_skill(const Json& record) {
  Skill s;
  s.id = read_label(record, "id", "");
  auto name = text_at(record, "name");
  s.name_only = name.value_or("");
  s.name = name ? *name : read_label(record, "display_name", "");
  s.passive = read_label(record, "kind", "active") == "passive";
  // A cost outside 0..8 could push a side's AP past its cap when paid.
  s.base_cost = std::clamp<int64_t>(read_whole(record, "ap", 0), 0, 8);
  s.healing_escalation = read_bool(record, "healing_escalation", false);
  s.hit_type = text_at(record, "hit_type");
  s.battle_effect = read_label(record, "battle_effect", "");
  for (const Json& element : read_array(record, "effects")) {
    if (!element.is_object()) continue;
    Effect effect = read_effect(element);
    bool on_other_side = !effect.targets_owner(false);
    switch (effect.type) {
      case EffectType::Damage:
        s.has_damage = true;
        s.has_hostile = true;
        break;
      case EffectType::ApplyStatus:
      case EffectType::ChangeAp:
      case EffectType::RemoveStatuses:
        if (on_other_side) s.has_hostile = true;
        break;
      case EffectType::ActionModifier:
        if (effect.modifier == Modifier::CriticalPoints) s.critical_bonus += effect.amount.value_or(0.0);
        break;
      default:
        break;
    }
    s.effects.push_back(std::move(effect));
  }
  return s;
}

Fighter read_fighter(const Json& record) {
  Fighter f;
  f.id = read_label(record, "id", "");
  f.name = read_label(record, "name", "");
  const Json& stats = read_object(record, "stats");
  for (int i = 0; i < 4; ++i) f.stats[i] = read_stat(stats, i);
  for (const Json& element : read_array(record, "skills")) {
    // A skill entry that is not a record counts as an empty one: an active skill of cost 0.
    f.skills.push_back(read_skill(element.is_object() ? element : Json::object()));
  }
  return f;
}

double effect_amount(const Effect& effect, const Fighter* fighter) {
  if (effect.amount) return *effect.amount;
  if (!fighter) return 0.0;
  int stat = effect.source_stat == kStatAbsent ? kBodyStat : effect.source_stat;
  return effect.coefficient.value_or(0.0) * fighter->stat(stat);
}

Json status_record(const Status& s) {
  return Json{{"status_id", s.status_id},
              {"instance_key", s.instance_key},
              {"serial", s.serial},
              {"name", s.name},
              {"kind", s.kind},
              {"type", s.type},
              {"attribute", s.attribute},
              {"amount", s.amount},
              {"duration", s.duration},
              {"dispellable", s.dispellable},
              {"source_side", s.source_side},
              {"source_skill_id", s.source_skill_id},
              {"source_fighter_id", s.source_fighter_id},
              {"source_name", s.source_name},
              {"trigger", s.trigger},
              {"percent", s.percent}};
}

}  // namespace kh::battle
