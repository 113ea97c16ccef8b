// Ten years of a new clan played through the screens alone, pressing their real buttons: each
// year one recruit, two members sent to cultivate, and the year ended on the events screen.
// The clan home is not built yet, so each visit opens its screen by name where the home's
// place or call to action would lead; the decade's battle is skipped by marking the decade
// cleared, as the battle screen would.
#include "rules/enemy_decade.hpp"
#include "rules/year_turn.hpp"
#include "screens/year_fixture.hpp"

namespace kh::testing::yearly {
namespace {

class YearCycle : public YearScreens {
 protected:
  void recruit_one() {
    open("recruitment");
    press("confirm_button");
    h.frame();
    ASSERT_EQ(screen(), "recruitment");  // two points and two candidates left
    press("back_link");
    h.frame();
  }
  void cultivate_twice() {
    open("action_arrangement");
    for (int i = 0; i < 2; ++i) {
      press("action_card_cultivate");
      press("confirm_button");
      settle();
      press("确认");
      h.frame();
    }
    EXPECT_EQ(screen(), kHome);  // the last point spent
  }
  void end_year(int year) {
    if (year % 10 == 0) memory()["world"]["decade_cleared"] = EnemyDecade::decade_index(year);
    open("annual_events");
    press("进入第 " + std::to_string(year + 1) + " 年");
    h.frame();
    ASSERT_EQ(screen(), kHome);
  }
};

TEST_F(YearCycle, TenYearsInARowGrowTheClan) {
  write_save(SaveManager::make_new_save("顾", "plum", member(1, "male", "云", {{"age", 16}})));
  for (int year = 1; year <= 10; ++year) {
    SCOPED_TRACE(year);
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
