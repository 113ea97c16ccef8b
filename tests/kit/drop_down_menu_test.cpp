// The sort buttons' drop-down menu: options under the button, a pick closes it before the host
// hears of it, the scrim closes it without a pick once its guard has run, and a closed menu
// lets every press through.
#include <gtest/gtest.h>

#include <vector>

#include "engine/button.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

class DropDownMenus : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    behind = h.root().add<Button>();
    behind->set_rect({0, 0, 1080, 1920});
    behind->pressed.connect([this] { ++presses_behind; });
    menu = h.root().add<DropDownMenu>();
    menu->set_rect({0, 0, 1080, 1920});
  }
  std::vector<Button*> options() const {
    std::vector<Button*> out;
    for (const auto& child : menu->children())
      if (auto* option = dynamic_cast<Button*>(child.get()); option != nullptr && option->name() == "sort_option")
        if (option->visible()) out.push_back(option);
    return out;
  }
  Button* behind = nullptr;
  DropDownMenu* menu = nullptr;
  int presses_behind = 0;
  std::vector<int> picks;
};

TEST_F(DropDownMenus, APickClosesTheMenuThenReachesTheHost) {
  menu->open({100, 300}, 240, {"高→低", "低→高"}, [this](int i) {
    EXPECT_FALSE(menu->is_open());  // the host may open another menu from here
    picks.push_back(i);
  }, {.font = Font(), .option_h = 56});
  ASSERT_EQ(options().size(), 2u);
  EXPECT_EQ(options()[1]->rect(), (Rect{100, 356, 240, 56}));
  EXPECT_EQ(options()[1]->text(), "低→高");
  h.press(*options()[1]);
  EXPECT_EQ(picks, std::vector<int>{1});
  EXPECT_FALSE(menu->is_open());
  h.frame();
  EXPECT_TRUE(options().empty());
  h.press_at({540, 1500});
  EXPECT_EQ(presses_behind, 1);  // a closed menu lets presses through
}

TEST_F(DropDownMenus, TheScrimClosesWithoutAPickOnceItsGuardHasRun) {
  menu->open({100, 300}, 240, {"力", "技", "体", "心"}, [this](int i) { picks.push_back(i); }, {});
  h.press_at({540, 1500});
  EXPECT_TRUE(menu->is_open());  // within the guard: the opening tap cannot close it
  h.advance(DimScrim::TAP_GUARD_MS + 50);
  h.press_at({540, 1500});
  EXPECT_FALSE(menu->is_open());
  EXPECT_TRUE(picks.empty());
  EXPECT_EQ(presses_behind, 0);  // the scrim took both presses
}

TEST_F(DropDownMenus, OpeningAgainShowsOnlyTheNewOptions) {
  menu->open({0, 0}, 100, {"a", "b"}, [](int) {}, {});
  menu->open({0, 0}, 100, {"c"}, [](int) {}, {});
  ASSERT_EQ(options().size(), 1u);
  EXPECT_EQ(options()[0]->text(), "c");
}

}  // namespace
}  // namespace kh
