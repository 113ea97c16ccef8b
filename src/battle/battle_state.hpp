#pragma once
// The decade battle's rules engine. Two sides, "player" and "enemy", of up to five fighters
// each, fight in rounds; each side has one shared HP pool and one pool of action points. The
// battle screen drives the player's side through the calls below and reads the public members
// after every call; the engine plays the enemy's side itself inside end_player_round.
//
// Records (fighters, skills, statuses, validations, action and system results) are json values
// with the keys the battle screen reads. Internally the engine works on typed copies made at
// configure, so scoring the enemy's options stays cheap; the public lists change in step with
// them. A use resolves on typed hit rolls and damage outcomes, and its action result is written
// from them once, when the use hands it out.
//
// Randomness: one generator per engine, seeded by configure. Only skill uses draw, in a fixed
// order, so a battle is a function of the two teams, the seed and the sequence of calls.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/battle_records.hpp"
#include "core/rng.hpp"

namespace kh {

using Json = nlohmann::json;

class BattleState {
 public:
  static constexpr int AP_PER_TURN = 2;  // AP after configure, and AP gained at every begin_round
  static constexpr int AP_MAX = 8;       // cap of a side's AP and of a skill's cost
  static constexpr int64_t DEFAULT_SEED = 500;
  // The 16 keys of a team attributes record, in display order.
  static constexpr std::array<std::string_view, battle::kAttributeCount> ATTRIBUTE_KEYS =
      battle::kAttributeKeys;

  BattleState();

  // Starts a battle: deep copies of both fighter lists (ids made unique per side), full pools,
  // 2 AP a side, round 1. Calling it again starts a new battle on the same object.
  void configure(const Json& players, const Json& enemies, int64_t seed = DEFAULT_SEED);

  // Whether the player's fighter at fighter_index may use its skill at skill_index now:
  // {ok, cost, details} or {ok: false, reason[, cost, missing_ap]}.
  Json can_player_use(int fighter_index, int skill_index) const;
  // The AP that use would take (8 for indexes that name no skill).
  int player_skill_cost(int fighter_index, int skill_index) const;
  // {base, consecutive, battle_plus, total}; {total: 8} for indexes that name no skill.
  Json player_skill_cost_details(int fighter_index, int skill_index) const;
  // Performs the use and returns its action result, or the failed validation (nothing changed).
  Json use_player_skill(int fighter_index, int skill_index);
  // Ends the player's turn and plays the enemy's: the system results of the enemy's turn start,
  // then the action results of its skill uses. Empty once the battle has a winner.
  Json end_player_round();
  // Starts the next round (AP, the player's turn start); its system results wait in a queue.
  void begin_round();
  // The queued system results of the player's latest turn start; empties the queue.
  Json drain_system_results();

  // A side's current team attributes (initial + passives + attribute statuses, each at least 0).
  // Any side text other than "player" names the enemy's side.
  Json team_attributes(std::string_view side) const;
  Json initial_attributes(std::string_view side) const;
  // Every passive and status that contributes to one attribute of a side.
  Json attribute_sources(std::string_view side, std::string_view attribute) const;

  // The enemy side's own view, open for tests and for whoever tunes rival teams, always for the
  // enemy's next turn: the score of one enemy fighter's skill, and the use it would make first
  // ({fighter, skill}, or an empty object when nothing scores above 0). Neither draws.
  double enemy_action_score(int fighter_index, int skill_index) const;
  Json best_enemy_action() const;
  // The use that policy would make now on behalf of either side: for "player" the player's
  // fighters are scored as if they stood in the enemy's place. Draws nothing. Lets tools and
  // tests have the engine play both sides.
  Json best_action_for(std::string_view side) const;

  // Draws come from rng instead of the engine's own seeded generator (tests script or count
  // draws this way); nullptr returns to the engine's generator. Survives configure.
  void draw_from(Rng* rng);

  // Observers. Nothing in the game needs them: the battle screen polls the members below.
  std::function<void()> on_changed;                            // after every call that did work
  std::function<void(const Json&)> on_action_resolved;         // after a player's use
  std::function<void(const std::string&)> on_battle_finished;  // once, when the winner is set

