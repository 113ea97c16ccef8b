#include <gtest/gtest.h>

#include "core/log.hpp"
#include "engine/button.hpp"
#include "engine/color_rect.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

class CountingScreen : public Screen {
 public:
  static inline int made = 0, alive = 0;
  CountingScreen() { ++made; ++alive; }
  ~CountingScreen() override { --alive; }
};

// The renderer SDL chose is named once, as the engine starts, and not again for each frame.
TEST(Screens, TheLogNamesTheRendererOnceAtStart) {
  log::Capture started;
  testing::Harness h;
  h.frame();
  h.frame();
  EXPECT_EQ(started.count("renderer: "), 1);
  EXPECT_TRUE(started.contains("renderer: software"));
}

TEST(Screens, ChangeIsDeferredAndUnknownNamesChangeNothing) {
  testing::Harness h;
  h.tree().register_screen("a", [] { return std::make_unique<CountingScreen>(); });
  h.tree().register_screen("b", [] { return std::make_unique<CountingScreen>(); });
  log::Capture entered;
  h.open("a");
  ASSERT_EQ(h.tree().current_screen_name(), "a");
  Screen* first = h.tree().current_screen();

  EXPECT_TRUE(h.tree().change_scene("b"));
  EXPECT_EQ(h.tree().current_screen(), first);  // not before the end of the frame
  h.frame();
  EXPECT_EQ(h.tree().current_screen_name(), "b");
  EXPECT_EQ(CountingScreen::alive, 1);
  // Each screen entered is one line of the log, so a player's log shows the way they took.
  ASSERT_EQ(entered.lines().size(), 2u);
  EXPECT_EQ(entered.lines()[0].text, "screen: a");
  EXPECT_EQ(entered.lines()[1].text, "screen: b");

  log::Capture capture;
  EXPECT_FALSE(h.tree().change_scene("nowhere"));
  h.frame();
  EXPECT_EQ(h.tree().current_screen_name(), "b");
  EXPECT_EQ(capture.count("nowhere"), 1);
}

}  // namespace
}  // namespace kh
