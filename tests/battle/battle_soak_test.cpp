// Thousands of seeded random battles between random teams whose skills come from a grammar
// that covers every effect row, with some malformed data mixed in. A random player follows the
// battle screen's protocol (and tries indexes that name nothing); now and then it asks the
// enemy's policy what to do for its own side. Two engines get the same calls and must agree
// after every call, and the invariants of a battle must hold throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "battle_fixtures.hpp"
#include "core/rng.hpp"

namespace kh {
namespace {

using namespace battle_test;

constexpr int kBattles = 5000;
constexpr int kRoundLimit = 300;
// A battle in which neither pool has fallen by a hundredth of its size for this many rounds is
// stuck (an empty side, skills that barely hurt, or heals that keep up): it would only repeat
// itself up to the round limit.
constexpr int kStallLimit = 20;

// Random records drawn from the grammar.
class Grammar {
 public:
  explicit Grammar(uint64_t seed) : rng_(seed) {}

  // The draws are nested: 8% of teams are empty, 15% of the other 92% (13.8% in all) have four or
  // five fighters, and the rest have one to three.
  Json team() {
    Json fighters = Json::array();
    // An empty side cannot end the battle, so keep those few; full sides are the dearest to run.
    int64_t count = chance(0.08) ? 0 : chance(0.15) ? rng_.range(4, 5) : rng_.range(1, 3);
    // A bare number in place of a record tests that the engine keeps the fighter's place in the
    // team.
    for (int64_t i = 0; i < count; ++i) fighters.push_back(chance(0.02) ? Json(7) : fighter(i));
    return fighters;
  }

 private:
  bool chance(double p) { return rng_.randf() < p; }
  template <class T>
  T pick(std::initializer_list<T> options) {
    // Each entry of the list is equally likely, so naming an option twice doubles its weight.
    return options.begin()[rng_.index(static_cast<int64_t>(options.size()))];
  }
  Json text(std::initializer_list<const char*> options) { return Json(pick(options)); }
  double real(double lo, double hi) { return rng_.real_range(lo, hi); }

  // A value for a key, or a malformed one now and then.
  Json odd() {
    // Wrong types, an empty list, null, and numbers far beyond what an integer can hold.
    return pick<Json>({Json("x"), Json(1e300), Json(-1e300), Json(nullptr), Json::array(), Json(true)});
  }
  // Three outcomes: malformed in 3% of cases, the given value in p of the rest, otherwise no key
  // at all, which leaves the engine its default. With p = 0.6 the value is set in 0.97 × 0.6 =
  // 58.2% of cases. The caller has already drawn the value, so its draws are spent even when it is
  // dropped.
  void maybe(Json& record, const char* key, Json value, double p = 0.6) {
    if (chance(0.03))
      record[key] = odd();
    else if (chance(p))
      record[key] = std::move(value);
  }

  // Ids repeat within a team, may be empty, and may equal the ones the engine makes up itself,
  // such as player-1, so the step that makes ids unique is exercised too.
  Json fighter(int64_t index) {
    Json f = Json::object();
    maybe(f, "id", pick<Json>({"a", "b", "", Json("f" + std::to_string(index)), "player-1", "enemy-0"}), 0.8);
    maybe(f, "name", text({"甲", "乙", "丙"}), 0.8);
    Json stats = Json::object();
    // Stats carry one decimal: a draw of 12.34 becomes 123.4, rounds to 123 and is stored as 12.3.
    for (const char* key : {"力", "技", "体", "心"})
      maybe(stats, key, std::round(real(0, 40) * 10) / 10, 0.9);
    // The older key for 体 may stand beside the current one or alone.
    if (chance(0.05)) stats["con"] = 20;
    maybe(f, "stats", stats, 0.95);
    Json skills = Json::array();
    int64_t count = chance(0.05) ? 0 : rng_.range(1, 3);
    for (int64_t i = 0; i < count; ++i) skills.push_back(chance(0.03) ? Json("broken") : skill());
    maybe(f, "skills", skills, 0.95);
    return f;
  }

