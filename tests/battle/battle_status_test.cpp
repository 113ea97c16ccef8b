// Statuses: refresh and stacking, timing, damage over time, dispels and pressure passives.
#include <gtest/gtest.h>

#include "battle_fixtures.hpp"
#include "core/rng.hpp"

namespace kh {
namespace {

using namespace battle_test;

// A skill that puts one status on the foe's side (or its own) without a roll.
Json status_skill(const std::string& id, Json keys) {
  return skill(id, Json::array({apply_status(std::move(keys))}), {{"hit_type", "none"}});
}

// Gathers one key from every entry, in list order, so that a single comparison checks the values,
// their order and the number of entries. The key must be present in each entry, since operator[]
// on a const object cannot add a missing one.
Json column(const Json& statuses, const char* key) {
  Json values = Json::array();
  for (const Json& s : statuses) values.push_back(s[key]);
  return values;
}

// Casting the same skill again from the same fighter renews the entry where it stands: it keeps
// its place in the list but gets a new serial and its full duration. The same skill cast by
// another fighter makes an entry of its own at the end.
TEST(BattleStatuses, SameSourceRefreshesInPlaceOthersStack) {
  Json curse = status_skill("curse", {{"status_id", "curse"}, {"duration_rounds", 3}});
  Json other = status_skill("other", {{"status_id", "other"}, {"duration_rounds", 3}});
  BattleState b;
  b.configure(Json::array({fighter("a", {curse}), fighter("b", {curse}), fighter("c", {other})}),
              Json::array({fighter("foe")}));
  b.use_player_skill(0, 0);
  b.use_player_skill(2, 0);
  // A whole round has to pass so that both entries drop from 3 to 2. Otherwise a refresh to 3
  // could not be told from an entry left alone.
  b.end_player_round();
  b.begin_round();
  EXPECT_EQ(column(b.enemy_statuses, "duration"), Json::array({2, 2}));
  b.use_player_skill(0, 0);
  b.use_player_skill(1, 0);
  EXPECT_EQ(column(b.enemy_statuses, "source_fighter_id"), Json::array({"a", "c", "b"}));
  // The first two casts took serials 1 and 2. The refresh by a takes 3 and the new entry of b
  // takes 4, so list order and serial order no longer agree.
  EXPECT_EQ(column(b.enemy_statuses, "serial"), Json::array({3, 2, 4}));
  EXPECT_EQ(column(b.enemy_statuses, "duration"), Json::array({3, 2, 3}));
  EXPECT_EQ(b.enemy_statuses[0]["instance_key"], "enemy|player|a|curse|curse");
}

TEST(BattleStatuses, MadeWithTheirDefaults) {
  BattleState b;
  // The effect gives no name, id or duration. The skill's name is null, so the status shows its
  // display_name, and the skill's id serves as status_id. The amount is 0.5 × the 体 of 30 = 15.
  Json bare = skill("bare", Json::array({{{"type", "apply_status"}, {"coefficient", 0.5}}}),
                    {{"hit_type", "none"}, {"name", nullptr}, {"display_name", "无名"}});
  b.configure(Json::array({fighter("a", {bare}, stats(0, 0, 30, 0))}), Json::array({fighter("foe")}));
  EXPECT_EQ(b.use_player_skill(0, 0)["applied_statuses"], Json::array({"无名"}));
  // The whole object is compared, so adding a key to a status or dropping one fails here even when
  // the other values stay the same.
  EXPECT_EQ(b.enemy_statuses[0], (Json{{"status_id", "bare"},
                                       {"instance_key", "enemy|player|a|bare|bare"},
                                       {"serial", 1},
                                       {"name", "无名"},
                                       {"kind", "debuff"},
                                       {"type", "attribute"},
                                       {"attribute", ""},
                                       {"amount", 15.0},
                                       {"duration", 1},
                                       {"dispellable", true},
                                       {"source_side", "player"},
                                       {"source_skill_id", "bare"},
                                       {"source_fighter_id", "a"},
                                       {"source_name", "a"},
                                       {"trigger", ""},
                                       {"percent", 0.0}}));
}

// On either side a status of n rounds is still there after n - 1 calls of end_player_round. A
// duration of 0 behaves like 1: the status is held right after the use and leaves at the first
// end.
TEST(BattleStatuses, LastForTheirRoundsOfTheHolder) {
  struct Case {
    std::string scope;
    int duration;
    int rounds_survived;  // how many ends of a round it is still there after
  };
  const Case cases[] = {
      {"enemy_team", 1, 0}, {"enemy_team", 2, 1}, {"enemy_team", 0, 0},
      {"owner_team", 1, 0}, {"owner_team", 2, 1}, {"owner_team", 3, 2},
  };
  for (const Case& c : cases) {
    BattleState b;
    Json s = status_skill("s", {{"scope", c.scope}, {"duration_rounds", c.duration}});
    b.configure(Json::array({fighter("a", {s})}), Json::array({fighter("foe")}));
    b.use_player_skill(0, 0);
    // A reference to the battle's own list, not a copy: the loop below has to see entries leave as
    // the rounds go by.
    const Json& held = c.scope == "owner_team" ? b.player_statuses : b.enemy_statuses;
    EXPECT_EQ(held.size(), 1u);
    int survived = 0;
    // Four rounds are more than any case should survive, so a status that never ends gives 4 and a
    // failed comparison instead of an endless loop.
    for (int round = 0; round < 4; ++round) {
      b.end_player_round();
      if (held.empty()) break;
      ++survived;
      b.begin_round();
    }
    EXPECT_EQ(survived, c.rounds_survived) << c.scope << " " << c.duration;
  }
}

// The foe strikes inside end_player_round, after the player's statuses have lost their round. The
// wall of 500 is far larger than the strike of 20, so the pool shows only whether it was still
// standing: 80 without it, 100 with it.
TEST(BattleStatuses, OwnShieldOfOneRoundIsGoneBeforeTheEnemyActs) {
  Json strike = skill("strike", Json::array({true_damage(20)}));
  for (int duration : {1, 2}) {
    BattleState b;
    b.configure(Json::array({fighter("a", {status_skill("wall", {{"scope", "owner_team"},
                                                                 {"status_type", "shield"},
                                                                 {"amount", 500},
                                                                 {"duration_rounds", duration}})})}),
                Json::array({fighter("foe", {strike})}));
    b.use_player_skill(0, 0);
    b.end_player_round();
    EXPECT_EQ(b.player_hp, duration == 1 ? 80 : 100) << duration;
  }
}

// Each tick takes its percentage of what the tick before it left: 10 of 100, then 9 of 90, which
// leaves 81. The last status has no percent and still takes the minimum of 1, so the pool ends at
// 80.
TEST(BattleStatuses, DamageOverTimeTicksOnThePoolAsItStands) {
  auto venom = [](const std::string& id, Json percent) {
    Json keys{{"status_id", id},
              {"name", id},
              {"trigger", "target_turn_start"},
              {"status_type", "dot"},
              {"duration_rounds", 2}};
    // A null percent leaves the key out altogether, so that the default is tested and not an
    // explicit null.
    if (!percent.is_null()) keys["percent"] = percent;
    return apply_status(keys);
  };
  BattleState b;
  Json two = skill("two", Json::array({venom("first", 0.1), venom("second", 0.1), venom("weak", nullptr)}),
                   {{"hit_type", "none"}});
  b.configure(Json::array({fighter("a", {two})}), Json::array({fighter("foe")}));
  b.use_player_skill(0, 0);
  Json results = b.end_player_round();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(column(results, "damage"), Json::array({10, 9, 1}));
  EXPECT_EQ(column(results, "skill"), Json::array({"first", "second", "weak"}));
  EXPECT_EQ(b.enemy_hp, 80);
}

TEST(BattleStatuses, DamageOverTimeAndAttachmentsTakeTheirCeilingWithATolerance) {
  // 100 × 0.07 is 7.000000000000001 in doubles: both strike for 7, not 8.
  Json both = skill("both", Json::array({
      apply_status({{"status_id", "venom"}, {"trigger", "target_turn_start"}, {"percent", 0.07}}),
      apply_status({{"scope", "owner_team"}, {"status_id", "mark"}, {"trigger", "on_direct_hit"}, {"percent", 0.07},
                    {"duration_rounds", 3}}),
  }), {{"hit_type", "none"}});
  BattleState b;
  b.configure(Json::array({fighter("a", {both}), fighter("b", {skill("tap", Json::array({true_damage(0)}))})}),
              Json::array({fighter("foe", {}, stats(0, 0, 25.25, 0))}));
  b.use_player_skill(0, 0);
  b.enemy_hp = 100;
  EXPECT_EQ(b.end_player_round()[0]["damage"], 7);
  // The mark has to outlast this change of round, hence its 3 rounds. It was put on by a but fires
  // on the hit of b, because it belongs to the side and not to one fighter.
  b.begin_round();
  b.enemy_hp = 101;  // the tap takes 1, then the mark strikes 100 × 0.07
  Json tap = b.use_player_skill(1, 0);
  EXPECT_EQ(tap["attachments"][0]["damage"], 7);
}

// A tick goes through the same steps as a hit: the shield absorbs part of it, and a passive
// reflecting magic damage answers it. The reflection starts from the 20 before the shield, not
// from the 15 that reach the pool.
TEST(BattleStatuses, DamageOverTimeMeetsTheHoldersShieldsAndReflection) {
  Json both =
      skill("both",
            Json::array({
                apply_status({{"status_id", "venom"}, {"trigger", "target_turn_start"}, {"percent", 0.2}}),
                apply_status({{"status_id", "wall"}, {"status_type", "shield"}, {"amount", 5}}),
            }),
            {{"hit_type", "none"}});
  // 0.04 for each point of the foe's 体 of 25 makes a factor of 1, so the full amount is reflected.
  Json thorns = passive("thorns", Json::array({{{"type", "passive_reflect"},
                                                {"incoming_damage_type", "magic"},
                                                {"coefficient_per_body", 0.04}}}));
  BattleState b;
  b.configure(Json::array({fighter("a", {both})}), Json::array({fighter("foe", {thorns})}));
  b.use_player_skill(0, 0);
  Json tick = b.end_player_round()[0];
  EXPECT_EQ(tick["damage"], 15);  // 20, of which the shield takes 5
  EXPECT_EQ(b.enemy_hp, 85);
  ASSERT_EQ(tick["reflections"].size(), 1u);
  EXPECT_EQ(tick["reflections"][0]["source_skill_id"], "thorns");
  EXPECT_EQ(b.player_hp, 100 - 19);  // ceil(20 × 1) against the physical resistance of 6
}

// Each removal draws an index among the candidates still left, so the range shrinks by one every
// time. With b1, b2 and b3, index 1 of 0..2 takes b2, index 0 of 0..1 takes b1, and index 0 of
// 0..0 takes b3.
TEST(BattleStatuses, DispelsPickAtRandomAmongTheirCandidates) {
  auto buff = [](const std::string& id, Json extra = Json::object()) {
    return apply_status(
        with(Json{{"status_id", id}, {"name", id}, {"kind", "buff"}, {"duration_rounds", 5}}, extra));
  };
  struct Case {
    const char* label;
    Json statuses;
    Json dispel_keys;
    // The whole numbers the generator hands out, in order; each is an index into the candidates
    // left at that moment.
    std::vector<int64_t> picks;
    Json removed;
    // The lowest and highest value asked for at each draw, both included. They show how many
    // candidates there were, which the removed names alone do not.
    std::vector<std::pair<int64_t, int64_t>> bounds;
  };
  // With count 2 and one candidate there is one draw, not two. In the locked case the bounds 0..0
  // show that the locked buff and the debuff are left out before the draw. A count of 0 draws
  // nothing.
  const Case cases[] = {
      {"count 2 against one", Json::array({buff("b1")}), {{"count", 2}}, {0}, Json::array({"b1"}), {{0, 0}}},
      {"nothing to remove", Json::array(), Json::object(), {}, Json::array(), {}},
      {"all of three",
       Json::array({buff("b1"), buff("b2"), buff("b3")}),
       {{"all", true}},
       {1, 0, 0},
       Json::array({"b2", "b1", "b3"}),
       {{0, 2}, {0, 1}, {0, 0}}},
      {"locked and other kinds stay",
       Json::array(
           {buff("locked", {{"dispellable", false}}), buff("curse", {{"kind", "debuff"}}), buff("b1")}),
       Json::object(),
       {0},
       Json::array({"b1"}),
       {{0, 0}}},
      {"count 0", Json::array({buff("b1")}), {{"count", 0}}, {}, Json::array(), {}},
  };
  for (const Case& c : cases) {
    // No real draws are scripted, as both skills have hit_type none. The generator is declared
    // before the battle, which holds a pointer to it, so it is destroyed after it.
    ScriptedRng rng({}, c.picks);
    BattleState b;
    b.draw_from(&rng);
    Json setup = skill("setup", c.statuses, {{"hit_type", "none"}});
    Json dispel = skill("dispel", Json::array({with(Json{{"type", "remove_statuses"}}, c.dispel_keys)}),
                        {{"hit_type", "none"}});
    b.configure(Json::array({fighter("a", {setup}), fighter("b", {dispel})}), Json::array({fighter("foe")}));
    b.use_player_skill(0, 0);
    EXPECT_EQ(b.use_player_skill(1, 0)["removed_statuses"], c.removed) << c.label;
    EXPECT_EQ(rng.whole_bounds(), c.bounds) << c.label;
    EXPECT_EQ(b.enemy_statuses.size(), c.statuses.size() - c.removed.size()) << c.label;
  }
}

// Serials come from one counter for both sides: in each round the player's passive takes the odd
// number and the foe's the even one, so the foe's is 2 × round.
TEST(BattleStatuses, PressurePassivesStrikeAtTheOtherSidesTurnStart) {
  auto press = [](const std::string& id) {
    return passive(id, Json::array({{{"type", "passive_turn_start_debuff"},
                                     {"status_id", "weight"},
                                     {"name", "重压"},
                                     {"attribute", "dodge"},
                                     {"amount", -5},
                                     {"duration_rounds", 1}}}));
  };
  BattleState b;
  b.configure(Json::array({fighter("a", {press("mine")})}), Json::array({fighter("foe", {press("theirs")})}));
  // Configuring the battle opens the first player turn without a strike; the foe's passive first
  // acts at the next begin_round.
  EXPECT_EQ(b.drain_system_results(), Json::array());
  for (int round = 1; round <= 3; ++round) {
    Json results = b.end_player_round();
    ASSERT_EQ(results.size(), 1u);
    const Json& r = results[0];
    EXPECT_EQ(r["system_type"], "pressure");
    EXPECT_EQ(r["side"], "player");
    EXPECT_EQ(r["status_target_side"], "enemy");
    EXPECT_EQ(r["skill"], "mine");
    EXPECT_EQ(r["applied_statuses"], Json::array({"重压"}));
    EXPECT_EQ(r["damage"], 0);
    EXPECT_EQ(r["status"]["duration"], 1);
    EXPECT_TRUE(b.enemy_statuses.empty());  // made at the turn start, gone at its end
    b.begin_round();
    Json mine = b.drain_system_results();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["side"], "enemy");
    EXPECT_EQ(mine[0]["status"]["serial"], 2 * round);
    // One entry and not several: the status of the round before ended with the player's turn,
    // before this one was made.
    EXPECT_EQ(b.player_statuses.size(), 1u);
    // Draining empties the queue, so a second call gives nothing until another strike is made.
    EXPECT_EQ(b.drain_system_results(), Json::array());
  }
}

}  // namespace
}  // namespace kh
