/*
 * Reads JSON records of fighters, skills and effects into typed values, and writes attributes and
 * statuses back as JSON. A fighter reads its skills, a skill its effects, and an effect walks its
 * own keys through a table of small readers. The lowest readers give an empty optional for a wrong
 * type, so each caller chooses its own default. A skill also sums up its effects while reading
 * them, which later decides how a use rolls.
 */
#include "battle/battle_records.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "battle/battle_record_builder.hpp"
#include "core/json_read.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::battle {

namespace {

// Numbers beyond this stand at it, which keeps every product of the formulas finite.
constexpr double kLargestValue = 1e9;

double saturated(double v) { return std::clamp(v, -kLargestValue, kLargestValue); }

std::optional<double> number_of(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  double v = value.get<double>();
  // NaN compares false with both bounds, so the clamp alone would let it through.
  if (std::isnan(v)) return std::nullopt;
  return saturated(v);
}

// Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. The bound applied by number_of keeps the
// cast within int64_t.
int64_t whole_of(const Json& value, int64_t fallback) {
  auto v = number_of(value);
  return v ? static_cast<int64_t>(std::trunc(*v)) : fallback;
}

std::optional<std::string> text_of(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<std::string> text_at(const Json& object, std::string_view key) {
  return text_of(value_at(object, key));
}

// An empty text that is present counts as given and is returned; the fallback serves only a
// missing or non-text value.
std::string read_label(const Json& object, std::string_view key, const std::string& fallback) {
  return text_at(object, key).value_or(fallback);
}

// Keeps two cases apart: a value that is no text gives kStatAbsent, which readers replace with a
// default stat, while an unknown name gives -1, for which Fighter::stat returns 0.
int stat_of(const Json& value) {
  return value.is_string() ? stat_index(value.get_ref<const std::string&>()) : kStatAbsent;
}

EffectType effect_type(const std::string& text) {
  if (text == "damage") return EffectType::Damage;
  if (text == "heal") return EffectType::Heal;
  if (text == "apply_status") return EffectType::ApplyStatus;
  if (text == "change_ap") return EffectType::ChangeAp;
  if (text == "remove_statuses") return EffectType::RemoveStatuses;
  if (text == "action_modifier") return EffectType::ActionModifier;
  // Searching backward from position 0 can match only at the start, so this is a prefix test:
  // "passive_reflect" passes.
  if (text.rfind("passive_", 0) == 0) return EffectType::Passive;
  return EffectType::Other;
}

double read_stat(const Json& stats, int index) { return saturated(StatFourRow::read_num(stats, index)); }

}  // namespace

Side side_of(std::string_view text) { return text == "player" ? Side::Player : Side::Enemy; }
Side other(Side side) { return side == Side::Player ? Side::Enemy : Side::Player; }
const char* side_name(Side side) { return side == Side::Player ? "player" : "enemy"; }

// The position found doubles as a value of the Attribute enum, so the key list and the enum must
// keep the same order; "dodge" gives 11, which is kDodge.
int attribute_index(std::string_view key) {
  for (int i = 0; i < kAttributeCount; ++i) {
    if (kAttributeKeys[i] == key) return i;
  }
  return -1;
}

Json attributes_record(const Attributes& attributes) {
  Json record(Json::value_t::object);
  auto& fields = record.get_ref<Json::object_t&>();
  // The keys are not in alphabetical order here, so they go in by ordinary search, without the
  // hint that make_record uses.
  for (int i = 0; i < kAttributeCount; ++i) fields.emplace(kAttributeKeys[i], attributes[i]);
  return record;
}

int stat_index(std::string_view name) { return StatFourRow::named_index(name); }

namespace {

// Each key of an effect record with its reader; keys missing from the record keep the defaults
// of Effect. Walking the record's own few keys is much cheaper than looking up all of these.
using EffectField = void (*)(Effect&, const Json&);

// Built once, on first use. The views used as keys point at string literals, which live as long as
// the program.
const std::unordered_map<std::string_view, EffectField>& effect_fields() {
  static const std::unordered_map<std::string_view, EffectField> fields = {
      {"type", [](Effect& e, const Json& v) { e.type_text = to_text(v); }},
      {"scope", [](Effect& e, const Json& v) { e.scope = text_of(v); }},
      {"damage_type",
       [](Effect& e, const Json& v) {
         // A value that is not text leaves the default, physical; an empty text does not, and
         // becomes Other.
         if (v.is_string()) e.damage_kind = damage_kind(v.get_ref<const std::string&>());
       }},
      {"hit_type", [](Effect& e, const Json& v) { e.hit_kind = hit_kind(to_text(v)); }},
      {"can_crit", [](Effect& e, const Json& v) { e.can_crit = to_bool(v, true); }},
      {"base_mode",
       [](Effect& e, const Json& v) {
         std::string mode = to_text(v);
         // An unknown mode falls back to the plain coefficient formula.
         e.base_mode = mode == "borrow_max"     ? BaseMode::BorrowMax
                       : mode == "status_count" ? BaseMode::StatusCount
                                                : BaseMode::Coefficient;
       }},
      {"coefficient", [](Effect& e, const Json& v) { e.coefficient = number_of(v); }},
      {"source_stat", [](Effect& e, const Json& v) { e.source_stat = stat_of(v); }},
      {"sample_stat", [](Effect& e, const Json& v) { e.sample_stat = stat_of(v); }},
      {"amount", [](Effect& e, const Json& v) { e.amount = number_of(v); }},
      {"operation", [](Effect& e, const Json& v) { e.subtract = to_text(v, "subtract") == "subtract"; }},
      {"modifier",
       [](Effect& e, const Json& v) {
         std::string modifier = to_text(v);
         e.modifier = modifier == "force_hit"         ? Modifier::ForceHit
                      : modifier == "critical_points" ? Modifier::CriticalPoints
                                                      : Modifier::None;
       }},
      {"status_kind", [](Effect& e, const Json& v) { e.status_kind = to_text(v, "buff"); }},
      {"count", [](Effect& e, const Json& v) { e.count = whole_of(v, 1); }},
      {"all", [](Effect& e, const Json& v) { e.remove_all = to_bool(v, false); }},
      {"status_id", [](Effect& e, const Json& v) { e.status_id = text_of(v); }},
      {"name", [](Effect& e, const Json& v) { e.name = text_of(v); }},
      {"kind", [](Effect& e, const Json& v) { e.kind = to_text(v, "debuff"); }},
      {"status_type", [](Effect& e, const Json& v) { e.status_type = to_text(v, "attribute"); }},
      {"attribute", [](Effect& e, const Json& v) { e.attribute = to_text(v); }},
      {"duration_rounds", [](Effect& e, const Json& v) { e.duration_rounds = whole_of(v, 1); }},
      {"dispellable", [](Effect& e, const Json& v) { e.dispellable = to_bool(v, true); }},
      {"trigger", [](Effect& e, const Json& v) { e.trigger = to_text(v); }},
      {"percent", [](Effect& e, const Json& v) { e.percent = number_of(v).value_or(0.0); }},
      {"incoming_damage_type",
       [](Effect& e, const Json& v) { e.incoming_damage_kind = damage_kind(to_text(v)); }},
      {"coefficient_per_body",
       [](Effect& e, const Json& v) { e.coefficient_per_body = number_of(v).value_or(0.003); }},
  };
  return fields;
}

}  // namespace

// The record must be an object, since the walk asks for keys. Keys without a reader are passed
// over.
Effect read_effect(const Json& record) {
  Effect e;
  const auto& fields = effect_fields();
  for (auto it = record.begin(); it != record.end(); ++it) {
    auto field = fields.find(it.key());
    if (field != fields.end()) field->second(e, it.value());
  }
  // Worked out after the walk, so the order of keys does not matter; a record without a type has
  // empty text and becomes Other.
  e.type = effect_type(e.type_text);
  return e;
}

Skill read_skill(const Json& record) {
  Skill s;
  s.id = read_label(record, "id", "");
  auto name = text_at(record, "name");
  s.name_only = name.value_or("");
  // A `name` that is present but empty still wins over `display_name`.
  s.name = name ? *name : read_label(record, "display_name", "");
  s.passive = read_label(record, "kind", "active") == "passive";
  // A cost outside 0..8 could push a side's AP past its cap when paid.
  s.base_cost = std::clamp<int64_t>(whole_of(value_at(record, "ap"), 0), 0, 8);
  s.healing_escalation = read_bool(record, "healing_escalation", false);
  if (auto hit_type = text_at(record, "hit_type")) {
    // hit_kind would read an empty text as Unset, and a hostile skill would then roll against
    // magic accuracy. As None it lands without a draw.
    s.hit_kind = hit_type->empty() ? HitKind{HitType::None, ""} : hit_kind(*hit_type);
  }
  s.battle_effect = read_label(record, "battle_effect", "");
  const Json& effects = read_array(record, "effects");
  s.effects.reserve(effects.size());
  for (const Json& element : effects) {
    // Entries that are no records are dropped, so effect indexes count the kept effects, not
    // positions in the JSON array. Passives look their effect up by this index.
    if (!element.is_object()) continue;
    Effect effect = read_effect(element);
    // Without a scope these effects land on the other side; only "owner_team" turns them to the
    // user's own. A status a skill puts on its own side therefore does not make it hostile or call
    // for a hit roll.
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
    // The effect is moved away here, so everything derived from it has to be read before this
    // line.
    s.effects.push_back(std::move(effect));
  }
  return s;
}

Fighter read_fighter(const Json& record) {
  Fighter f;
  f.id = read_label(record, "id", "");
  f.name = read_label(record, "name", "");
  const Json& stats = read_object(record, "stats");
  // The four stats are stored in the fixed order that the constants kStrength to kHeartStat index.
  for (int i = 0; i < 4; ++i) f.stats[i] = read_stat(stats, i);
  const Json& skills = read_array(record, "skills");
  f.skills.reserve(skills.size());
  for (const Json& element : skills) {
    // An entry that is not a record keeps its place as an invalid skill.
    if (element.is_object()) {
      f.skills.push_back(read_skill(element));
    } else {
      // Dropping the entry would shift the skills after it, and skill indexes would no longer
      // match the record's list.
      f.skills.emplace_back().record = false;
    }
  }
  return f;
}

double effect_amount(const Effect& effect, const Fighter* fighter) {
  // A given amount wins even when it is 0. Otherwise a coefficient of 0.5 with a source stat of 40
  // gives 20; without a fighter the result is 0.
  if (effect.amount) return *effect.amount;
  if (!fighter) return 0.0;
  int stat = effect.source_stat == kStatAbsent ? kBodyStat : effect.source_stat;
  return effect.coefficient.value_or(0.0) * fighter->stat(stat);
}

Json status_record(const Status& s) {
  // The keys stand in alphabetical order for the hinted insert; a new field belongs at its sorted
  // place.
  return make_record("amount", s.amount, "attribute", s.attribute, "dispellable", s.dispellable, "duration",
                     s.duration, "instance_key", s.instance_key, "kind", s.kind, "name", s.name, "percent",
                     s.percent, "serial", s.serial, "source_fighter_id", s.source_fighter_id, "source_name",
                     s.source_name, "source_side", s.source_side, "source_skill_id", s.source_skill_id,
                     "status_id", s.status_id, "trigger", s.trigger, "type", s.type);
}

}  // namespace kh::battle
