// The enemy side's choice. Each option is scored by an expected value computed from the current
// state, and the best use above 0 is made, until nothing is worth doing. Scoring draws nothing,
// so the enemy's choices depend only on the state and a replayed battle repeats them.
#include <algorithm>
#include <cmath>

#include "battle/battle_formulas.hpp"
#include "battle/battle_record_builder.hpp"
#include "battle/battle_state.hpp"
#include "core/rounding.hpp"

namespace kh {

using namespace battle;

namespace {

constexpr double kHealWeight = 0.85;        // per point of the enemy pool's missing HP
constexpr double kApValue = 10;             // per AP taken from the player's side
constexpr double kStatusUnitValue = 0.12;   // per unit of a status's amount (at least 1 unit)
constexpr double kAttachmentWeight = 0.75;  // of an attachment's estimated hit
constexpr double kDispelFloor = 4;          // removing a status that is not damage over time
constexpr double kDispelAmountWeight = 0.25;
constexpr double kStaleRefresh = 0.05;  // re-applying a status that has nearly all its rounds
constexpr double kRefreshLow = 0.15, kRefreshHigh = 0.9;
constexpr int64_t kDotTickLimit = 1000;  // a long damage over time is not simulated further

}  // namespace

Json BattleState::run_enemy_turn() {
  Json results = Json::array();
  int fighter_index = 0, skill_index = 0;
  while (winner.empty() && best_enemy_choice(fighter_index, skill_index)) {
    Json result = use_skill(Side::Enemy, fighter_index, skill_index);
    if (!result.value("ok", false)) break;
    results.push_back(std::move(result));
  }
  return results;
}

bool BattleState::best_enemy_choice(int& fighter_index, int& skill_index) const {
  double best = 0;
  bool found = false;
  const auto& fighters = enemy_.fighters;
  for (int f = 0; f < static_cast<int>(fighters.size()); ++f) {
    if (fighters[f].acted) continue;
    for (int k = 0; k < static_cast<int>(fighters[f].skills.size()); ++k) {
      if (!validate(Side::Enemy, f, k).ok) continue;
      double score = score_enemy_use(f, k);
      if (score > best) {
        best = score;
        fighter_index = f;
        skill_index = k;
        found = true;
      }
    }
  }
  return found;
}

Json BattleState::best_enemy_choice_record() const {
  int fighter_index = 0, skill_index = 0;
  if (!best_enemy_choice(fighter_index, skill_index)) return Json::object();
  return make_record("fighter", fighter_index, "skill", skill_index);
}

double BattleState::score_enemy_use(int fighter_index, int skill_index) const {
  const Skill* skill = skill_at(Side::Enemy, fighter_index, skill_index);
  if (!skill) return 0;
  const Fighter& fighter = enemy_.fighters[fighter_index];
  double score = 0;
  for (const Effect& effect : skill->effects) {
    switch (effect.type) {
      case EffectType::Damage:
        score += expected_direct_damage(fighter, *skill, effect);
        break;
      case EffectType::Heal:
        if (enemy_hp < enemy_max_hp) score += kHealWeight * static_cast<double>(enemy_max_hp - enemy_hp);
        break;
      case EffectType::ApplyStatus:
        score += status_value(fighter_index, fighter, *skill, effect);
        break;
      case EffectType::ChangeAp:
        if (player_ap > 0) {
          double taken = std::min<double>(player_ap, std::trunc(effect.amount.value_or(1.0)));
          score += taken * kApValue * effect_hit_chance(effect, *skill);
        }
        break;
      case EffectType::RemoveStatuses: {
        Side target = effect.targets_owner(false) ? Side::Enemy : Side::Player;
        score += dispel_value(target, effect.status_kind, effect.count, effect.remove_all) *
                 effect_hit_chance(effect, *skill);
        break;
      }
      default:
        break;
    }
  }
  return score;
}

double BattleState::expected_direct_damage(const Fighter& fighter, const Skill& skill,
                                           const Effect& effect) const {
  double base = damage_base(Side::Enemy, fighter, effect);
  double damage = static_cast<double>(
      resisted_amount(base, Side::Enemy, Side::Player, resistance_of(effect.damage_kind.type)));
  double expected = damage * effect_hit_chance(effect, skill);
  if (!effect.can_crit) return expected;
  double points = current_attributes(Side::Enemy)[kCritical] + skill.critical_bonus -
                  current_attributes(Side::Player)[kCriticalResistance];
  return expected * (1 + trigger_chance(points));
}

// The estimates take an effect without a hit type of its own for magic when its damage is
// magic, else for the skill's hit type, which defaults to a sure hit.
HitType BattleState::estimated_hit_type(const Effect& effect, const Skill& skill) {
  if (effect.hit_kind.type != HitType::Unset) return effect.hit_kind.type;
  if (effect.damage_kind.type == DamageType::Magic) return HitType::Magic;
  return skill.hit_kind.type == HitType::Unset ? HitType::None : skill.hit_kind.type;
}

// The estimate reads "always" as a physical roll and ignores a forced hit.
double BattleState::effect_hit_chance(const Effect& effect, const Skill& skill) const {
  HitType type = estimated_hit_type(effect, skill);
  if (type == HitType::None) return 1;
  return hit_chance_from_difference(hit_difference(Side::Enemy, type));
}

double BattleState::status_value(int fighter_index, const Fighter& fighter, const Skill& skill,
                                 const Effect& effect) const {
  Side target = effect.targets_owner(false) ? Side::Enemy : Side::Player;
  double refresh = status_refresh_factor(target, fighter, skill, effect);
  double value = 0;
  if (effect.status_type == "dot") {
    value = dot_value(target, effect.percent, effect.duration_rounds);
  } else if (effect.status_type == "attachment") {
    value = attachment_value(target, effect);
  } else {
    value = std::max(1.0, std::fabs(effect_amount(effect, &fighter))) * kStatusUnitValue +
            attribute_combo_value(fighter_index, skill, effect);
  }
  return value * effect_hit_chance(effect, skill) * refresh;
}

// Re-applying what the same fighter's same skill already holds on the target is worth less the
// more rounds it still has.
double BattleState::status_refresh_factor(Side target, const Fighter& fighter, const Skill& skill,
                                          const Effect& effect) const {
  double rounds = static_cast<double>(std::max<int64_t>(1, effect.duration_rounds));
  for (const Status& status : state(target).statuses) {
    if (status.source_skill_id != skill.id || status.source_fighter_id != fighter.id) continue;
    double left = static_cast<double>(status.duration);
    if (left >= rounds - 1) return kStaleRefresh;
    return std::clamp((rounds - left) / rounds, kRefreshLow, kRefreshHigh);
  }
  return 1;
}

double BattleState::dot_value(Side target, double percent, int64_t ticks) const {
  double pool = static_cast<double>(hp(target));
  double total = 0;
  int64_t count = std::min(std::max<int64_t>(1, ticks), kDotTickLimit);
  for (int64_t i = 0; i < count && pool > 0; ++i) {
    double base = static_cast<double>(ceil_tolerant(pool * percent));
    double tick = static_cast<double>(resisted_amount(base, Side::Enemy, target, Resistance::Magic));
    total += tick;
    pool = std::max(0.0, pool - tick);
  }
  return total;
}

// The target is the side that will hold the status, also when that is the enemy's own side.
double BattleState::attachment_value(Side target, const Effect& effect) const {
  double base = static_cast<double>(ceil_tolerant(static_cast<double>(hp(target)) * effect.percent));
  int64_t hit = resisted_amount(base, Side::Enemy, target, Resistance::Magic);
  return kAttachmentWeight * static_cast<double>(hit);
}

// What an attribute status adds: the largest rise in expected damage it would give one damage
// effect of another enemy fighter that has not acted and that the enemy could still afford.
double BattleState::attribute_combo_value(int fighter_index, const Skill& skill, const Effect& effect) const {
  if (effect.attribute.empty()) return 0;
  const Fighter& fighter = enemy_.fighters[fighter_index];
  int first_same = 0;
  while (!fighter.skills[first_same].record || fighter.skills[first_same].id != skill.id) ++first_same;
  int64_t ap_left = enemy_ap - cost_details(Side::Enemy, fighter_index, first_same).total;
  if (ap_left <= 0) return 0;
  double amount = effect_amount(effect, &fighter);
  Side changed = effect.targets_owner(false) ? Side::Enemy : Side::Player;
  int slot = attribute_index(effect.attribute);
  double best = 0;
  for (int f = 0; f < static_cast<int>(enemy_.fighters.size()); ++f) {
    const Fighter& ally = enemy_.fighters[f];
    if (f == fighter_index || ally.acted) continue;
    for (int k = 0; k < static_cast<int>(ally.skills.size()); ++k) {
      Validation v = validate(Side::Enemy, f, k);
      if (!v.ok || v.cost.total > ap_left) continue;
      for (const Effect& follow_up : ally.skills[k].effects) {
        if (follow_up.type != EffectType::Damage) continue;
        double gain = expected_damage_with_attribute(ally, ally.skills[k], follow_up, changed, slot, amount) -
                      expected_direct_damage(ally, ally.skills[k], follow_up);
        best = std::max(best, gain);
      }
    }
  }
  return best;
}

// Unlike the real resolution, every damage type but magic meets the physical pair here.
double BattleState::expected_damage_with_attribute(const Fighter& fighter, const Skill& skill,
                                                   const Effect& effect, Side changed_side, int attribute,
                                                   double amount) const {
  Attributes enemy = current_attributes(Side::Enemy);
  Attributes player = current_attributes(Side::Player);
  if (attribute >= 0) {
    double& value = (changed_side == Side::Enemy ? enemy : player)[attribute];
    value = std::max(0.0, value + amount);
  }
  double base = damage_base(Side::Enemy, fighter, effect);
  HitType hit_type = estimated_hit_type(effect, skill);
  double chance = 1;
  if (hit_type != HitType::None) {
    double accuracy = enemy[hit_type == HitType::Magic ? kMagicAccuracy : kPhysicalAccuracy];
    chance = hit_chance_from_difference(player[kDodge] - accuracy);
  }
  bool magic = effect.damage_kind.type == DamageType::Magic;
  double resistance = std::max(0.0, player[magic ? kMagicResistance : kPhysicalResistance] -
                                        enemy[magic ? kMagicPenetration : kPhysicalPenetration]);
  double damage = static_cast<double>(std::max<int64_t>(1, ceil_tolerant(base / curve(resistance))));
  double expected = damage * chance;
  if (!effect.can_crit) return expected;
  return expected *
         (1 + trigger_chance(enemy[kCritical] + skill.critical_bonus - player[kCriticalResistance]));
}

double BattleState::dispel_value(Side target, std::string_view kind, int64_t count, bool remove_all) const {
  double total = 0;
  int64_t candidates = 0;
  for (const Status& status : state(target).statuses) {
    if (!status.dispellable || status.kind != kind) continue;
    ++candidates;
    total += status.type == "dot" ? dot_value(target, status.percent, status.duration)
                                  : std::max(kDispelFloor, kDispelAmountWeight * std::fabs(status.amount));
  }
  if (candidates == 0) return 0;
  if (remove_all) return total;
  return total * static_cast<double>(std::min(std::max<int64_t>(0, count), candidates)) /
         static_cast<double>(candidates);
}

}  // namespace kh
