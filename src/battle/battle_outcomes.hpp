#pragma once
// What the rolls and the damage of a skill use came to, as typed values: the engine resolves
// on these and writes the records the battle screen reads from them once, when a use or a turn
// start hands its result out.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh::battle {

using Json = nlohmann::json;

// How a hit is rolled. Unset: the record gives none and the reader's default applies. Other: a
// text outside the known ones, rolled against physical accuracy.
enum class HitType { Unset, None, Always, Physical, Magic, Other };
// Which resistance meets damage and which reflections answer it. Other: a text outside the
// known ones, unresisted and reflected only by passives that name the same text.
enum class DamageType { Physical, Magic, Reflection, Other };

// The pair, one side's penetration and the other's resistance, that an amount meets: physical
// and reflected damage the physical pair, magic the magic pair, other types none.
enum class Resistance { Physical, Magic, Healing, None };
inline Resistance resistance_of(DamageType type) {
  switch (type) {
    case DamageType::Physical:
    case DamageType::Reflection:
      return Resistance::Physical;
    case DamageType::Magic:
      return Resistance::Magic;
    case DamageType::Other:
      break;
  }
  return Resistance::None;
}

// A type as a record names it: the enum, and the text the records carry ("magical" already
// reads as "magic", so equal texts are equal types).
struct HitKind {
  HitType type = HitType::Unset;
  std::string text;
};
struct DamageKind {
  DamageType type = DamageType::Physical;
  std::string text = "physical";
};
HitKind hit_kind(const std::string& text);  // "" is Unset
DamageKind damage_kind(const std::string& text);

// The kinds the engine gives on its own: the default rolls of damage, and the damage of
// attachments, damage over time and reflections.
const HitKind& physical_hit();
const HitKind& magic_hit();
const DamageKind& physical_damage();
const DamageKind& magic_damage();

// One hit roll: forced and free hits draw nothing.
struct HitRoll {
  enum class Form { Forced, Free, Rolled };
  Form form = Form::Free;
  bool hit = true;
  double chance = 1;
  double difference = 0;          // rolled: dodge minus accuracy
  double roll = 0;                // rolled: the draw
  const HitKind* kind = nullptr;  // rolled: the type rolled against
};
Json hit_detail_record(const HitRoll& roll);

// Damage dealt to a side, in one of the four forms an action result lists.
struct DamageOutcome {
  enum class Form { LandedHit, MissedHit, Reflection, Attachment };
  Form form = Form::LandedHit;
  const DamageKind* kind = nullptr;
  int64_t damage = 0;            // HP lost by the struck pool
  int64_t shield_absorbed = 0;   // taken by the struck side's shields
  int64_t after_resistance = 0;  // before shields, at least 1
  std::vector<DamageOutcome> reflections;
  // Hits.
  HitRoll roll;
  bool crit = false;
  double crit_chance = 0;
  // A reflection: its passive skill's id and name; an attachment: its status's id and name.
  std::string source_id;
  std::string source_name;
};
Json outcome_record(const DamageOutcome& outcome);
// Appends the records of outcomes, and of their reflections alone, to a list.
void append_records(Json& list, const std::vector<DamageOutcome>& outcomes);
void append_reflection_records(Json& list, const std::vector<DamageOutcome>& outcomes);

}  // namespace kh::battle
