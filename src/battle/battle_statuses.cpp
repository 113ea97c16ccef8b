// Statuses, passive skills and the effects that fire when a side's turn starts.
#include <cmath>

#include "battle/battle_record_builder.hpp"
#include "battle/battle_state.hpp"
#include "core/rounding.hpp"

namespace kh {

using namespace battle;

// Builds a status and records who gave it, but puts it on no one; add_status does that. The amount
// is worked out here from the fighter and kept as a number, so the status carries the strength its
// giver had at this moment.
Status BattleState::make_status(const Effect& effect, const Fighter& fighter, const Skill& skill, Side source,
                                Side target) {
  Status s;
  // The first non-empty id wins: the effect's own, then the skill's, then the plain word "status",
  // so the key below never ends in an empty part.
  s.status_id = effect.status_id && !effect.status_id->empty() ? *effect.status_id
                : !skill.id.empty()                            ? skill.id
                                                               : "status";
  // Two fighters using the same skill get different keys because the fighter's id is in it, while
  // a repeat by the same fighter gives an equal key, which add_status takes as a refresh.
  s.instance_key = std::string(side_name(target)) + "|" + side_name(source) + "|" + fighter.id + "|" +
                   skill.id + "|" + s.status_id;
  // The serial rises for every status made, including one that only refreshes another, so it has
  // to stay out of the key.
  s.serial = ++status_serial_;
  s.name = effect.name ? *effect.name : skill.name;
  s.kind = effect.kind;
  s.type = effect.status_type;
  s.attribute = effect.attribute;
  s.attribute_slot = attribute_index(effect.attribute);
  s.amount = effect_amount(effect, &fighter);
  s.duration = effect.duration_rounds;
  s.dispellable = effect.dispellable;
  s.source_side = side_name(source);
  s.source_skill_id = skill.id;
  s.source_fighter_id = fighter.id;
  s.source_name = fighter.name;
  s.trigger = effect.trigger;
  s.percent = effect.percent;
  return s;
}

// The same fighter's same status of the same skill refreshes in place; anything else stacks.
void BattleState::add_status(Side side, Status status) {
  auto& statuses = state(side).statuses;
  for (size_t i = 0; i < statuses.size(); ++i) {
    if (statuses[i].instance_key == status.instance_key) {
      // The list from status_list mirrors statuses index by index, so both are replaced at the
      // same place. The record is built first because the move on the next line empties status.
      status_list(side)[i] = status_record(status);
      statuses[i] = std::move(status);
      return;
    }
  }
  status_list(side).push_back(status_record(status));
  statuses.push_back(std::move(status));
}

// Takes up to count dispellable statuses of one kind, picked at random, and appends their names to
// names in the order they went. A count of zero or less removes nothing; remove_all ignores count
// but still picks in random order.
void BattleState::remove_statuses(Side side, std::string_view kind, int64_t count, bool remove_all,
                                  std::vector<std::string>& names) {
  auto& statuses = state(side).statuses;
  // Gives indices, not statuses, and each erase makes them stale. With places 0, 2 and 3, erasing
  // 0 moves the other two to 1 and 2, which is why the list is built again after every removal.
  auto candidates = [&] {
    std::vector<size_t> places;
    for (size_t i = 0; i < statuses.size(); ++i) {
      if (statuses[i].dispellable && statuses[i].kind == kind) places.push_back(i);
    }
    return places;
  };
  std::vector<size_t> places = candidates();
  int64_t to_remove = remove_all ? static_cast<int64_t>(places.size())
                                 : std::min<int64_t>(count, static_cast<int64_t>(places.size()));
  for (int64_t n = 0; n < to_remove && !places.empty(); ++n) {
    int64_t pick = rng().range(0, static_cast<int64_t>(places.size()) - 1);
    size_t place = places[static_cast<size_t>(pick)];
    // The name must be copied before erase_status destroys the element.
    names.push_back(statuses[place].name);
    erase_status(side, place);
    places = candidates();
  }
}

void BattleState::tick_statuses(Side side) {
  auto& statuses = state(side).statuses;
  // Going from the end means an erase only shifts entries that have already been ticked; going
  // forward would skip the one after each erased status. A duration of 1 drops to 0 and is removed
  // now, while 3 becomes 2 and stays.
  for (size_t i = statuses.size(); i-- > 0;) {
    if (--statuses[i].duration <= 0) {
      erase_status(side, i);
    } else {
      status_list(side)[i]["duration"] = statuses[i].duration;
    }
  }
}

// Returns copies, so run_turn_start can go on looping over them even if the side's own list
// changes while damage is applied.
std::vector<Status> BattleState::statuses_triggered_by(Side side, std::string_view trigger) const {
  std::vector<Status> firing;
  for (const Status& status : state(side).statuses) {
    if (status.trigger == trigger) firing.push_back(status);
  }
  return firing;
}

// Precondition: index is valid in both lists. They must shrink together, or later indices would
// pair a status with another one's record.
void BattleState::erase_status(Side side, size_t index) {
  auto& statuses = state(side).statuses;
  statuses.erase(statuses.begin() + static_cast<std::ptrdiff_t>(index));
  Json& list = status_list(side);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stores positions of fighter, skill and effect instead of pointers, and run_turn_start follows
// them back, so the order of these lists must not change afterwards. It appends without clearing:
// a second call for the same side would register everything twice.
void BattleState::register_passives(Side side) {
  SideState& s = state(side);
  for (size_t f = 0; f < s.fighters.size(); ++f) {
    const Fighter& fighter = s.fighters[f];
    for (size_t k = 0; k < fighter.skills.size(); ++k) {
      const Skill& skill = fighter.skills[k];
      if (!skill.passive) continue;
      for (size_t e = 0; e < skill.effects.size(); ++e) {
        const Effect& effect = skill.effects[e];
        // A passive skill may hold other kinds of effects too; only those typed Passive are
        // registered.
        if (effect.type != EffectType::Passive) continue;
        s.passives.push_back(Passive{effect.type_text, static_cast<int>(f), static_cast<int>(k),
                                     static_cast<int>(e), attribute_index(effect.attribute),
                                     effect_amount(effect, &fighter)});
      }
    }
  }
}

// Works in two passes: first the side's own statuses deal damage, then the other side's passives
// put statuses on it. Since the firing statuses are gathered before the second pass, one added by
// pressure cannot deal damage in this same call.
Json BattleState::run_turn_start(Side side) {
  Json results = Json::array();
  // Damage over time: each tick reads the pool as the previous ticks left it.
  for (const Status& status : statuses_triggered_by(side, "target_turn_start")) {
    // Checked before each tick, so the tick that decides the battle still has its record in
    // results, and nothing fires after it.
    if (!winner.empty()) return results;
    // The percent is a plain factor of the current pool. At 0.1, a pool of 101 gives 10.1, rounded
    // up to 11; if all of that lands, the next tick takes 9 from 90.
    double base = static_cast<double>(ceil_tolerant(static_cast<double>(hp(side)) * status.percent));
    DamageOutcome dealt =
        apply_damage_resolution(side_of(status.source_side), side, base, magic_damage(), true);
    Json reflections = Json::array();
    append_records(reflections, dealt.reflections);
    results.push_back(make_record("applied_statuses", Json::array(), "crit", false, "damage", dealt.damage,
                                  "damage_type", "magic", "fighter", status.source_name, "hit", true, "ok",
                                  true, "reflections", std::move(reflections), "removed_statuses",
                                  Json::array(), "side", status.source_side, "skill", status.name, "skill_id",
                                  status.source_skill_id, "system", true, "system_type", "dot"));
  }
  // Pressure from the other side's passives.
  Side presser = other(side);
  const SideState& pressing = state(presser);
  for (const Passive& passive : pressing.passives) {
    if (!winner.empty()) break;
    if (passive.type != "passive_turn_start_debuff") continue;
    const Fighter& fighter = pressing.fighters[passive.fighter_index];
    const Skill& skill = fighter.skills[passive.skill_index];
    // The fighter, skill and effect are the same every turn, so the key is too, and add_status
    // renews the earlier status with its full duration instead of stacking another.
    Status status = make_status(skill.effects[passive.effect_index], fighter, skill, presser, side);
    // Record and name are taken now because status is moved away before the result is built.
    Json record = status_record(status);
    std::string name = status.name;
    add_status(side, std::move(status));
    results.push_back(make_record("applied_statuses", Json::array({name}), "crit", false, "damage", 0,
                                  "fighter", fighter.name, "hit", true, "ok", true, "removed_statuses",
                                  Json::array(), "side", side_name(presser), "skill", skill.name_only,
                                  "skill_id", skill.id, "status", std::move(record), "status_target_side",
                                  side_name(side), "system", true, "system_type", "pressure"));
  }
  return results;
}

}  // namespace kh
