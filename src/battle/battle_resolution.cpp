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

// Moves each name out, so the vector's strings must not be read afterwards.
Json names_record(std::vector<std::string>& names) {
  Json list = Json::array();
  for (std::string& name : names) list.push_back(std::move(name));
  return list;
}

}  // namespace

// The action result, written from what the use gathered; the names move into it.
Json BattleState::use_result(Side side, int fighter_index, int skill_index, int64_t cost,
                             UseRecord& use) const {
  const Fighter& fighter = state(side).fighters[fighter_index];
  const Skill& skill = fighter.skills[skill_index];
  Json hits = Json::array(), attachments = Json::array(), reflections = Json::array();
  append_records(hits, use.hits);
  append_records(attachments, use.attachments);
  // Reflections appear twice in the result: nested in the hit or attachment they answer, and in
  // this flat list, those of hits before those of attachments.
  append_reflection_records(reflections, use.hits);
  append_reflection_records(reflections, use.attachments);
  Json record = make_record(
      "ap_change", use.ap_change, "applied_statuses", names_record(use.applied), "attachments",
      std::move(attachments), "attempted_hostile", use.attempted_hostile, "battle_effect",
      skill.battle_effect, "cost", cost, "crit", use.crit, "damage", use.damage, "fighter", fighter.name,
      "fighter_index", fighter_index, "healing", use.healing, "hit", use.hit, "hits", std::move(hits), "ok",
      true, "reflections", std::move(reflections), "removed_statuses", names_record(use.removed), "side",
      side_name(side), "skill", skill.name, "skill_id", skill.id, "skill_index", skill_index);
  // Present only when the use had damage effects, or made its single hit roll.
  if (skill.has_damage) {
    // has_damage guarantees at least one damage effect, and each one adds an entry to hits, so
    // back() is valid. Type and hit chance come from the last hit, even a missed one, while the
    // crit chance is that of the last hit that landed.
    record["damage_type"] = use.hits.back().kind->text;
    record["crit_chance"] = use.crit_chance;
    record["hit_chance"] = use.hits.back().roll.chance;
  }
  if (use.single_roll) {
    record["hit_chance"] = use.single_roll->chance;
    record["hit_detail"] = hit_detail_record(*use.single_roll);
  }
  return record;
}

