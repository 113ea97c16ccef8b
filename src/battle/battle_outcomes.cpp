/*
 * Maps the texts of hit and damage types to typed kinds, and writes typed rolls and outcomes back
 * as JSON. An outcome's form picks its set of keys, and a landed hit or an attachment nests the
 * records of its reflections through the same function. Rolls and outcomes hold pointers to kinds,
 * so a kind must outlive what points to it.
 */
#include "battle/battle_outcomes.hpp"

#include <nlohmann/json.hpp>

#include "battle/battle_record_builder.hpp"

namespace kh::battle {

// An unknown text is kept beside Other, so records can still show it.
HitKind hit_kind(const std::string& text) {
  HitType type = text.empty()         ? HitType::Unset
                 : text == "none"     ? HitType::None
                 : text == "always"   ? HitType::Always
                 : text == "physical" ? HitType::Physical
                 : text == "magic"    ? HitType::Magic
                                      : HitType::Other;
  return HitKind{type, text};
}

// Both spellings of magic come back with the text "magic", which matters because reflections
// compare texts. An empty text is Other, not physical.
DamageKind damage_kind(const std::string& text) {
  if (text == "magic" || text == "magical") return magic_damage();
  DamageType type = text == "physical"     ? DamageType::Physical
                    : text == "reflection" ? DamageType::Reflection
                                           : DamageType::Other;
  return DamageKind{type, text};
}

// A function static keeps one address for the whole run, so rolls can point to it instead of
// copying.
const HitKind& physical_hit() {
  static const HitKind kind{HitType::Physical, "physical"};
  return kind;
}

const HitKind& magic_hit() {
  static const HitKind kind{HitType::Magic, "magic"};
  return kind;
}

const DamageKind& physical_damage() {
  static const DamageKind kind{DamageType::Physical, "physical"};
  return kind;
}

const DamageKind& magic_damage() {
  static const DamageKind kind{DamageType::Magic, "magic"};
  return kind;
}

Json hit_detail_record(const HitRoll& r) {
  switch (r.form) {
    case HitRoll::Form::Forced:
      return make_record("difference", 0.0, "forced", true, "hit", true, "hit_chance", 1.0);
    case HitRoll::Form::Free:
      return make_record("difference", 0.0, "hit", true, "hit_chance", 1.0);
    case HitRoll::Form::Rolled:
      break;
  }
  // Only a rolled hit has its kind set; the forms returned above leave that pointer null.
  return make_record("difference", r.difference, "hit", r.hit, "hit_chance", r.chance, "hit_type",
                     r.kind->text, "roll", r.roll);
}

namespace {

Json records_of(const std::vector<DamageOutcome>& outcomes) {
  Json list = Json::array();
  append_records(list, outcomes);
  return list;
}

}  // namespace

// The kind is read before the form is looked at, so every outcome needs one, even a miss.
Json outcome_record(const DamageOutcome& o) {
  const std::string& type = o.kind->text;
  switch (o.form) {
    case DamageOutcome::Form::MissedHit:
      return make_record("crit", false, "damage", 0, "damage_type", type, "hit", false, "hit_chance",
                         o.roll.chance, "hit_detail", hit_detail_record(o.roll));
    case DamageOutcome::Form::LandedHit:
      return make_record("crit", o.crit, "crit_chance", o.crit_chance, "damage", o.damage,
                         "damage_after_resistance", o.after_resistance, "damage_type", type, "hit", true,
                         "hit_chance", o.roll.chance, "hit_detail", hit_detail_record(o.roll), "reflections",
                         records_of(o.reflections), "shield_absorbed", o.shield_absorbed);
    case DamageOutcome::Form::Reflection:
      // Reflections are dealt with further reflection turned off, so the list is written empty and
      // the nesting ends here.
      return make_record("damage", o.damage, "damage_after_resistance", o.after_resistance, "damage_type",
                         type, "reflections", Json::array(), "shield_absorbed", o.shield_absorbed,
                         "source_name", o.source_name, "source_skill_id", o.source_id);
    case DamageOutcome::Form::Attachment:
      break;
  }
  return make_record("damage", o.damage, "damage_after_resistance", o.after_resistance, "damage_type", type,
                     "name", o.source_name, "reflections", records_of(o.reflections), "shield_absorbed",
                     o.shield_absorbed, "status_id", o.source_id);
}

void append_records(Json& list, const std::vector<DamageOutcome>& outcomes) {
  for (const DamageOutcome& outcome : outcomes) list.push_back(outcome_record(outcome));
}

// Takes the reflections out of each outcome without the outcome itself, giving a flat list.
void append_reflection_records(Json& list, const std::vector<DamageOutcome>& outcomes) {
  for (const DamageOutcome& outcome : outcomes) append_records(list, outcome.reflections);
}

}  // namespace kh::battle
