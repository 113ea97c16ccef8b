// The action screen's placement with and without tune files. The resource folder is the
// build's, seen through links, with a tune folder of the test's own.
#include "screens/action_arrangement/action_fixture.hpp"

namespace kh::testing {
namespace {

class ActionLayoutTuneTest : public ActionScreenTest {
 protected:
  // The folder is switched in the constructor, before a test body runs, so tune() writes into the
  // test's own folder. Each test writes its files before open(), and the screen is then built with
  // them.
  ActionLayoutTuneTest() { use_tune_folder(); }
  void tune(const std::string& file, const Json& value) { write_tune(file, dump_file(value)); }
  Rect design_rect(std::string_view name) { return named(name)->rect(); }
};

TEST_F(ActionLayoutTuneTest, DefaultsWithoutTuneFiles) {
  open(clan({member(1, "male", "甲")}));
  EXPECT_EQ(design_rect("confirm_button"), (Rect{160, 1568, 758, 226}));
  EXPECT_EQ(design_rect("year_bar").h, 80);
  EXPECT_EQ(design_rect("portrait"), (Rect{20, 10, 316, 316}));
}

TEST_F(ActionLayoutTuneTest, TuneFilesMoveAndSizeTheirElements) {
  // The odd values come out one lower: 501, 141 and 1501 become 500, 140 and 1500. The file gives
  // no x; 290 is (1080 - 500) / 2, which centres the button.
  tune("recruit-confirm-tune.json", {{"w", 501}, {"h", 141}, {"y", 1501}});
  // The width of 10 does not narrow the bar, which is expected at 1000. The one font size reaches
  // both the year and the action label.
  tune("year-plaque-tune.json", {{"height", 100}, {"font_size", 44}, {"width", 10}});
  tune("action-person-col-tune.json", {{"portrait_x", 41}, {"mid_x", 400}});
  tune("action-card-art-tune.json", {{"art_y", 10}, {"art_w", 200}, {"art_h", 100}});
  open(clan({member(1, "male", "甲")}));
  EXPECT_EQ(design_rect("confirm_button"), (Rect{290, 1500, 500, 140}));
  EXPECT_EQ(design_rect("year_bar"), (Rect{40, 200, 1000, 100}));
  auto* year = dynamic_cast<Label*>(h.find_shown_text("第 7 年"));
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->font_size(), 44);
  EXPECT_EQ(dynamic_cast<Label*>(h.find_shown_text("行动 3"))->font_size(), 44);
  EXPECT_EQ(design_rect("portrait").x, 40);
  EXPECT_EQ(h.find_shown_text("查看详情")->rect().x, 400);
  const Control* art = named("action_card_cultivate")->find_as<Control>("card_art", false);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->rect(), (Rect{60, 10, 200, 100}));
}

}  // namespace
}  // namespace kh::testing