// A use runs in a fixed order: validation, payment, damage effects, the remaining effects in list
// order, then attachments. The order of random draws follows from it, so moving a step changes the
// results for a given random sequence.
Json BattleState::use_skill(Side side, int fighter_index, int skill_index) {
  Validation validation = validate(side, fighter_index, skill_index);
  if (!validation.ok) return validation_record(validation);
  int64_t cost = validation.cost.total;
  // Paid before any roll, so a skill that misses still costs its AP.
  pay(side, fighter_index, skill_index, cost);

  const Fighter& fighter = state(side).fighters[fighter_index];
  const Skill& skill = fighter.skills[skill_index];
  UseRecord use;

  UseContext context;
  // Modifiers are gathered in a pass of their own, so one listed after a damage effect still
  // counts for it.
  for (const Effect& effect : skill.effects) {
    if (effect.type != EffectType::ActionModifier) continue;
    if (effect.modifier == Modifier::ForceHit) context.force_hit = true;
    if (effect.modifier == Modifier::CriticalPoints) context.critical_points += effect.amount.value_or(0.0);
  }

  // Every damage effect resolves first, each with its own rolls.
  if (skill.has_damage) {
    use.attempted_hostile = true;
    for (const Effect& effect : skill.effects) {
      if (effect.type != EffectType::Damage) continue;
      DamageOutcome outcome = resolve_direct_damage(side, fighter, effect, context);
      // One landed hit is enough for the use to count as a hit. A later landed hit overwrites the
      // crit chance, while damage adds up.
      if (outcome.form == DamageOutcome::Form::LandedHit) {
        use.hit = true;
        use.crit_chance = outcome.crit_chance;
        use.damage += outcome.damage;
      }
      if (outcome.crit) use.crit = true;
      use.hits.push_back(std::move(outcome));
    }
    // With every hit missed, the skill's statuses, heals and other effects are skipped, and so are
    // attachments.
    if (!use.hit) return use_result(side, fighter_index, skill_index, cost, use);
  } else if (skill.has_hostile) {
    use.attempted_hostile = true;
    // One roll for the whole skill, magic unless the skill names its own type.
    const HitKind& kind = skill.hit_kind.type == HitType::Unset ? magic_hit() : skill.hit_kind;
    // The roll keeps a pointer to the kind, which lives in the skill or in a static, so it is
    // still valid when the result is written.
    use.single_roll = roll_hit(side, kind, context);
    use.hit = use.single_roll->hit;
    if (!use.hit) return use_result(side, fighter_index, skill_index, cost, use);
  } else {
    // A skill with neither damage nor hostile effects lands without a draw.
    use.hit = true;
  }

  for (const Effect& effect : skill.effects) {
    // Without a scope, a heal goes to the user's side and everything else to the other side.
    // resolve_heal and change_ap work out the same target themselves, so their defaults must agree
    // with this line.
    Side target = effect.targets_owner(effect.type == EffectType::Heal) ? side : other(side);
    switch (effect.type) {
      case EffectType::ApplyStatus: {
        Status status = make_status(effect, fighter, skill, side, target);
        // The name has to be copied before the status is moved into the side's list on the next
        // line.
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
        remove_statuses(target, effect.status_kind, effect.count, effect.remove_all, use.removed);
        break;
      default:
        break;
    }
  }

  // Reached only when at least one hit landed. Running after the effects pass, attachments measure
  // the HP which that pass left.
  if (skill.has_damage) {
    use.attachments = trigger_attack_attachments(side);
    // The total includes the damage of attachments but not that of reflections, which strikes the
    // user's own side.
    for (const DamageOutcome& outcome : use.attachments) use.damage += outcome.damage;
  }
  check_winner();
  return use_result(side, fighter_index, skill_index, cost, use);
}

// Draws at most twice, first for the hit and then for the crit; a miss returns before the second
// draw. An effect without a hit type takes its default from its damage type: magic for magic,
// physical for the rest.
DamageOutcome BattleState::resolve_direct_damage(Side side, const Fighter& fighter, const Effect& effect,
                                                 const UseContext& context) {
  const HitKind& hit_kind = effect.hit_kind.type != HitType::Unset         ? effect.hit_kind
                            : effect.damage_kind.type == DamageType::Magic ? magic_hit()
                                                                           : physical_hit();
  HitRoll roll = roll_hit(side, hit_kind, context);
  if (!roll.hit) {
    DamageOutcome missed;
    missed.form = DamageOutcome::Form::MissedHit;
    missed.kind = &effect.damage_kind;
    missed.roll = roll;
    return missed;
  }
  // With critical 40, a modifier of 10 and critical resistance 20, 30 points go into the chance.
  double points = current_attributes(side)[kCritical] + context.critical_points -
                  current_attributes(other(side))[kCriticalResistance];
  double crit_chance = trigger_chance(points);
  bool crit = false;
  // An effect that cannot crit makes no draw, though its outcome still reports the chance.
  if (effect.can_crit) {
    double draw = rng().randf();
    // A chance of 0 never crits, even on a draw of exactly 0.
    crit = crit_chance > 0 && draw <= crit_chance;
  }
  double base = damage_base(side, fighter, effect);
  // Doubled before resistance and rounding, so a crit is not always exactly twice the normal
  // damage.
  if (crit) base *= 2;
  DamageOutcome landed = apply_damage_resolution(side, other(side), base, effect.damage_kind, true);
  landed.form = DamageOutcome::Form::LandedHit;
  landed.roll = roll;
  landed.crit = crit;
  landed.crit_chance = crit_chance;
  return landed;
}

// Forcing is tested first, so it also covers kinds that would not roll. A fresh HitRoll is already
// a free hit with chance 1, and the early returns rely on that.
HitRoll BattleState::roll_hit(Side side, const HitKind& kind, const UseContext& context) {
  HitRoll roll;
  if (context.force_hit || kind.type == HitType::Always) {
    roll.form = HitRoll::Form::Forced;
    return roll;
  }
  if (kind.type == HitType::Unset || kind.type == HitType::None) return roll;
  roll.form = HitRoll::Form::Rolled;
  roll.kind = &kind;
  roll.difference = hit_difference(side, kind.type);
  roll.chance = hit_chance_from_difference(roll.difference);
  roll.roll = rng().randf();
  // A draw equal to the chance hits: at 0.75, a draw of 0.75 lands and 0.76 misses.
  roll.hit = roll.roll <= roll.chance;
  return roll;
}

double BattleState::hit_difference(Side side, HitType type) const {
  // Every type but Magic, Other included, is measured against physical accuracy.
  double accuracy = current_attributes(side)[type == HitType::Magic ? kMagicAccuracy : kPhysicalAccuracy];
  return current_attributes(other(side))[kDodge] - accuracy;
}

double BattleState::damage_base(Side side, const Fighter& fighter, const Effect& effect) const {
  // Replaces only a missing stat. An unknown name stays -1 and makes the stat 0.
  auto stat_or = [](int stat, int fallback) { return stat == kStatAbsent ? fallback : stat; };
  switch (effect.base_mode) {
    case BaseMode::BorrowMax: {
      int stat = stat_or(effect.sample_stat, kStrength);
      // Starting from 0 keeps the result at 0 when no foe has a positive stat.
      double highest = 0;
      for (const Fighter& foe : state(other(side)).fighters) highest = std::max(highest, foe.stat(stat));
      // A highest foe stat of 80 and a skill stat of 30 give 80 × 0.8 = 64.
      return round_tolerant(highest * (0.5 + fighter.stat(kSkill) / 100.0));
    }
    case BaseMode::StatusCount:
      // Counts every status on the other side, whatever its kind. Three statuses, the default 0.5
      // and a stat of 40 give 60.
      return static_cast<double>(state(other(side)).statuses.size()) * effect.coefficient.value_or(0.5) *
             fighter.stat(stat_or(effect.source_stat, kSkill));
    case BaseMode::Coefficient:
      break;
  }
  // A missing coefficient is 0 here, unlike the 0.5 of the status count.
  return effect.coefficient.value_or(0.0) * fighter.stat(stat_or(effect.source_stat, kStrength));
}

// Penetration belongs to the source and resistance to the target. Resistance 50 against
// penetration 30 leaves 20; penetration of 80 leaves 0, as the surplus gives no bonus. Healing
// goes through the same formula.
int64_t BattleState::resisted_amount(double base, Side source, Side target, Resistance kind) const {
  double resistance = 0;
  int penetration_slot = -1, resistance_slot = -1;
  switch (kind) {
    case Resistance::Physical:
      penetration_slot = kPhysicalPenetration;
      resistance_slot = kPhysicalResistance;
      break;
    case Resistance::Magic:
      penetration_slot = kMagicPenetration;
      resistance_slot = kMagicResistance;
      break;
    case Resistance::Healing:
      penetration_slot = kHealingPenetration;
      resistance_slot = kHealingResistance;
      break;
    case Resistance::None:
      break;
  }
  if (resistance_slot >= 0) {
    resistance = std::max(
        0.0, current_attributes(target)[resistance_slot] - current_attributes(source)[penetration_slot]);
  }
  // The result is at least 1, so a base of 0 or less still deals or heals 1. Callers that want
  // nothing to happen must not call.
  return std::max<int64_t>(1, ceil_tolerant(std::max(0.0, base) / curve(resistance)));
}

// The form is left at its default, and callers set it along with the fields that belong to it.
DamageOutcome BattleState::apply_damage_resolution(Side attacker, Side defender, double base,
                                                   const DamageKind& kind, bool allow_reflection) {
  DamageOutcome dealt;
  dealt.kind = &kind;
  dealt.after_resistance = resisted_amount(base, attacker, defender, resistance_of(kind.type));
  dealt.damage = apply_damage(defender, dealt.after_resistance, dealt.shield_absorbed);
  // Looked at before reflections strike back, so a blow that empties the defender's HP is seen
  // before the attacker loses any.
  check_winner();
  if (allow_reflection) {
    // Reflections are measured on the amount before shields, so a blow that shields absorb in full
    // is still answered.
    dealt.reflections = trigger_reflections(defender, attacker, dealt.after_resistance, kind);
  }
  return dealt;
}

// Returns the HP really lost: 12 damage against 5 HP gives 5. The amount blocked is added to
// `absorbed`, so the caller has to start it at 0.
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
      // The status is also kept as a record at the same index, and its amount must follow the
      // typed one.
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
  int64_t amount = resisted_amount(base, side, healed, Resistance::Healing);
  int64_t before = hp(healed);
  // Healing stops at the maximum, and the value returned is the gain: at 95 of 100 HP, a heal of
  // 12 returns 5.
  hp(healed) = std::min(max_hp(healed), before + amount);
  return std::max<int64_t>(0, hp(healed) - before);
}

