// The clan home's state, place rules, decade clock and call to action, over save records.
#include "screens/cultivation_home/home_rules.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kh::cultivation_home {
namespace {

// Builds small save records in code, reads them through _load_from_save and asks the resulting
// HomeState for its clock, glows and call to action. record() gives a plain year, the tests change
// single keys of it, and glowing() turns the lit places into one string to compare. The cases pin
// down an order of precedence: recruiting comes before arranging actions, and the new year is
// offered when neither these nor the mountain gate are due.
Json free_founder() { return {{"person_id", 1}, {"gender", "male"}, {"age", 16}, {"action", "可行动"}}; }
// The person is taken by value, so the caller's record stays as it was. An action object with
// years left marks the member as busy, where the founder's plain text marks him as free.
Json busy(Json person) {
  person["action"] = {{"type", "修炼"}, {"years_left", 1}, {"stat", "力"}};
  return person;
}

// A record in `year` with the given points, markers and pool; one member.
Json record(int year, int points, Json member = free_founder()) {
  // The pool is dated the year before, so its empty candidate list does not count for the current
  // year and recruiting is still open. The seen markers are left out and read as -1.
  return {{"clan", {{"surname", "李"}, {"clan_name", "李氏"}}},
          {"world", {{"year", year}, {"action_points", points}, {"action_points_max", 3}}},
          {"recruitment", {{"year", year - 1}, {"candidates", Json::array()}}},
          {"members", Json::array({member})}};
}
// A reference into the record, so writing through it changes the record itself.
Json& world(Json& r) { return r["world"]; }

// The ids come in the order of LOCATIONS, which the expected strings have to follow.
std::string glowing(const HomeState& s) {
  std::string out;
  for (const Location& location : LOCATIONS)
    if (s.glows(location.id)) out += std::string(out.empty() ? "" : " ") + std::string(location.id);
  return out;
}

TEST(HomeRules, NewGameInYearOne) {
  // The record has a clan name, so the draft surname passed as the second argument goes unused.
  const HomeState s = _load_from_save(record(1, 3), "顾");
  EXPECT_EQ(s.clan_name, "李氏");
  EXPECT_EQ(glowing(s), "backhill gatehouse mountain_gate");
  EXPECT_EQ(s._countdown_text(), "距决战 9 年");
  EXPECT_EQ(s._cta_kind(), CTA_RECRUIT);
  EXPECT_EQ(_cta_caption(s._cta_kind()), "招募族人");
  EXPECT_EQ(_cta_icon_path(s._cta_kind()), "assets/ui/game/cultivation-home-ui/12-icon-recruit-family.png");
  EXPECT_EQ(s.season, "春");
  EXPECT_EQ(_scene_path_for_points(s.action_points), "assets/ui/game/cultivation-home-spring-scene.png");
}

TEST(HomeRules, DecadeClock) {
  struct Row {
    int year;
    int64_t decade, years_to_battle;
    bool battle_year;
    std::string countdown;
  };
  // Year 10 closes decade 0 and year 11 opens decade 1, with 20 - 11 = 9 years left. Year 0 still
  // falls in decade 0, with the full 10 years ahead.
  for (const Row& row : {Row{0, 0, 10, false, "距决战 10 年"}, Row{1, 0, 9, false, "距决战 9 年"},
                         Row{9, 0, 1, false, "距决战 1 年"}, Row{10, 0, 0, true, "决战之年"},
                         Row{11, 1, 9, false, "距决战 9 年"}, Row{20, 1, 0, true, "决战之年"}}) {
    SCOPED_TRACE(row.year);
    const HomeState s = _load_from_save(record(row.year, 3), "");
    EXPECT_EQ(s._decade_index(), row.decade);
    EXPECT_EQ(s._years_to_battle(), row.years_to_battle);
    EXPECT_EQ(s._is_battle_year(), row.battle_year);
    EXPECT_EQ(s._countdown_text(), row.countdown);
  }
}

// What the call to action offers as the year goes on, and which places glow meanwhile.
TEST(HomeRules, CallToActionFollowsWhatIsDue) {
  struct Row {
    const char* what;
    Json record;
    std::string_view kind;
    std::string glows;
  };
  // Works on a copy, so the records below can branch off one another without changing their
  // source.
  auto with = [](Json r, const char* key, int value) {
    world(r)[key] = value;
    return r;
  };
  // The gatehouse marker of this very year ends recruiting, although points are left and the pool
  // is dated year 3.
  Json seen_gatehouse = with(record(4, 2, busy(free_founder())), "gatehouse_seen_year", 4);
  Json pool_empty = record(4, 3);
  // No gatehouse marker is set here: a pool dated this year with nobody in it is enough to end
  // recruiting. One candidate left, as in pool_left, keeps it open.
  pool_empty["recruitment"] = {{"year", 4}, {"candidates", Json::array()}};
  Json pool_left = record(4, 3);
  pool_left["recruitment"] = {{"year", 4}, {"candidates", Json::array({free_founder()})}};
  Json year10 = with(with(record(10, 0), "mountain_gate_seen_decade", 0), "gatehouse_seen_year", 10);
  Json year10_cleared = with(year10, "decade_cleared", 0);
  // Marker 0 belongs to decade 0, while year 11 lies in decade 1, so the mountain gate counts as
  // unseen again.
  Json year11 = with(with(record(11, 0), "mountain_gate_seen_decade", 0), "gatehouse_seen_year", 11);

  // The mountain gate glows while its marker is not of this decade, and in a battle year until the
  // decade is cleared, even when already seen. That is why year10 still lights it and
  // year10_cleared does not.
  const Row rows[] = {
      {"every member busy, gate unseen", seen_gatehouse, CTA_SCOUT, "mountain_gate"},
      {"every member busy, gate seen", with(seen_gatehouse, "mountain_gate_seen_decade", 0), CTA_NEW_YEAR, ""},
      {"the pool of this year is empty", pool_empty, CTA_ARRANGE, "backhill mountain_gate"},
      {"the pool of this year still has someone", pool_left, CTA_RECRUIT, "backhill gatehouse mountain_gate"},
      {"battle year, not cleared, no points", year10, CTA_BATTLE, "mountain_gate"},
      {"battle year after the victory", year10_cleared, CTA_NEW_YEAR, ""},
      {"battle year after the victory, gate unseen", with(year10_cleared, "mountain_gate_seen_decade", -1), CTA_SCOUT,
       "mountain_gate"},
      {"a new decade: the marker of the last one", year11, CTA_SCOUT, "mountain_gate"},
      {"a new decade with points and a free member", with(year11, "action_points", 2), CTA_ARRANGE,
       "backhill mountain_gate"},
      {"battle year, points left: recruiting comes first", with(record(10, 2), "mountain_gate_seen_decade", 0),
       CTA_RECRUIT, "backhill gatehouse mountain_gate"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const HomeState s = _load_from_save(row.record, "");
    EXPECT_EQ(s._cta_kind(), row.kind);
    EXPECT_EQ(glowing(s), row.glows);
  }
  EXPECT_EQ(_load_from_save(year10, "")._countdown_text(), "决战之年");
  EXPECT_FALSE(_load_from_save(year10_cleared, "").countdown_visible());
  EXPECT_EQ(_load_from_save(year10_cleared, "")._countdown_text(), "");
  // year11 has no decade_cleared key, so its decade counts as not cleared and the countdown shows.
  EXPECT_TRUE(_load_from_save(year11, "").countdown_visible());
}

TEST(HomeRules, ZeroPointsIsWinterAndOffersNeitherRecruitingNorActions) {
  // The founder is free and the pool is last year's, so the lack of points is what closes
  // recruiting and arranging. The gate is unseen, which leaves scouting.
  const HomeState s = _load_from_save(record(3, 0), "");
  EXPECT_EQ(s.season, "冬");
  EXPECT_EQ(_scene_path_for_points(0), "assets/ui/game/cultivation-home-winter-scene.png");
  EXPECT_FALSE(s._can_recruit());
  EXPECT_FALSE(s._can_arrange_actions());
  EXPECT_EQ(s._cta_kind(), CTA_SCOUT);
  EXPECT_EQ(_cta_icon_path(CTA_NEW_YEAR), "");
}

// Points an edited save holds beyond 0..3 take the nearest season and its landscape.
TEST(HomeRules, SeasonAndLandscapeOfThePointsPastBothEnds) {
  struct Row {
    int64_t points;
    const char* season;
    const char* scene;
  };
  // The two int64_t extremes check that the points are held to the range without overflowing on
  // the way.
  for (const Row& row : {Row{INT64_MIN, "冬", "winter"}, Row{-4, "冬", "winter"}, Row{-1, "冬", "winter"},
                         Row{0, "冬", "winter"}, Row{1, "秋", "autumn"}, Row{2, "夏", "summer"}, Row{3, "春", "spring"},
                         Row{4, "春", "spring"}, Row{7, "春", "spring"}, Row{INT64_MAX, "春", "spring"}}) {
    SCOPED_TRACE(row.points);
    EXPECT_EQ(_season_for_points(row.points), row.season);
    EXPECT_EQ(_scene_path_for_points(row.points), "assets/ui/game/cultivation-home-" + std::string(row.scene) + "-scene.png");
  }
}

TEST(HomeRules, WhoIsFreeToAct) {
  Json idle_record = free_founder();
  idle_record["action"] = {{"type", "idle"}};
  Json no_action = free_founder();
  no_action.erase("action");
  Json idle_text = free_founder();
  idle_text["action"] = "idle";
  Json old = free_founder();
  old["age"] = 80;
  Json dead = free_founder();
  dead["deceased"] = true;
  Json died = free_founder();
  died["action"] = "寿终";
  // Free means the plain text 可行动, an action object of type idle, or no action at all. The bare
  // text "idle" does not count.
  for (const Json& free : {free_founder(), idle_record, no_action}) EXPECT_TRUE(_member_can_act(free)) << free;
  for (const Json& not_free : {busy(free_founder()), idle_text, old, dead, died})
    EXPECT_FALSE(_member_can_act(not_free)) << not_free;

  // With points left and the gatehouse opened, a clan of only such members skips `arrange`.
  Json r = record(2, 2, old);
  // The number and the text are no member records and have to be passed over without an error.
  // Recruiting is closed by the marker below and 2 points remain, so the result hangs on nobody
  // being free.
  r["members"] = Json::array({old, dead, busy(free_founder()), 42, "text"});
  world(r)["gatehouse_seen_year"] = 2;
  EXPECT_EQ(_load_from_save(r, "")._cta_kind(), CTA_SCOUT);
}

TEST(HomeRules, EmptyRecordAndMissingKeysGiveTheDefaults) {
  const HomeState none = _load_from_save(Json::object(), "林");
  EXPECT_EQ(none.clan_name, "林氏");
  EXPECT_EQ(none.year, 1);
  EXPECT_EQ(none.action_points, 3);
  EXPECT_EQ(none.action_points_max, 3);
  EXPECT_EQ(none.season, "春");
  EXPECT_EQ(none._cta_kind(), CTA_RECRUIT);
  // With neither a record nor a draft surname, the clan is 顾氏.
  EXPECT_EQ(_load_from_save(Json::object(), "").clan_name, "顾氏");

  Json r = record(5, 3);
  r["clan"] = {{"surname", "李"}};
  // A missing clan_name gives the default even though a surname is there; a clan_name that is
  // present but empty is built from the surname instead.
  EXPECT_EQ(_load_from_save(r, "").clan_name, "顾氏");
  r["clan"]["clan_name"] = "";
  EXPECT_EQ(_load_from_save(r, "").clan_name, "李氏");
  r.erase("world");
  const HomeState bare = _load_from_save(r, "");
  EXPECT_EQ(bare.year, 1);
  EXPECT_EQ(bare.gatehouse_seen_year, -1);
  EXPECT_EQ(bare.mountain_gate_seen_decade, -1);
  EXPECT_EQ(bare.decade_cleared, -1);
  // Years beyond any game stay finite through the clock.
  r["world"] = {{"year", -9.3e18}};
  // -9.3e18 lies below the smallest int64_t, about -9.22e18, so the year has to be held to the
  // range before it is converted, and the subtraction in the clock must not overflow.
  EXPECT_GT(_load_from_save(r, "")._years_to_battle(), 0);
}

}  // namespace
}  // namespace kh::cultivation_home
