// A year edited in the save file to the largest whole number: every screen reads it through
// the record's one year reader, so all of them name the same clamped year.
#include <limits>

#include "rules/save_record.hpp"
#include "screens/year_fixture.hpp"

namespace kh::testing::yearly {
namespace {

using EditedYear = YearScreens;

TEST_F(EditedYear, EveryScreenShowsTheOneClampedYear) {
  Json record = clan_at(1, {member(1, "male", "云")});
  record["world"]["year"] = std::numeric_limits<int64_t>::max();
  write_save(record);
  const std::string year = std::to_string(save_record::NUMBER_LIMIT);

  open("main_menu");
  EXPECT_EQ(named("progress_year_label")->displayed_text(), year);
  const std::pair<const char*, std::string> screens[] = {
      {"recruitment", "第 " + year + " 年"},
      {"action_arrangement", "第 " + year + " 年"},
      {"annual_events", "第 " + year + " 年 · 年终"},
  };
  for (const auto& [screen, text] : screens) {
    memory() = Json::object();  // each screen reads the file afresh
    open(screen);
    EXPECT_TRUE(shows(text)) << screen;
  }
}

}  // namespace
}  // namespace kh::testing::yearly