// Returns the signed change after clamping: taking 3 from a side with 1 AP leaves 0 and returns
// -1. Effects subtract unless their operation says otherwise.
int BattleState::change_ap(Side side, const Effect& effect) {
  Side target = effect.targets_owner(false) ? side : other(side);
  int64_t delta = static_cast<int64_t>(std::trunc(effect.amount.value_or(0.0)));
  if (effect.subtract) delta = -delta;
  int before = ap(target);
  ap(target) = static_cast<int>(std::clamp<int64_t>(before + delta, 0, AP_MAX));
  return ap(target) - before;
}

std::vector<DamageOutcome> BattleState::trigger_attack_attachments(Side side) {
  std::vector<DamageOutcome> outcomes;
  // The walk keeps the statuses as they stood when it began, whatever reflections remove.
  for (const Status& status : statuses_triggered_by(side, "on_direct_hit")) {
    // Based on the HP left at this moment, so each attachment sees what the one before it did. The
    // percent is a plain factor: 200 HP and 0.1 give a base of 20, which magic resistance and
    // shields then reduce.
    double base = static_cast<double>(ceil_tolerant(static_cast<double>(hp(other(side))) * status.percent));
    DamageOutcome& dealt =
        outcomes.emplace_back(apply_damage_resolution(side, other(side), base, magic_damage(), true));
    // The reference from emplace_back holds only until the vector grows again, so it is filled in
    // at once.
    dealt.form = DamageOutcome::Form::Attachment;
    dealt.source_id = status.status_id;
    dealt.source_name = status.name;
    if (!winner.empty()) break;
  }
  return outcomes;
}

