// Renewing rebuilt content: the old children stop showing and taking presses at once and go at
// the end of the frame (a handler among them outlives its own press); outside the tree they go
// at once, so nothing piles up.
#include <gtest/gtest.h>

#include "engine/button.hpp"
#include "kit/renew_content.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

TEST(RenewContent, TheOldContentHidesAtOnceAndGoesAtTheFrameEnd) {
  testing::Harness h;
  auto* panel = h.root().add<Control>();
  panel->set_rect({0, 0, 400, 400});
  Control* content = nullptr;
  Button* old_button = renew_content(*panel, content, Rect{20, 20, 360, 360}).add<Button>();
  EXPECT_EQ(content->rect(), (Rect{20, 20, 360, 360}));
  Weak<Button> old = old_button;

  Control& again = renew_content(*panel, content);
  EXPECT_EQ(&again, content);  // the same container
  EXPECT_FALSE(old_button->visible());
  again.add<Control>("fresh");
  EXPECT_NE(old.get(), nullptr);
  h.frame();
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(content->children().size(), 1u);

  Control outside;
  outside.add<Control>();
  discard_children(outside);
  EXPECT_TRUE(outside.children().empty());
}

}  // namespace
}  // namespace kh
