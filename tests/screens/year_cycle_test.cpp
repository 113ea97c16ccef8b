// Ten years of a new clan played through the screens alone, pressing their real buttons: each
// year the clan home's call to action leads to one recruit, to two members sent to
// cultivate, and to the year's end on the events screen. Until the decade battle can be
// fought on screen, the fixture marks the mountain gate visited and, in the battle year, the
// decade cleared, as the battle screens would.
#include "rules/decade_clock.hpp"
#include "rules/save_record.hpp"
#include "rules/year_turn.hpp"
#include "screens/year_fixture.hpp"

namespace kh::testing::yearly {
namespace {

class YearCycle : public YearScreens {
 protected:
  // The home's call to action, and the screen it led to.
  std::string follow_call_to_action() {
    EXPECT_EQ(screen_name(), kHome);
    press("CallToAction");
    h.frame();
    return screen_name();
  }
  void recruit_one() {
    ASSERT_EQ(follow_call_to_action(), "recruitment");
    press("confirm_button");
    h.frame();
    ASSERT_EQ(screen_name(), "recruitment");  // two points and two candidates left
    press("back_link");
    h.frame();
  }
  void cultivate_twice() {
    ASSERT_EQ(follow_call_to_action(), "action_arrangement");
    for (int i = 0; i < 2; ++i) {
      press("action_card_cultivate");
      press("confirm_button");
      settle();
      press("确认");
      h.frame();
    }
    EXPECT_EQ(screen_name(), kHome);  // the last point spent
  }
  void end_year(int year) {
    ASSERT_EQ(follow_call_to_action(), "annual_events");
    press("进入第 " + std::to_string(year + 1) + " 年");
    h.frame();
    ASSERT_EQ(screen_name(), kHome);
  }
  // What the battle screens would have written by the year's end.
  void skip_the_decade_battle(int year) {
    const int64_t decade = decade_clock::decade_index(year);
    save_record::set_mountain_gate_seen_decade(memory(), decade);
    if (year % 10 == 0) save_record::set_decade_cleared(memory(), decade);
  }
};

TEST_F(YearCycle, TenYearsInARowGrowTheClan) {
  write_save(SaveManager::make_new_save("顾", "plum", member(1, "male", "云", {{"age", 16}})));
  open(kHome);
  for (int year = 1; year <= 10; ++year) {
    SCOPED_TRACE(year);
    skip_the_decade_battle(year);
    recruit_one();
    cultivate_twice();
    end_year(year);
  }

  const Json save = saved();
  EXPECT_EQ(save["world"]["year"], 11);
  EXPECT_EQ(save["world"]["action_points"], 3);
  EXPECT_EQ(save["world"]["settled_year"], 10);
  EXPECT_EQ(save["recruitment"]["year"], 10);
  const Json& members = save["members"];
  ASSERT_EQ(members.size(), 11u);
  EXPECT_EQ(members[0]["age"], 26);  // the founder, ten years older
  for (size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(members[k]["age"], 16 + 11 - static_cast<int>(k)) << k;  // recruited in year k
    EXPECT_EQ(members[k]["action"], "可行动") << k;                    // every cultivation done
  }
  // The log of the last year: its two cultivations, headed by the members' names.
  int cultivations = 0;
  for (const Json& event : YearTurn::hydrated_log(save, "顾").person_events)
    if (event["kind"] == "修炼") {
      ++cultivations;
      EXPECT_FALSE(event["person"].empty());
    }
  EXPECT_EQ(cultivations, 2);
}

}  // namespace
}  // namespace kh::testing::yearly