// The sides change places: the defender deals the reflected damage, and the attacker's physical
// resistance and shields meet it.
std::vector<DamageOutcome> BattleState::trigger_reflections(Side defender, Side attacker, int64_t amount,
                                                            const DamageKind& incoming) {
  std::vector<DamageOutcome> outcomes;
  // Damage of the reflection type is not answered. Reflections dealt below are physical, though,
  // and it is the `false` passed with them that stops two sides reflecting each other without end.
  if (incoming.type == DamageType::Reflection) return outcomes;
  const SideState& struck = state(defender);
  for (const Passive& passive : struck.passives) {
    if (passive.type != "passive_reflect") continue;
    const Fighter& owner = struck.fighters[passive.fighter_index];
    const Skill& skill = owner.skills[passive.skill_index];
    const Effect& effect = skill.effects[passive.effect_index];
    // Compared by text because different unknown types all share the enum value Other.
    if (effect.incoming_damage_kind.text != incoming.text) continue;
    double ratio = effect.coefficient_per_body * owner.stat(kBodyStat);
    // With 0.003 per body and a body of 50 the ratio is 0.15, so a blow of 100 gives a base of 15.
    double base = static_cast<double>(ceil_tolerant(static_cast<double>(amount) * ratio));
    // Without this, the minimum of 1 in resisted_amount would turn an empty reflection into
    // damage.
    if (base <= 0) continue;
    DamageOutcome& dealt =
        outcomes.emplace_back(apply_damage_resolution(defender, attacker, base, physical_damage(), false));
    dealt.form = DamageOutcome::Form::Reflection;
    dealt.source_id = skill.id;
    dealt.source_name = skill.name;
  }
  check_winner();
  return outcomes;
}

}  // namespace kh
