#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace kh {
namespace {

// A gui_input handler can take an event like on_input does, so behaviour can be added to a
// plain control: the parent then sees nothing.
TEST(AcceptEvent, AHandlerThatAcceptsStopsTheEventAtItsControl) {
  for (bool accept : {false, true}) {
    testing::Harness h;
    std::vector<std::string> seen;
    auto* parent = h.root().add<Control>("parent");
    parent->set_rect({0, 0, 400, 400});
    parent->gui_input.connect([&](const InputEvent& e) {
      if (e.type == InputType::PointerDown) seen.push_back("parent");
    });
    auto* child = parent->add<Control>("child");
    child->set_rect({0, 0, 200, 200});
    child->set_mouse_filter(MouseFilter::Pass);
    child->gui_input.connect([&, accept](const InputEvent& e) {
      if (e.type != InputType::PointerDown) return;
      seen.push_back("child");
      if (accept) child->accept_event();
    });
    h.press_at({100, 100});
    const std::vector<std::string> expected = accept ? std::vector<std::string>{"child"}
                                                     : std::vector<std::string>{"child", "parent"};
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
}  // namespace kh