  // Public state, read by the battle screen after every call.
  Json player_team = Json::array();  // fighters as configured, with final ids and `acted`
  Json enemy_team = Json::array();
  int64_t player_hp = 0;
  int64_t enemy_hp = 0;
  int64_t player_max_hp = 0;
  int64_t enemy_max_hp = 0;
  int player_ap = 0;
  int enemy_ap = 0;
  int round_number = 0;
  Json player_statuses = Json::array();  // statuses in force, in the order first applied
  Json enemy_statuses = Json::array();
  std::string winner;  // "" while the battle runs, then "player" or "enemy" for good

 private:
  using Side = battle::Side;
  using Attributes = battle::Attributes;

  // Everything the engine keeps per side besides the public members.
  struct SideState {
    std::vector<battle::Fighter> fighters;
    std::vector<battle::Status> statuses;
    std::vector<battle::Passive> passives;
    Attributes initial{};
    Attributes passive_total{};  // initial attributes plus the passive attribute effects
    int turn_index = 0;
    // Per cast key (a fighter's id and a skill's id joined by "|"), numbered at configure.
    std::vector<bool> used_this_turn;
    std::vector<battle::CastRecord> cast_history;
    std::vector<int64_t> escalation_uses;
  };

  // A use's extra rolls, set by its action modifiers.
  struct UseContext {
    bool force_hit = false;
    double critical_points = 0;
  };

  // What one use did, gathered while it resolves and written as its action result at the end.
  struct UseRecord {
    bool hit = false;
    bool attempted_hostile = false;
    bool crit = false;
    int64_t damage = 0;
    int64_t healing = 0;
    int ap_change = 0;
    std::vector<std::string> applied;  // names of the statuses applied
    std::vector<std::string> removed;  // and removed
    std::vector<battle::DamageOutcome> hits;
    std::vector<battle::DamageOutcome> attachments;
    double crit_chance = 0;                      // of the last damage effect that landed
    std::optional<battle::HitRoll> single_roll;  // of a hostile skill without damage effects
  };

  struct CostDetails {
    bool found = false;  // false: the indexes name no skill, total 8
    int64_t base = 0;
    int64_t consecutive = 0;
    int64_t battle_plus = 0;
    int64_t total = AP_MAX;
  };

  struct Validation {
    bool ok = false;
    const char* reason = "";
    CostDetails cost;
    int64_t missing_ap = 0;  // for "insufficient_ap"
  };

  // State and lookups.
  SideState& state(Side side) { return side == Side::Player ? player_ : enemy_; }
  const SideState& state(Side side) const { return side == Side::Player ? player_ : enemy_; }
  int64_t& hp(Side side) { return side == Side::Player ? player_hp : enemy_hp; }
  int64_t hp(Side side) const { return side == Side::Player ? player_hp : enemy_hp; }
  int64_t max_hp(Side side) const { return side == Side::Player ? player_max_hp : enemy_max_hp; }
  int& ap(Side side) { return side == Side::Player ? player_ap : enemy_ap; }
  int ap(Side side) const { return side == Side::Player ? player_ap : enemy_ap; }
  const battle::Skill* skill_at(Side side, int fighter_index, int skill_index) const;
  Rng& rng() { return rng_override_ ? *rng_override_ : rng_; }

  // Setup, attributes, costs and validation.
  void setup_side(Side side, const Json& fighters);
  Attributes current_attributes(Side side) const;
  CostDetails cost_details(Side side, int fighter_index, int skill_index) const;
  Validation validate(Side side, int fighter_index, int skill_index) const;
  static Json validation_record(const Validation& validation);
  static Json cost_record(const CostDetails& cost);
  void pay(Side side, int fighter_index, int skill_index, int64_t cost);
  void check_winner();
  // The typed state and the public records change together.
  Json& team_record(Side side) { return side == Side::Player ? player_team : enemy_team; }
  Json& status_list(Side side) { return side == Side::Player ? player_statuses : enemy_statuses; }
  void set_acted(Side side, int fighter_index, bool acted);
  void erase_status(Side side, size_t index);
  void notify_changed();

