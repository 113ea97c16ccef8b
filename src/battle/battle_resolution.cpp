// One skill use: action modifiers, hit and critical rolls, damage bases, resistance, shields,
// reflection, healing, changes of AP, attachments and the action result.
#include <algorithm>
#include <cmath>

#include "battle/battle_formulas.hpp"
#include "battle/battle_record_builder.hpp"
#include "battle/battle_state.hpp"
#include "core/rounding.hpp"

namespace kh {

using namespace battle;

namespace {

void append_all(Json& list, const Json& items) {
  for (const Json& item : items) list.push_back(item);
}

}  // namespace

Json BattleState::use_skill(Side side, int fighter_index, int skill_index) {
  Validation validation = validate(side, fighter_index, skill_index);
  if (!validation.ok) return validation_record(validation);
  pay(side, fighter_index, skill_index, validation.cost.total);

  const Fighter& fighter = state(side).fighters[fighter_index];
  const Skill& skill = fighter.skills[skill_index];
  Json result = make_record(
      "ok", true, "side", side_name(side), "fighter", fighter.name, "skill", skill.name, "skill_id", skill.id,
      "fighter_index", fighter_index, "skill_index", skill_index, "cost", validation.cost.total, "hit", false,
      "attempted_hostile", false, "crit", false, "damage", 0, "healing", 0, "ap_change", 0,
      "applied_statuses", Json::array(), "removed_statuses", Json::array(), "hits", Json::array(),
      "reflections", Json::array(), "attachments", Json::array(), "battle_effect", skill.battle_effect);

  UseContext context;
  for (const Effect& effect : skill.effects) {
    if (effect.type != EffectType::ActionModifier) continue;
    if (effect.modifier == Modifier::ForceHit) context.force_hit = true;
    if (effect.modifier == Modifier::CriticalPoints) context.critical_points += effect.amount.value_or(0.0);
  }

  // Every damage effect resolves first, each with its own rolls.
  int64_t damage = 0;
  bool landed = false;
  if (skill.has_damage) {
    result["attempted_hostile"] = true;
    result["crit_chance"] = 0.0;
    for (const Effect& effect : skill.effects) {
      if (effect.type != EffectType::Damage) continue;
      Json outcome = resolve_direct_damage(side, fighter, effect, context);
      bool hit = outcome["hit"].get<bool>();
      if (hit) {
        landed = true;
        result["hit"] = true;
        result["crit_chance"] = outcome["crit_chance"];
        append_all(result["reflections"], outcome["reflections"]);
        damage += outcome["damage"].get<int64_t>();
      }
      if (outcome["crit"].get<bool>()) result["crit"] = true;
      result["damage_type"] = outcome["damage_type"];
      result["hit_chance"] = outcome["hit_chance"];
      result["hits"].push_back(std::move(outcome));
    }
    result["damage"] = damage;
    if (!landed) return result;
  } else if (skill.has_hostile) {
    result["attempted_hostile"] = true;
    Json detail = roll_hit(side, skill.hit_type.value_or("magic"), context);
    bool hit = detail["hit"].get<bool>();
    result["hit"] = hit;
    result["hit_chance"] = detail["hit_chance"];
    result["hit_detail"] = std::move(detail);
    if (!hit) return result;
  } else {
    result["hit"] = true;
  }

  int64_t healing = 0;
  int ap_moved = 0;
  for (const Effect& effect : skill.effects) {
    Side target = effect.targets_owner(effect.type == EffectType::Heal) ? side : other(side);
    switch (effect.type) {
      case EffectType::ApplyStatus: {
        Status status = make_status(effect, fighter, skill, side, target);
        result["applied_statuses"].push_back(status.name);
        add_status(target, std::move(status));
        break;
      }
      case EffectType::Heal:
        healing += resolve_heal(side, fighter, effect);
        break;
      case EffectType::ChangeAp:
        ap_moved += change_ap(side, effect);
        break;
      case EffectType::RemoveStatuses:
        append_all(result["removed_statuses"],
                   remove_statuses(target, effect.status_kind, effect.count, effect.remove_all));
        break;
      default:
        break;
    }
  }
  result["healing"] = healing;
  result["ap_change"] = ap_moved;

  if (landed) {
    Json attachments = trigger_attack_attachments(side);
    for (const Json& outcome : attachments) {
      damage += outcome["damage"].get<int64_t>();
      append_all(result["reflections"], outcome["reflections"]);
    }
    result["attachments"] = std::move(attachments);
    result["damage"] = damage;
  }
  check_winner();
  return result;
}

Json BattleState::resolve_direct_damage(Side side, const Fighter& fighter, const Effect& effect,
                                        const UseContext& context) {
  const std::string& damage_type = effect.damage_type;
  std::string hit_type = effect.hit_type;
  if (hit_type.empty()) hit_type = damage_type == "magic" ? "magic" : "physical";
  Json detail = roll_hit(side, hit_type, context);
  double hit_chance = detail["hit_chance"].get<double>();
  if (!detail["hit"].get<bool>()) {
    return make_record("hit", false, "crit", false, "damage", 0, "damage_type", damage_type, "hit_chance",
                       hit_chance, "hit_detail", std::move(detail));
  }
  double points = current_attributes(side)[kCritical] + context.critical_points -
                  current_attributes(other(side))[kCriticalResistance];
  double crit_chance = trigger_chance(points);
  bool crit = false;
  if (effect.can_crit) {
    double draw = rng().randf();
    // A chance of 0 never crits, even on a draw of exactly 0.
    crit = crit_chance > 0 && draw <= crit_chance;
  }
  double base = damage_base(side, fighter, effect);
  if (crit) base *= 2;
  Json outcome = apply_damage_resolution(side, other(side), base, damage_type, true);
  outcome["hit"] = true;
  outcome["crit"] = crit;
  outcome["hit_chance"] = hit_chance;
  outcome["hit_detail"] = std::move(detail);
  outcome["crit_chance"] = crit_chance;
  return outcome;
}

Json BattleState::roll_hit(Side side, std::string_view hit_type, const UseContext& context) {
  if (context.force_hit || hit_type == "always") {
    return make_record("hit", true, "hit_chance", 1.0, "difference", 0.0, "forced", true);
  }
  if (hit_type.empty() || hit_type == "none") {
    return make_record("hit", true, "hit_chance", 1.0, "difference", 0.0);
  }
  double difference = hit_difference(side, hit_type);
  double chance = hit_chance_from_difference(difference);
  double roll = rng().randf();
  return make_record("hit", roll <= chance, "hit_chance", chance, "difference", difference, "roll", roll,
                     "hit_type", hit_type);
}

double BattleState::hit_difference(Side side, std::string_view hit_type) const {
  double accuracy = current_attributes(side)[hit_type == "magic" ? kMagicAccuracy : kPhysicalAccuracy];
  return current_attributes(other(side))[kDodge] - accuracy;
}

double BattleState::damage_base(Side side, const Fighter& fighter, const Effect& effect) const {
  auto stat_or = [](int stat, int fallback) { return stat == kStatAbsent ? fallback : stat; };
  switch (effect.base_mode) {
    case BaseMode::BorrowMax: {
      int stat = stat_or(effect.sample_stat, kStrength);
      double highest = 0;
      for (const Fighter& foe : state(other(side)).fighters) highest = std::max(highest, foe.stat(stat));
      return std::round(highest * (0.5 + fighter.stat(kSkill) / 100.0));
    }
    case BaseMode::StatusCount:
      return static_cast<double>(state(other(side)).statuses.size()) * effect.coefficient.value_or(0.5) *
             fighter.stat(stat_or(effect.source_stat, kSkill));
    case BaseMode::Coefficient:
      break;
  }
  return effect.coefficient.value_or(0.0) * fighter.stat(stat_or(effect.source_stat, kStrength));
}

int64_t BattleState::resisted_amount(double base, Side source, Side target, std::string_view kind) const {
  double resistance = 0;
  int penetration_slot = -1, resistance_slot = -1;
  if (kind == "physical" || kind == "reflection") {
    penetration_slot = kPhysicalPenetration;
    resistance_slot = kPhysicalResistance;
  } else if (kind == "magic") {
    penetration_slot = kMagicPenetration;
    resistance_slot = kMagicResistance;
  } else if (kind == "healing") {
    penetration_slot = kHealingPenetration;
    resistance_slot = kHealingResistance;
  }
  if (resistance_slot >= 0) {
    resistance = std::max(
        0.0, current_attributes(target)[resistance_slot] - current_attributes(source)[penetration_slot]);
  }
  return std::max<int64_t>(1, ceil_tolerant(std::max(0.0, base) / curve(resistance)));
}

Json BattleState::apply_damage_resolution(Side attacker, Side defender, double base,
                                          const std::string& damage_type, bool allow_reflection) {
  int64_t amount = resisted_amount(base, attacker, defender, damage_type);
  int64_t absorbed = 0;
  int64_t lost = apply_damage(defender, amount, absorbed);
  check_winner();
  Json reflections =
      allow_reflection ? trigger_reflections(defender, attacker, amount, damage_type) : Json::array();
  return make_record("damage", lost, "shield_absorbed", absorbed, "damage_after_resistance", amount,
                     "damage_type", damage_type, "reflections", std::move(reflections));
}

int64_t BattleState::apply_damage(Side side, int64_t amount, int64_t& absorbed) {
  int64_t remaining = std::max<int64_t>(0, amount);
  auto& statuses = state(side).statuses;
  // The newest shield takes the blow first.
  for (size_t i = statuses.size(); i-- > 0 && remaining > 0;) {
    Status& shield = statuses[i];
    if (shield.type != "shield") continue;
    int64_t held = int_part_tolerant(shield.amount);
    // A shield worth less than nothing blocks nothing; it only leaves.
    int64_t blocked = std::clamp<int64_t>(held, 0, remaining);
    shield.amount = static_cast<double>(held - blocked);
    remaining -= blocked;
    absorbed += blocked;
    if (shield.amount <= 0) {
      erase_status(side, i);
    } else {
      status_list(side)[i]["amount"] = shield.amount;
    }
  }
  int64_t before = hp(side);
  hp(side) = std::max<int64_t>(0, before - remaining);
  return before - hp(side);
}

int64_t BattleState::resolve_heal(Side side, const Fighter& fighter, const Effect& effect) {
  Side healed = effect.targets_owner(true) ? side : other(side);
  int stat = effect.source_stat == kStatAbsent ? kHeartStat : effect.source_stat;
  double base = std::round(effect.coefficient.value_or(0.0) * fighter.stat(stat));
  int64_t amount = resisted_amount(base, side, healed, "healing");
  int64_t before = hp(healed);
  hp(healed) = std::min(max_hp(healed), before + amount);
  return std::max<int64_t>(0, hp(healed) - before);
}

int BattleState::change_ap(Side side, const Effect& effect) {
  Side target = effect.targets_owner(false) ? side : other(side);
  int64_t delta = static_cast<int64_t>(std::trunc(effect.amount.value_or(0.0)));
  if (effect.subtract) delta = -delta;
  int before = ap(target);
  ap(target) = static_cast<int>(std::clamp<int64_t>(before + delta, 0, AP_MAX));
  return ap(target) - before;
}

Json BattleState::trigger_attack_attachments(Side side) {
  Json outcomes = Json::array();
  // The walk keeps the statuses as they stood when it began, whatever reflections remove.
  const std::vector<Status> attachments = state(side).statuses;
  for (const Status& status : attachments) {
    if (status.trigger != "on_direct_hit") continue;
    double base = static_cast<double>(ceil_tolerant(static_cast<double>(hp(other(side))) * status.percent));
    Json outcome = apply_damage_resolution(side, other(side), base, "magic", true);
    outcome["status_id"] = status.status_id;
    outcome["name"] = status.name;
    outcomes.push_back(std::move(outcome));
    if (!winner.empty()) break;
  }
  return outcomes;
}

Json BattleState::trigger_reflections(Side defender, Side attacker, int64_t amount,
                                      std::string_view incoming_type) {
  Json outcomes = Json::array();
  if (incoming_type == "reflection") return outcomes;
  const SideState& struck = state(defender);
  for (const Passive& passive : struck.passives) {
    if (passive.type != "passive_reflect") continue;
    const Fighter& owner = struck.fighters[passive.fighter_index];
    const Skill& skill = owner.skills[passive.skill_index];
    const Effect& effect = skill.effects[passive.effect_index];
    if (effect.incoming_damage_type != incoming_type) continue;
    double ratio = effect.coefficient_per_body * owner.stat(kBodyStat);
    double base = static_cast<double>(ceil_tolerant(static_cast<double>(amount) * ratio));
    if (base <= 0) continue;
    Json outcome = apply_damage_resolution(defender, attacker, base, "physical", false);
    outcome["source_skill_id"] = skill.id;
    outcome["source_name"] = skill.name;
    outcomes.push_back(std::move(outcome));
  }
  check_winner();
  return outcomes;
}

}  // namespace kh