  // Whether the skill is passive is drawn first, since both the kind and the sort of effects
  // depend on it. A passive gets effects from passive_effect only, apart from the odd malformed
  // entry.
  Json skill() {
    bool passive = chance(0.2);
    Json s = Json::object();
    maybe(s, "id", text({"s1", "s2", "s3", "s4", "s5", ""}), 0.9);
    maybe(s, "name", text({"一", "二"}), 0.5);
    maybe(s, "display_name", "显", 0.3);
    // "active" is listed twice, so two thirds of the skills that are not passive have that kind
    // and one third an unknown one.
    s["kind"] = passive ? "passive" : text({"active", "active", "other"});
    // The costs include a fraction, a negative number and one above the cap of 8.
    maybe(s, "ap", pick<Json>({0, 1, 2, 3, 4, 2.7, -2, 11}), 0.9);
    maybe(s, "healing_escalation", chance(0.5), 0.2);
    maybe(s, "hit_type", text({"magic", "physical", "none", "always", ""}), 0.3);
    maybe(s, "battle_effect", "fx", 0.3);
    Json effects = Json::array();
    int64_t count = rng_.range(0, 2);
    for (int64_t i = 0; i < count; ++i) effects.push_back(passive ? passive_effect() : effect());
    // Most active skills end with a damage effect, which helps battles reach an end before the
    // stall limit.
    if (!passive && chance(0.85)) effects.push_back(damage());
    if (chance(0.05)) effects.push_back(odd());
    s["effects"] = chance(0.03) ? Json("none") : effects;
    return s;
  }

  Json scope() { return text({"owner_team", "enemy_team", "elsewhere"}); }
  // Current stat names, older ones, and 运, which is none of the four stats a fighter is given.
  Json stat() { return text({"力", "技", "体", "心", "str", "dex", "con", "int", "运"}); }

  Json damage() {
    Json e{{"type", "damage"}};
    maybe(e, "damage_type", text({"physical", "magic", "magical", "thunder", ""}), 0.7);
    maybe(e, "hit_type", text({"magic", "physical", "none", "always", ""}), 0.3);
    maybe(e, "can_crit", chance(0.7), 0.3);
    maybe(e, "base_mode", text({"coefficient", "borrow_max", "status_count", "other"}), 0.3);
    maybe(e, "coefficient", real(1, 4), 0.9);
    maybe(e, "source_stat", stat(), 0.7);
    maybe(e, "sample_stat", stat(), 0.2);
    return e;
  }

  // Shared by statuses that skills apply and by passives. The record comes in with its type
  // already set, and the keys are drawn independently, so combinations that make no sense together
  // occur too.
  Json status_keys(Json e) {
    maybe(e, "status_id", text({"x", "y", ""}), 0.6);
    maybe(e, "name", text({"印", "毒", "盾"}), 0.6);
    maybe(e, "kind", text({"buff", "debuff", "other"}), 0.7);
    maybe(e, "status_type", text({"attribute", "shield", "dot", "attachment", "mark"}), 0.8);
    // The two negative values stand for names outside the attribute list; from 0 up the number is
    // an index into it. The conditional below never indexes with a negative number.
    int64_t attribute = rng_.range(-2, static_cast<int64_t>(BattleState::ATTRIBUTE_KEYS.size()) - 1);
    maybe(e, "attribute", attribute < 0 ? text({"bogus", ""}) : Json(BattleState::ATTRIBUTE_KEYS[attribute]),
          0.7);
    maybe(e, "amount", real(-40, 60), 0.5);
    maybe(e, "coefficient", real(-1, 1.5), 0.4);
    maybe(e, "source_stat", stat(), 0.4);
    maybe(e, "duration_rounds", pick<Json>({-1, 0, 1, 2, 3, 5, 1e12}), 0.8);
    maybe(e, "dispellable", chance(0.7), 0.3);
    maybe(e, "trigger", text({"target_turn_start", "on_direct_hit", "later"}), 0.5);
    maybe(e, "percent", real(0, 0.3), 0.6);
    return e;
  }

