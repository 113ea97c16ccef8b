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
  UseRecord use;
  auto result = [&] {
    Json record =
        make_record("ap_change", use.ap_change, "applied_statuses", std::move(use.applied), "attachments",
                    std::move(use.attachments), "attempted_hostile", use.attempted_hostile, "battle_effect",
                    skill.battle_effect, "cost", validation.cost.total, "crit", use.crit, "damage",
                    use.damage, "fighter", fighter.name, "fighter_index", fighter_index, "healing",
                    use.healing, "hit", use.hit, "hits", std::move(use.hits), "ok", true, "reflections",
                    std::move(use.reflections), "removed_statuses", std::move(use.removed), "side",
                    side_name(side), "skill", skill.name, "skill_id", skill.id, "skill_index", skill_index);
    // Present only when the use had damage effects, or made its single hit roll.
    if (skill.has_damage) {
      record["damage_type"] = use.damage_type;
      record["crit_chance"] = use.crit_chance;
    }
    if (use.rolled) record["hit_chance"] = use.hit_chance;
    if (!use.hit_detail.is_null()) record["hit_detail"] = std::move(use.hit_detail);
    return record;
  };

  UseContext context;
  for (const Effect& effect : skill.effects) {
    if (effect.type != EffectType::ActionModifier) continue;
    if (effect.modifier == Modifier::ForceHit) context.force_hit = true;
    if (effect.modifier == Modifier::CriticalPoints) context.critical_points += effect.amount.value_or(0.0);
  }

  // Every damage effect resolves first, each with its own rolls.
  if (skill.has_damage) {
    use.attempted_hostile = true;
    use.rolled = true;
    for (const Effect& effect : skill.effects) {
      if (effect.type != EffectType::Damage) continue;
      Json outcome = resolve_direct_damage(side, fighter, effect, context);
      if (outcome["hit"].get<bool>()) {
        use.hit = true;
        use.crit_chance = outcome["crit_chance"].get<double>();
        append_all(use.reflections, outcome["reflections"]);
        use.damage += outcome["damage"].get<int64_t>();
      }
      if (outcome["crit"].get<bool>()) use.crit = true;
      use.damage_type = outcome["damage_type"].get<std::string>();
      use.hit_chance = outcome["hit_chance"].get<double>();
      use.hits.push_back(std::move(outcome));
    }
    if (!use.hit) return result();
  } else if (skill.has_hostile) {
    use.attempted_hostile = true;
    use.rolled = true;
    use.hit_detail = roll_hit(side, skill.hit_type.value_or("magic"), context);
    use.hit = use.hit_detail["hit"].get<bool>();
    use.hit_chance = use.hit_detail["hit_chance"].get<double>();
    if (!use.hit) return result();
  } else {
    use.hit = true;
  }

  for (const Effect& effect : skill.effects) {
    Side target = effect.targets_owner(effect.type == EffectType::Heal) ? side : other(side);
    switch (effect.type) {
      case EffectType::ApplyStatus: {
        Status status = make_status(effect, fighter, skill, side, target);
        use.applied.push_back(status.name);
        add_status(target, std::move(status));
        break;
      }
      case EffectType::Heal:
        use.healing += resolve_heal(side, fighter, effect);
        break;
      case EffectType::ChangeAp:
        use.ap_change += change_ap(side, effect);
        break;
      case EffectType::RemoveStatuses:
        append_all(use.removed, remove_statuses(target, effect.status_kind, effect.count, effect.remove_all));
        break;
      default:
        break;
    }
  }

  if (skill.has_damage) {
    use.attachments = trigger_attack_attachments(side);
    for (const Json& outcome : use.attachments) {
      use.damage += outcome["damage"].get<int64_t>();
      append_all(use.reflections, outcome["reflections"]);
    }
  }
  check_winner();
  return result();
}

Json BattleState::resolve_direct_damage(Side side, const Fighter& fighter, const Effect& effect,
                                        const UseContext& context) {
  const std::string& damage_type = effect.damage_type;
  std::string hit_type = effect.hit_type;
  if (hit_type.empty()) hit_type = damage_type == "magic" ? "magic" : "physical";
  Json detail = roll_hit(side, hit_type, context);
  double hit_chance = detail["hit_chance"].get<double>();
  if (!detail["hit"].get<bool>()) {
    return make_record("crit", false, "damage", 0, "damage_type", damage_type, "hit", false, "hit_chance",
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
  Dealt dealt = apply_damage_resolution(side, other(side), base, damage_type, true);
  return make_record("crit", crit, "crit_chance", crit_chance, "damage", dealt.damage,
                     "damage_after_resistance", dealt.after_resistance, "damage_type", damage_type, "hit",
                     true, "hit_chance", hit_chance, "hit_detail", std::move(detail), "reflections",
                     std::move(dealt.reflections), "shield_absorbed", dealt.shield_absorbed);
}

Json BattleState::roll_hit(Side side, std::string_view hit_type, const UseContext& context) {
  if (context.force_hit || hit_type == "always") {
    return make_record("difference", 0.0, "forced", true, "hit", true, "hit_chance", 1.0);
  }
  if (hit_type.empty() || hit_type == "none") {
    return make_record("difference", 0.0, "hit", true, "hit_chance", 1.0);
  }
  double difference = hit_difference(side, hit_type);
  double chance = hit_chance_from_difference(difference);
  double roll = rng().randf();
  return make_record("difference", difference, "hit", roll <= chance, "hit_chance", chance, "hit_type",
                     hit_type, "roll", roll);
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
      return round_tolerant(highest * (0.5 + fighter.stat(kSkill) / 100.0));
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

BattleState::Dealt BattleState::apply_damage_resolution(Side attacker, Side defender, double base,
                                                        const std::string& damage_type,
                                                        bool allow_reflection) {
  Dealt dealt;
  dealt.after_resistance = resisted_amount(base, attacker, defender, damage_type);
  dealt.damage = apply_damage(defender, dealt.after_resistance, dealt.shield_absorbed);
  check_winner();
  dealt.reflections = allow_reflection
                          ? trigger_reflections(defender, attacker, dealt.after_resistance, damage_type)
                          : Json::array();
  return dealt;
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
  double base = round_tolerant(effect.coefficient.value_or(0.0) * fighter.stat(stat));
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
  for (const Status& status : statuses_triggered_by(side, "on_direct_hit")) {
    double base = static_cast<double>(ceil_tolerant(static_cast<double>(hp(other(side))) * status.percent));
    Dealt dealt = apply_damage_resolution(side, other(side), base, "magic", true);
    outcomes.push_back(make_record("damage", dealt.damage, "damage_after_resistance", dealt.after_resistance,
                                   "damage_type", "magic", "name", status.name, "reflections",
                                   std::move(dealt.reflections), "shield_absorbed", dealt.shield_absorbed,
                                   "status_id", status.status_id));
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
    Dealt dealt = apply_damage_resolution(defender, attacker, base, "physical", false);
    outcomes.push_back(make_record("damage", dealt.damage, "damage_after_resistance", dealt.after_resistance,
                                   "damage_type", "physical", "reflections", std::move(dealt.reflections),
                                   "shield_absorbed", dealt.shield_absorbed, "source_name", skill.name,
                                   "source_skill_id", skill.id));
  }
  check_winner();
  return outcomes;
}

}  // namespace kh
