// The battle's state, team attributes, rounds, validation and costs.
#include "battle/battle_state.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "battle/battle_record_builder.hpp"
#include "core/json_read.hpp"
#include "core/rounding.hpp"

namespace kh {

using namespace battle;

namespace {

// Gives every fighter of a side an id of its own: an empty id, or one an earlier fighter
// already holds, becomes the side's prefix and a number from the fighter's index up. Every
// fighter starts the battle not having acted.
void ensure_fighter_ids(Json& team, const std::string& prefix) {
  // Ids are settled front to back without looking ahead. With prefix "s", the ids "" and "s-0"
  // become "s-0" and "s-1": the first fighter takes the generated id, so the second is renamed
  // although it brought its own. The inner loop ends because taken is finite.
  std::unordered_set<std::string> taken;
  for (size_t i = 0; i < team.size(); ++i) {
    std::string id = read_text(team[i], "id");
    if (id.empty() || taken.count(id)) {
      for (size_t n = i;; ++n) {
        id = prefix + "-" + std::to_string(n);
        if (!taken.count(id)) break;
      }
    }
    team[i]["id"] = id;
    team[i]["acted"] = false;
    taken.insert(id);
  }
}

// A deep copy of a fighter list in which every fighter is a record, so indexes stay where the
// caller put them. Skill entries stay as given: one that is no record is an invalid skill.
Json team_copy(const Json& fighters) {
  Json team = Json::array();
  // Input that is not an array gives an empty team, not an error.
  if (!fighters.is_array()) return team;
  for (const Json& element : fighters) {
    // Copied first and moved in: handing push_back the conditional itself costs a third more.
    Json fighter = element.is_object() ? element : Json::object();
    team.push_back(std::move(fighter));
  }
  return team;
}

// Sums the four stats over the whole side and derives the team's attributes from the sums. A body
// sum of 183 gives 732 max HP and floor(45.75) = 45 physical resistance. Magic accuracy and dodge
// keep their fraction: a heart sum of 123 gives 18.45 there, but 18 for magic penetration. With no
// fighters the sums are 0 and max HP is held at 1.
Attributes derive_initial_attributes(const std::vector<Fighter>& fighters) {
  double f = 0, t = 0, b = 0, h = 0;
  for (const Fighter& fighter : fighters) {
    f += fighter.stats[kStrength];
    t += fighter.stats[kSkill];
    b += fighter.stats[kBodyStat];
    h += fighter.stats[kHeartStat];
  }
  auto floor_of = [](double v) { return static_cast<double>(floor_tolerant(v)); };
  Attributes a{};
  a[kForce] = f;
  a[kTechnique] = t;
  a[kBody] = b;
  a[kHeart] = h;
  a[kMaxHp] = std::max(1.0, 4 * b);
  a[kPhysicalPenetration] = floor_of(0.25 * f);
  a[kPhysicalResistance] = floor_of(0.25 * b);
  a[kMagicPenetration] = floor_of(0.15 * h);
  a[kMagicResistance] = floor_of(0.15 * h);
  a[kPhysicalAccuracy] = f;
  a[kMagicAccuracy] = 0.15 * h;
  a[kDodge] = 0.15 * h;
  a[kCritical] = floor_of(0.25 * t);
  a[kCriticalResistance] = floor_of(0.25 * b);
  a[kHealingPenetration] = 0;
  a[kHealingResistance] = 0;
  return a;
}

}  // namespace

BattleState::BattleState() = default;

// Both sides are set up before the pools are filled, because max HP is read from their initial
// attributes, without the passive bonuses in passive_total. The observers and a generator given to
// draw_from stay in place.
void BattleState::configure(const Json& players, const Json& enemies, int64_t seed) {
  rng_.seed(static_cast<uint64_t>(seed));
  winner.clear();
  pending_system_results_ = Json::array();
  status_serial_ = 0;
  setup_side(Side::Player, players);
  setup_side(Side::Enemy, enemies);
  // Set after setup_side, which resets the counters to 0. The player is already in its turn 1,
  // while the enemy reaches its own turn 1 in end_player_round.
  player_.turn_index = 1;
  enemy_.turn_index = 0;
  player_max_hp = int_part_tolerant(player_.initial[kMaxHp]);
  enemy_max_hp = int_part_tolerant(enemy_.initial[kMaxHp]);
  player_hp = player_max_hp;
  enemy_hp = enemy_max_hp;
  player_ap = AP_PER_TURN;
  enemy_ap = AP_PER_TURN;
  round_number = 1;
  notify_changed();
}

void BattleState::setup_side(Side side, const Json& fighters) {
  Json& team = side == Side::Player ? player_team : enemy_team;
  team = team_copy(fighters);
  // Ids must be unique before the slots below are numbered, since two fighters with the same id
  // would share cast keys.
  ensure_fighter_ids(team, side_name(side));

  SideState& s = state(side);
  s = SideState{};
  status_list(side) = Json::array();
  std::map<std::string, int> slots;
  for (const Json& record : team) {
    Fighter fighter = read_fighter(record);
    for (const Skill& skill : fighter.skills) {
      // A new key gets the next free number and a known key keeps its old one, so a fighter
      // listing skills a, b, a as the side's first gets slots 0, 1, 0. Both copies of a then share
      // their cost history and their once-a-turn limit.
      auto it = slots.emplace(fighter.id + "|" + skill.id, static_cast<int>(slots.size())).first;
      fighter.cast_slots.push_back(it->second);
    }
    s.fighters.push_back(std::move(fighter));
  }
  s.used_this_turn.assign(slots.size(), false);
  s.cast_history.assign(slots.size(), CastRecord{});
  s.escalation_uses.assign(slots.size(), 0);
  s.initial = derive_initial_attributes(s.fighters);
  // Runs once the fighters are stored, as passives refer to their fighter, skill and effect by
  // index.
  register_passives(side);
  // Passive attribute bonuses are summed once here, so current_attributes has just the statuses
  // left to add. Negative slots are skipped because they cannot index the array.
  s.passive_total = s.initial;
  for (const Passive& passive : s.passives) {
    if (passive.type == "passive_attribute" && passive.attribute_slot >= 0) {
      s.passive_total[passive.attribute_slot] += passive.amount;
    }
  }
}

// Returns null for an index out of range and for an entry that was no record. The pointer leads
// into the side's fighter list, so do not hold it across configure, which replaces that list.
const Skill* BattleState::skill_at(Side side, int fighter_index, int skill_index) const {
  const auto& fighters = state(side).fighters;
  if (fighter_index < 0 || fighter_index >= static_cast<int>(fighters.size())) return nullptr;
  const auto& skills = fighters[fighter_index].skills;
  if (skill_index < 0 || skill_index >= static_cast<int>(skills.size())) return nullptr;
  return skills[skill_index].record ? &skills[skill_index] : nullptr;
}

// The generator remains the caller's. Just the pointer is kept, so it must outlive its use here or
// be replaced with nullptr first.
void BattleState::draw_from(Rng* rng) { rng_override_ = rng; }

// --- Team attributes -------------------------------------------------------------------------

Attributes BattleState::current_attributes(Side side) const {
  // Negative values are raised to 0 after all statuses are added, so the order of statuses does
  // not matter: 10 - 15 + 8 gives 3, where clamping midway would give 8. Max HP is held at 1 or
  // more.
  const SideState& s = state(side);
  Attributes a = s.passive_total;
  for (const Status& status : s.statuses) {
    if (status.type == "attribute" && status.attribute_slot >= 0) a[status.attribute_slot] += status.amount;
  }
  for (double& v : a) v = std::max(0.0, v);
  a[kMaxHp] = std::max(1.0, a[kMaxHp]);
  return a;
}

Json BattleState::team_attributes(std::string_view side) const {
  return attributes_record(current_attributes(side_of(side)));
}

Json BattleState::initial_attributes(std::string_view side) const {
  return attributes_record(state(side_of(side)).initial);
}

Json BattleState::attribute_sources(std::string_view side, std::string_view attribute) const {
  // Passives come first, then statuses. The initial value has no row and the amounts are
  // unclamped, so the rows need not add up to what team_attributes reports.
  const SideState& s = state(side_of(side));
  Json rows = Json::array();
  for (const Passive& passive : s.passives) {
    const Skill& skill = s.fighters[passive.fighter_index].skills[passive.skill_index];
    const Effect& effect = skill.effects[passive.effect_index];
    if (passive.type != "passive_attribute" || effect.attribute != attribute) continue;
    rows.push_back(make_record("amount", passive.amount, "dispellable", false, "name", skill.name,
                               "permanent", true, "skill_id", skill.id));
  }
  for (const Status& status : s.statuses) {
    if (status.type != "attribute" || status.attribute != attribute) continue;
    rows.push_back(make_record("amount", status.amount, "dispellable", status.dispellable, "duration",
                               status.duration, "name", status.name, "permanent", false, "skill_id",
                               status.source_skill_id));
  }
  return rows;
}

// --- Costs and validation --------------------------------------------------------------------

BattleState::CostDetails BattleState::cost_details(Side side, int fighter_index, int skill_index) const {
  // Starts as "not found" with total AP_MAX, which is what indexes naming no skill return.
  CostDetails cost;
  const Skill* skill = skill_at(side, fighter_index, skill_index);
  if (!skill) return cost;
  cost.found = true;
  if (skill->passive) {
    cost.total = 0;
    return cost;
  }
  const SideState& s = state(side);
  int slot = s.fighters[fighter_index].cast_slots[skill_index];
  cost.base = skill->base_cost;
  // An escalating heal costs 1 more for each earlier use in the battle, with no way back down.
  // Other skills cost more for each turn of an unbroken run ending on the side's previous turn:
  // with base 2 and uses in turns 3 and 4, turn 5 costs 4. If turn 5 is skipped, turn 6 costs 2
  // again.
  if (skill->healing_escalation) {
    cost.battle_plus = s.escalation_uses[slot];
  } else {
    const CastRecord& last = s.cast_history[slot];
    if (last.used && last.turn == s.turn_index - 1) cost.consecutive = last.count;
  }
  // The cap equals the largest AP pool, so a side with full AP can pay for a skill however far its
  // cost has grown.
  cost.total = std::min<int64_t>(AP_MAX, cost.base + cost.consecutive + cost.battle_plus);
  return cost;
}

// Reports the first rule that fails. The order matters for more than the message: the fighter
// index is checked before the fighter is read, and skill_at succeeds before the skill and its cast
// slot are indexed.
BattleState::Validation BattleState::validate(Side side, int fighter_index, int skill_index) const {
  Validation v;
  const SideState& s = state(side);
  if (!winner.empty()) {
    v.reason = "battle_finished";
  } else if (fighter_index < 0 || fighter_index >= static_cast<int>(s.fighters.size())) {
    v.reason = "invalid_fighter";
  } else if (s.fighters[fighter_index].acted) {
    v.reason = "already_acted";
  } else if (!skill_at(side, fighter_index, skill_index)) {
    v.reason = "invalid_skill";
  } else if (s.fighters[fighter_index].skills[skill_index].passive) {
    v.reason = "passive";
  } else if (s.used_this_turn[s.fighters[fighter_index].cast_slots[skill_index]]) {
    v.reason = "used_this_turn";
  } else {
    v.cost = cost_details(side, fighter_index, skill_index);
    if (ap(side) < v.cost.total) {
      v.reason = "insufficient_ap";
      // A cost of 5 with 3 AP left gives 2, so the value is at least 1 whenever this reason is
      // set.
      v.missing_ap = v.cost.total - ap(side);
    } else {
      v.ok = true;
    }
  }
  return v;
}

Json BattleState::cost_record(const CostDetails& cost) {
  if (!cost.found) return make_record("total", AP_MAX);
  return make_record("base", cost.base, "battle_plus", cost.battle_plus, "consecutive", cost.consecutive,
                     "total", cost.total);
}

Json BattleState::validation_record(const Validation& v) {
  if (v.ok) return make_record("cost", v.cost.total, "details", cost_record(v.cost), "ok", true);
  Json record = make_record("ok", false, "reason", v.reason);
  // Above 0 for insufficient_ap alone, so other failures carry no cost.
  if (v.missing_ap > 0) {
    record["cost"] = v.cost.total;
    record["missing_ap"] = v.missing_ap;
  }
  return record;
}

Json BattleState::can_player_use(int fighter_index, int skill_index) const {
  return validation_record(validate(Side::Player, fighter_index, skill_index));
}

int BattleState::player_skill_cost(int fighter_index, int skill_index) const {
  return static_cast<int>(cost_details(Side::Player, fighter_index, skill_index).total);
}

Json BattleState::player_skill_cost_details(int fighter_index, int skill_index) const {
  return cost_record(cost_details(Side::Player, fighter_index, skill_index));
}

// Books a use in AP, the acted flag and the cast slot together. It checks nothing itself, so the
// use must have passed validate and the cost must be the one worked out before this call, as the
// counters raised here change the next cost.
void BattleState::pay(Side side, int fighter_index, int skill_index, int64_t cost) {
  SideState& s = state(side);
  Fighter& fighter = s.fighters[fighter_index];
  ap(side) -= static_cast<int>(cost);
  set_acted(side, fighter_index, true);
  int slot = fighter.cast_slots[skill_index];
  s.used_this_turn[slot] = true;
  if (fighter.skills[skill_index].healing_escalation) {
    ++s.escalation_uses[slot];
    // Escalating heals leave cast_history untouched, since cost_details reads escalation_uses for
    // them instead.
    return;
  }
  CastRecord& last = s.cast_history[slot];
  // Read before last is overwritten. A use in the turn after the previous one extends the run;
  // after a gap the count restarts at 1.
  bool unbroken = last.used && last.turn == s.turn_index - 1;
  last = CastRecord{true, s.turn_index, unbroken ? last.count + 1 : 1};
}

// --- Rounds ----------------------------------------------------------------------------------

Json BattleState::use_player_skill(int fighter_index, int skill_index) {
  Json result = use_skill(Side::Player, fighter_index, skill_index);
  // A result without an ok key counts as failed, and a failed use calls no observer here.
  if (!read_bool(result, "ok", false)) return result;
  if (on_action_resolved) on_action_resolved(result);
  notify_changed();
  return result;
}

// A side's statuses tick at the end of its own turn: the player's before the enemy moves, the
// enemy's after its actions. No AP is granted here; begin_round does that for both sides.
Json BattleState::end_player_round() {
  if (!winner.empty()) return Json::array();
  tick_statuses(Side::Player);
  // The enemy's turn counter and used flags move on before its turn start and choices, so its
  // costs and limits are judged for the new turn.
  enemy_.turn_index += 1;
  enemy_.used_this_turn.assign(enemy_.used_this_turn.size(), false);
  Json results = run_turn_start(Side::Enemy);
  // Turn-start effects may already have decided the battle, in which case the enemy takes no
  // actions.
  if (winner.empty()) {
    for (Json& action : run_enemy_turn()) results.push_back(std::move(action));
  }
  tick_statuses(Side::Enemy);
  for (Side side : {Side::Player, Side::Enemy}) {
    for (size_t f = 0; f < state(side).fighters.size(); ++f) set_acted(side, static_cast<int>(f), false);
  }
  notify_changed();
  return results;
}

// Both pools gain AP, so 7 becomes 8 and not 9, but just the player's turn counter advances. The
// enemy's waits for end_player_round.
void BattleState::begin_round() {
  if (!winner.empty()) return;
  round_number += 1;
  player_ap = std::min(AP_MAX, player_ap + AP_PER_TURN);
  enemy_ap = std::min(AP_MAX, enemy_ap + AP_PER_TURN);
  player_.turn_index += 1;
  player_.used_this_turn.assign(player_.used_this_turn.size(), false);
  // Results are appended, so any not yet drained stay ahead of the new ones.
  for (Json& result : run_turn_start(Side::Player)) pending_system_results_.push_back(std::move(result));
  notify_changed();
}

Json BattleState::drain_system_results() {
  Json drained = std::move(pending_system_results_);
  // Moving from a json value leaves it null, so the queue is made an empty array again.
  pending_system_results_ = Json::array();
  return drained;
}

// The enemy's pool is tested first, so if both are at 0 or below the player wins. A winner already
// set is not replaced, and it is stored before the observer runs, so the observer sees the
// finished state.
void BattleState::check_winner() {
  std::string candidate;
  if (enemy_hp <= 0)
    candidate = "player";
  else if (player_hp <= 0)
    candidate = "enemy";
  if (candidate.empty() || !winner.empty()) return;
  winner = candidate;
  if (on_battle_finished) on_battle_finished(winner);
}

// Typed fighters and public records share indexes, because setup_side adds one fighter per record.
// The early return skips the JSON write and relies on both flags agreeing beforehand.
void BattleState::set_acted(Side side, int fighter_index, bool acted) {
  Fighter& fighter = state(side).fighters[fighter_index];
  if (fighter.acted == acted) return;
  fighter.acted = acted;
  team_record(side)[fighter_index]["acted"] = acted;
}

void BattleState::notify_changed() {
  // Calling an empty std::function throws, hence the test.
  if (on_changed) on_changed();
}

}  // namespace kh