  // Seven equally likely cases. The last gives a type that active skills do not know, among them
  // one that belongs to passives.
  Json effect() {
    switch (rng_.range(0, 6)) {
      case 0:
        return damage();
      case 1: {
        Json e{{"type", "heal"}};
        maybe(e, "scope", scope(), 0.4);
        maybe(e, "coefficient", real(0, 2), 0.9);
        maybe(e, "source_stat", stat(), 0.5);
        return e;
      }
      case 2: {
        Json e = status_keys(Json{{"type", "apply_status"}});
        maybe(e, "scope", scope(), 0.6);
        return e;
      }
      case 3: {
        Json e{{"type", "change_ap"}};
        maybe(e, "scope", scope(), 0.6);
        maybe(e, "amount", pick<Json>({-3, -1, 1, 2, 4, 1.5}), 0.9);
        maybe(e, "operation", text({"subtract", "add", "times"}), 0.6);
        return e;
      }
      case 4: {
        Json e{{"type", "remove_statuses"}};
        maybe(e, "scope", scope(), 0.6);
        maybe(e, "status_kind", text({"buff", "debuff"}), 0.6);
        maybe(e, "count", pick<Json>({-1, 0, 1, 2, 5}), 0.6);
        maybe(e, "all", chance(0.5), 0.3);
        return e;
      }
      case 5: {
        Json e{{"type", "action_modifier"}};
        maybe(e, "modifier", text({"force_hit", "critical_points", "luck"}), 0.9);
        maybe(e, "amount", real(-50, 150), 0.7);
        return e;
      }
      default:
        return Json{{"type", text({"dance", "passive_attribute", ""})}};
    }
  }

  Json passive_effect() {
    switch (rng_.range(0, 3)) {
      case 0: {
        Json e{{"type", "passive_attribute"}};
        return status_keys(e);
      }
      case 1: {
        Json e{{"type", "passive_reflect"}};
        maybe(e, "incoming_damage_type", text({"physical", "magic", "magical", "thunder"}), 0.9);
        maybe(e, "coefficient_per_body", real(0, 0.02), 0.6);
        return e;
      }
      case 2:
        return status_keys(Json{{"type", "passive_turn_start_debuff"}});
      default:
        // An unknown passive type, or a damage effect, which belongs to active skills.
        return pick<Json>({Json{{"type", "passive_nothing"}}, Json{{"type", "damage"}, {"coefficient", 1}}});
    }
  }

  SeededRng rng_;
};

// Whether two engines show the battle screen the same state (the teams' records change only in
// their `acted` flags during a battle).
bool same_state(const BattleState& a, const BattleState& b) {
  // Sizes are compared first, so the index stays valid in both teams. Reading a missing key
  // through a const Json is undefined in nlohmann, which works here because configure gives every
  // fighter an `acted` flag, even one that was not a record.
  auto acted = [](const Json& x, const Json& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (x[i]["acted"] != y[i]["acted"]) return false;
    }
    return true;
  };
  return a.player_hp == b.player_hp && a.enemy_hp == b.enemy_hp && a.player_max_hp == b.player_max_hp &&
         a.enemy_max_hp == b.enemy_max_hp && a.player_ap == b.player_ap && a.enemy_ap == b.enemy_ap &&
         a.round_number == b.round_number && a.winner == b.winner && a.player_statuses == b.player_statuses &&
         a.enemy_statuses == b.enemy_statuses && acted(a.player_team, b.player_team) &&
         acted(a.enemy_team, b.enemy_team);
}

class SoakBattle {
 public:
  // Three streams are kept apart: the engine's rolls, the records, and the player's choices. The
  // player's stream starts from a different number (seed 1 gives 10), so it does not repeat the
  // grammar's draws.
  explicit SoakBattle(uint64_t seed) : counted_(seed_rng_), grammar_(seed), player_choice_(seed * 7 + 3) {
    Json players = grammar_.team();
    Json enemies = grammar_.team();
    // The counted stream starts from the same seed that configure receives, so both engines must
    // see the same numbers. Only a_ draws through the counter, which lets try_use tell how many
    // draws a call took.
    seed_rng_.seed(seed);
    a_.draw_from(&counted_);
    a_.configure(players, enemies, static_cast<int64_t>(seed));
    b_.configure(players, enemies, static_cast<int64_t>(seed));
    expect_agree(Json(), Json(), true);
  }

