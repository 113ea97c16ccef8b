#pragma once
// Typed copies of the battle's records. The engine reads fighters, skills and effects once, at
// configure, through the tolerant readers: a missing key or a value of the wrong type takes the
// key's default and a number out of range its bound, so the resolution never meets a malformed
// value.
// Statuses are kept typed too and written back as records for the battle screen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/battle_outcomes.hpp"

namespace kh::battle {

using Json = nlohmann::json;

enum class Side { Player, Enemy };

// "player" names the player's side; any other text the enemy's.
Side side_of(std::string_view text);
Side other(Side side);
const char* side_name(Side side);

// Team attributes, indexed in the order of kAttributeKeys.
inline constexpr int kAttributeCount = 16;
inline constexpr std::array<std::string_view, kAttributeCount> kAttributeKeys = {
    "force", "technique", "body", "heart",
    "max_hp", "physical_penetration", "physical_resistance", "magic_penetration",
    "magic_resistance", "physical_accuracy", "magic_accuracy", "dodge",
    "critical", "critical_resistance", "healing_penetration", "healing_resistance"};
enum Attribute : int {
  kForce, kTechnique, kBody, kHeart,
  kMaxHp, kPhysicalPenetration, kPhysicalResistance, kMagicPenetration,
  kMagicResistance, kPhysicalAccuracy, kMagicAccuracy, kDodge,
  kCritical, kCriticalResistance, kHealingPenetration, kHealingResistance
};
using Attributes = std::array<double, kAttributeCount>;
// Index of an attribute key, or -1.
int attribute_index(std::string_view key);
Json attributes_record(const Attributes& attributes);

// Stats are indexed 0..3 for 力, 技, 体, 心.
inline constexpr int kStrength = 0, kSkill = 1, kBodyStat = 2, kHeartStat = 3;
// A stat named by its glyph or its older key; -1 for any other name.
int stat_index(std::string_view name);

enum class EffectType { Damage, Heal, ApplyStatus, ChangeAp, RemoveStatuses, ActionModifier, Passive, Other };
enum class BaseMode { Coefficient, BorrowMax, StatusCount };
enum class Modifier { None, ForceHit, CriticalPoints };

// One element of a skill's effects. Keys whose default depends on where they are read keep
// an "absent" form (std::nullopt, or kStatAbsent for a stat).
inline constexpr int kStatAbsent = -2;  // stat key missing; -1 means a name that is no stat
struct Effect {
  EffectType type = EffectType::Other;
  std::string type_text;
  std::optional<std::string> scope;
  bool targets_owner(bool owner_by_default) const {
    return scope ? *scope == "owner_team" : owner_by_default;
  }
  // Damage.
  DamageKind damage_kind;
  HitKind hit_kind;
  bool can_crit = true;
  BaseMode base_mode = BaseMode::Coefficient;
  std::optional<double> coefficient;
  int source_stat = kStatAbsent;
  int sample_stat = kStatAbsent;
  // Change of AP, action modifiers and effect amounts.
  std::optional<double> amount;
  bool subtract = true;
  Modifier modifier = Modifier::None;
  // Removing statuses.
  std::string status_kind = "buff";
  int64_t count = 1;
  bool remove_all = false;
  // Making a status.
  std::optional<std::string> status_id;
  std::optional<std::string> name;
  std::string kind = "debuff";
  std::string status_type = "attribute";
  std::string attribute;
  int64_t duration_rounds = 1;
  bool dispellable = true;
  std::string trigger;
  double percent = 0;
  // Passives.
  DamageKind incoming_damage_kind{DamageType::Other, ""};
  double coefficient_per_body = 0.003;
};

struct Skill {
  bool record = true;  // false: the entry was no record, an invalid skill that nothing reads
  std::string id;
  std::string name;       // `name`, else `display_name`, else empty
  std::string name_only;  // `name` alone
  bool passive = false;
  int64_t base_cost = 0;  // integer part of `ap`, kept within 0..8
  bool healing_escalation = false;
  HitKind hit_kind;  // Unset when the skill names none; a given empty text is None
  std::string battle_effect;
  std::vector<Effect> effects;  // records only
  bool has_damage = false;
  bool has_hostile = false;   // a damage effect, or a status, AP or dispel effect on the other side
  double critical_bonus = 0;  // sum of the "critical_points" modifiers
};

struct Fighter {
  std::string id;
  std::string name;
  std::array<double, 4> stats{};
  std::vector<Skill> skills;
  std::vector<int> cast_slots;  // per skill, its cast key's slot in the side's tables
  bool acted = false;
  double stat(int index) const { return index >= 0 && index < 4 ? stats[index] : 0.0; }
};

struct Status {
  std::string status_id;
  std::string instance_key;
  int64_t serial = 0;
  std::string name;
  std::string kind;
  std::string type;
  std::string attribute;
  int attribute_slot = -1;  // index of `attribute`, -1 when it names none
  double amount = 0;
  int64_t duration = 0;
  bool dispellable = true;
  std::string source_side;
  std::string source_skill_id;
  std::string source_fighter_id;
  std::string source_name;
  std::string trigger;
  double percent = 0;
};
Json status_record(const Status& status);

// One "passive_" effect of a passive skill, registered at configure.
struct Passive {
  std::string type;
  int fighter_index = 0;
  int skill_index = 0;
  int effect_index = 0;
  int attribute_slot = -1;
  double amount = 0;  // the effect amount computed with its own fighter
};

// The latest use of one cast key: the side's turn index then, and the unbroken run of turns.
struct CastRecord {
  bool used = false;
  int64_t turn = 0;
  int64_t count = 0;
};

// Readers of the records given to configure. A number outside ±1e9 stands at the nearer bound;
// a value of the wrong type reads as the key's default.
Effect read_effect(const Json& record);
Skill read_skill(const Json& record);
Fighter read_fighter(const Json& record);
// The effect amount: `amount` when given, else `coefficient` × the stat named by `source_stat`
// (体 by default) of the fighter, else 0.
double effect_amount(const Effect& effect, const Fighter* fighter);

}  // namespace kh::battle