  // One skill use.
  Json use_skill(Side side, int fighter_index, int skill_index);
  Json use_result(Side side, int fighter_index, int skill_index, int64_t cost, UseRecord& use) const;
  battle::DamageOutcome resolve_direct_damage(Side side, const battle::Fighter& fighter,
                                              const battle::Effect& effect, const UseContext& context);
  battle::HitRoll roll_hit(Side side, const battle::HitKind& kind, const UseContext& context);
  double hit_difference(Side side, battle::HitType type) const;
  double damage_base(Side side, const battle::Fighter& fighter, const battle::Effect& effect) const;
  int64_t resisted_amount(double base, Side source, Side target, battle::Resistance kind) const;
  // Damage dealt to a side, with the reflections it caused; the caller gives it its form.
  battle::DamageOutcome apply_damage_resolution(Side attacker, Side defender, double base,
                                                const battle::DamageKind& kind, bool allow_reflection);
  int64_t apply_damage(Side side, int64_t amount, int64_t& absorbed);
  int64_t resolve_heal(Side side, const battle::Fighter& fighter, const battle::Effect& effect);
  int change_ap(Side side, const battle::Effect& effect);
  std::vector<battle::DamageOutcome> trigger_attack_attachments(Side side);
  std::vector<battle::DamageOutcome> trigger_reflections(Side defender, Side attacker, int64_t amount,
                                                         const battle::DamageKind& incoming);

  // Statuses, passives and turn starts.
  battle::Status make_status(const battle::Effect& effect, const battle::Fighter& fighter,
                             const battle::Skill& skill, Side source, Side target);
  void add_status(Side side, battle::Status status);
  // Appends the names of the statuses removed.
  void remove_statuses(Side side, std::string_view kind, int64_t count, bool remove_all,
                       std::vector<std::string>& names);
  void tick_statuses(Side side);
  // Copies of a side's statuses with this trigger, in list order: they fire as they stood, whatever
  // the firing itself removes.
  std::vector<battle::Status> statuses_triggered_by(Side side, std::string_view trigger) const;
  void register_passives(Side side);
  Json run_turn_start(Side side);

  // The enemy's side. Inside its turn the choice and the scores read the state as it stands.
  Json run_enemy_turn();
  bool best_enemy_choice(int& fighter_index, int& skill_index) const;
  Json best_enemy_choice_record() const;
  double score_enemy_use(int fighter_index, int skill_index) const;
  // Copies that only score: the typed state, sides swapped or not, and the enemy's next turn.
  BattleState scoring_copy(bool swap_sides) const;
  BattleState enemy_next_turn() const;
  double expected_direct_damage(const battle::Fighter& fighter, const battle::Skill& skill,
                                const battle::Effect& effect) const;
  double effect_hit_chance(const battle::Effect& effect, const battle::Skill& skill) const;
  static battle::HitType estimated_hit_type(const battle::Effect& effect, const battle::Skill& skill);
  double status_value(int fighter_index, const battle::Fighter& fighter, const battle::Skill& skill,
                      const battle::Effect& effect) const;
  double status_refresh_factor(Side target, const battle::Fighter& fighter, const battle::Skill& skill,
                               const battle::Effect& effect) const;
  double dot_value(Side target, double percent, int64_t ticks) const;
  double attachment_value(Side target, const battle::Effect& effect) const;
  double attribute_combo_value(int fighter_index, const battle::Skill& skill,
                               const battle::Effect& effect) const;
  double expected_damage_with_attribute(const battle::Fighter& fighter, const battle::Skill& skill,
                                        const battle::Effect& effect, Side changed_side, int attribute,
                                        double amount) const;
  double dispel_value(Side target, std::string_view kind, int64_t count, bool remove_all) const;

  SideState player_;
  SideState enemy_;
  Json pending_system_results_ = Json::array();
  int64_t status_serial_ = 0;
  SeededRng rng_{DEFAULT_SEED};
  Rng* rng_override_ = nullptr;
};

}  // namespace kh