  void play() {
    int stalled = 0;  // rounds in a row in which neither pool fell a step below its low mark
    int64_t player_low = a_.player_hp, enemy_low = a_.enemy_hp;
    // The low mark moves only when a whole step is lost, so slow damage adds up over rounds, and
    // healing does not raise it. With a pool of 732 the step is 7: 729 and 726 do not count, 725
    // does and becomes the new mark. The step is at least 1 for pools under 100.
    auto fell = [](int64_t hp, int64_t& low, int64_t pool) {
      if (hp > low - std::max<int64_t>(1, pool / 100)) return false;
      low = hp;
      return true;
    };
    // A failed ASSERT in a helper returns from that helper only, so the loop has to look for
    // failures itself.
    while (a_.winner.empty() && a_.round_number < kRoundLimit && stalled < kStallLimit &&
           !::testing::Test::HasFailure()) {
      play_player_turn();
      Json ra = a_.end_player_round();
      Json rb = b_.end_player_round();
      expect_agree(ra, rb, true);
      // The enemy's actions belong to the round the player has just played, so they are noted
      // before the set is cleared.
      note_acted(ra);
      acted_this_round_.clear();
      a_.begin_round();
      b_.begin_round();
      expect_agree(Json(), Json());
      expect_agree(a_.drain_system_results(), b_.drain_system_results());
      bool progress = fell(a_.player_hp, player_low, a_.player_max_hp);
      // The call stands before the `||` so that it runs even when the player's pool has already
      // fallen. The other way round, the enemy's low mark would miss that round.
      progress = fell(a_.enemy_hp, enemy_low, a_.enemy_max_hp) || progress;
      stalled = progress ? 0 : stalled + 1;
    }
    // After the end, nothing moves any more.
    if (!a_.winner.empty()) {
      // From here only a_ is called. b_ keeps the final state, and the comparison below shows
      // whether any of these calls moved something.
      EXPECT_EQ(a_.end_player_round(), Json::array());
      a_.begin_round();
      EXPECT_FALSE(a_.use_player_skill(0, 0)["ok"].get<bool>());
      EXPECT_TRUE(same_state(a_, b_));
    }
  }

 private:
  void play_player_turn() {
    int attempts = static_cast<int>(player_choice_.range(0, 4));
    for (int i = 0; i < attempts && a_.winner.empty(); ++i) {
      int fighters = static_cast<int>(a_.player_team.size());
      // Both ends of the range name nobody: with three fighters, -1 and 3 are invalid indexes. The
      // same holds for skills below.
      int f = static_cast<int>(player_choice_.range(-1, fighters));
      int s = -1;
      if (player_choice_.randf() < 0.1) {
        // Only a_ is asked. If the question changed the state or drew a number, the engines would
        // part in a later comparison.
        Json choice = a_.best_action_for("player");
        if (choice.empty()) return;
        f = choice["fighter"].get<int>();
        s = choice["skill"].get<int>();
      } else if (f >= 0 && f < fighters) {
        // The skills may be missing or malformed. In nlohmann, size() is 0 for null and 1 for a
        // plain string or number, so every type gives a usable range.
        int skills = static_cast<int>(a_.player_team[f].value("skills", Json::array()).size());
        s = static_cast<int>(player_choice_.range(-1, skills));
      }
      try_use(f, s);
    }
  }

  // The order matters: both engines are asked first, then a_ acts while b_ still holds the earlier
  // state, and b_ acts last.
  void try_use(int f, int s) {
    Json said = a_.can_player_use(f, s);
    EXPECT_EQ(said, b_.can_player_use(f, s));
    EXPECT_EQ(a_.player_skill_cost(f, s), b_.player_skill_cost(f, s));
    int draws = counted_.draws();
    Json ra = a_.use_player_skill(f, s);
    if (ra["ok"].get<bool>()) {
      ASSERT_TRUE(said["ok"].get<bool>()) << said.dump();
      EXPECT_EQ(ra["cost"], said["cost"]);
      note_acted(Json::array({ra}));
    } else {
      // The second engine has not been called yet, so it still holds the state from before.
      EXPECT_EQ(ra, said);
      EXPECT_TRUE(same_state(a_, b_));
      EXPECT_EQ(counted_.draws(), draws);
    }
    expect_agree(ra, b_.use_player_skill(f, s));
  }

  // Each fighter acts at most once a round.
  void note_acted(const Json& results) {
    for (const Json& r : results) {
      // System results, such as damage over time, are nobody's action and carry no fighter index
      // to read.
      if (r.value("system", false)) continue;
      auto key = std::make_pair(r["side"].get<std::string>(), r["fighter_index"].get<int>());
      EXPECT_TRUE(acted_this_round_.insert(key).second) << r.dump();
    }
  }

  // The attribute check runs only when the caller asks for it: after configure and after each end
  // of the player's round. The other checks run on every call.
  void expect_agree(const Json& result_a, const Json& result_b, bool attributes_may_change = false) {
    ASSERT_EQ(result_a, result_b);
    ASSERT_TRUE(same_state(a_, b_));
    for (const char* side : {"player", "enemy"}) {
      if (!attributes_may_change) break;
      // Kept in a variable because items() only refers to the object; on a temporary the loop
      // would read a destroyed one.
      Json attributes = a_.team_attributes(side);
      for (const auto& [key, value] : attributes.items())
        EXPECT_GE(value.get<double>(), 0) << side << " " << key;
    }
    EXPECT_GE(a_.player_hp, 0);
    EXPECT_LE(a_.player_hp, a_.player_max_hp);
    EXPECT_GE(a_.enemy_hp, 0);
    EXPECT_LE(a_.enemy_hp, a_.enemy_max_hp);
    for (int ap : {a_.player_ap, a_.enemy_ap}) {
      EXPECT_GE(ap, 0);
      EXPECT_LE(ap, BattleState::AP_MAX);
    }
    // winner_ holds the result seen at the previous call. Once it is set, a later call may neither
    // clear nor change it.
    if (!winner_.empty()) {
      EXPECT_EQ(a_.winner, winner_);
    }
    winner_ = a_.winner;
  }

  // Must stay declared before counted_, which is constructed from it; members are initialised in
  // the order of declaration.
  SeededRng seed_rng_{0};
  CountingRng counted_;
  Grammar grammar_;
  SeededRng player_choice_;
  BattleState a_, b_;
  std::string winner_;
  std::set<std::pair<std::string, int>> acted_this_round_;
};

TEST(BattleSoak, RandomBattlesAgreeAndKeepTheirInvariants) {
  for (int i = 0; i < kBattles && !HasFailure(); ++i) {
    // Adds the battle's number to every failure message. The seed is that number plus one, which
    // is enough to replay a single battle.
    SCOPED_TRACE("battle " + std::to_string(i));
    SoakBattle battle(static_cast<uint64_t>(i) + 1);
    battle.play();
  }
}

}  // namespace
}  // namespace kh
