/*
 * Drives the control tree with simulated pointer, touch and key events and checks who receives
 * them. Pointer events go to the topmost control under the point and may pass on to its parent;
 * keys go to the focused control, then to the screen, and keys nobody takes can move the focus.
 * Probe controls write presses into one log shared by the scene, so a test can compare both who
 * was reached and in what order. Hover changes are kept per probe, and a key-taking and a plain
 * screen give the two outcomes for keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// Records every pointer event it is given; optionally takes them.
class Probe : public Control {
 public:
  // The log is held by reference so that several probes write into one sequence; their order in it
  // is the order of delivery.
  Probe(std::string name, std::vector<std::string>& log, MouseFilter filter, bool takes = false)
      : Control(std::move(name)), log_(log), takes_(takes) {
    set_mouse_filter(filter);
  }
  std::vector<std::string> hovers;

 protected:
  // Just the press is logged, which keeps the release of the same click out of the expected lists.
  // The return value says whether the event was taken and therefore decides if a Pass control's
  // parent sees it.
  bool on_input(const InputEvent& e) override {
    if (e.type == InputType::PointerDown) log_.push_back(name());
    return takes_;
  }
  void on_hover_changed(bool on) override { hovers.push_back(on ? "in" : "out"); }

 private:
  std::vector<std::string>& log_;
  bool takes_;
};

// One harness with its log. Rectangles given to add() are in the parent's coordinates, and the
// returned pointer is not owned by the caller.
struct Scene {
  testing::Harness h;
  std::vector<std::string> log;
  Probe* add(Control& parent, const char* name, Rect r, MouseFilter f, bool takes = false) {
    auto* p = parent.add<Probe>(name, log, f, takes);
    p->set_rect(r);
    return p;
  }
};

TEST(Input, FiltersDecideWhoSeesAPress) {
  struct Case {
    MouseFilter child;
    bool child_takes;
    std::vector<std::string> expected;
  };
  // Stop ends the delivery even when the control does not take the press; Pass hands on what was
  // not taken; Ignore makes the control itself invisible to the pointer. The control "under" is
  // never expected, because the parent is Stop.
  const Case cases[] = {
      {MouseFilter::Stop, false, {"child"}},
      {MouseFilter::Pass, false, {"child", "parent"}},
      {MouseFilter::Pass, true, {"child"}},  // taken: goes no further
      {MouseFilter::Ignore, false, {"parent"}},
  };
  for (const Case& c : cases) {
    Scene s;
    s.add(s.h.root(), "under", {0, 0, 1080, 1920}, MouseFilter::Stop);
    auto* parent = s.add(s.h.root(), "parent", {100, 100, 400, 400}, MouseFilter::Stop);
    s.add(*parent, "child", {0, 0, 200, 200}, c.child, c.child_takes);
    // The child covers 100 to 300 in root coordinates, so this point lies over the child, the
    // parent and "under" alike.
    s.h.press_at({150, 150});
    EXPECT_EQ(s.log, c.expected);
  }
}

TEST(Input, IgnoredParentLetsItsChildrenBeHitAndPressesFallThrough) {
  Scene s;
  s.add(s.h.root(), "under", {0, 0, 1080, 1920}, MouseFilter::Stop);
  auto* layer = s.add(s.h.root(), "layer", {0, 0, 1080, 1920}, MouseFilter::Ignore);
  s.add(*layer, "card", {200, 200, 100, 100}, MouseFilter::Stop);
  s.h.press_at({250, 250});
  // Here the point is over the layer but not over its card. The layer ignores the pointer, so the
  // sibling beneath gets the press.
  s.h.press_at({600, 600});
  EXPECT_EQ(s.log, (std::vector<std::string>{"card", "under"}));
}

TEST(Input, TopmostInDrawingOrderWinsAndHiddenOrClippedOutMiss) {
  Scene s;
  auto* low = s.add(s.h.root(), "low", {0, 0, 500, 500}, MouseFilter::Stop);
  auto* high = s.add(s.h.root(), "high", {0, 0, 500, 500}, MouseFilter::Stop);
  // Both fill the same rectangle at the same z-index, so the one added later is drawn on top and
  // is hit.
  EXPECT_EQ(s.h.tree().hit_test({10, 10}), high);
  low->set_z_index(40);
  EXPECT_EQ(s.h.tree().hit_test({10, 10}), low);
  low->hide();
  EXPECT_EQ(s.h.tree().hit_test({10, 10}), high);
  high->set_clip_children(true);
  auto* outside = s.add(*high, "outside", {600, 0, 100, 100}, MouseFilter::Stop);
  // The child starts at x = 600, beyond its parent's width of 500. With clipping on it cannot be
  // seen there and so cannot be hit; turning clipping off brings it back.
  EXPECT_EQ(s.h.tree().hit_test({650, 50}), nullptr);
  high->set_clip_children(false);
  EXPECT_EQ(s.h.tree().hit_test({650, 50}), outside);
}

TEST(Input, HitTestFollowsScaleAndRotation) {
  Scene s;
  auto* canvas = s.add(s.h.root(), "canvas", {540, 0, 1080, 1920}, MouseFilter::Ignore);
  canvas->set_scale({0.5, 0.5});
  auto* box = s.add(*canvas, "box", {100, 100, 200, 40}, MouseFilter::Stop);
  // At half scale the box covers x 590 to 690 and y 50 to 70 on the root, so (600, 60) is inside
  // and (700, 60) is not.
  EXPECT_EQ(s.h.tree().hit_test({540 + 60, 60}), box);
  EXPECT_EQ(s.h.tree().hit_test({540 + 160, 60}), nullptr);  // past its right edge once scaled
  box->set_pivot({100, 20});
  box->set_rotation_degrees(90);  // now 40 wide and 200 tall about its centre
  // The box turns about (640, 60). Halved by the canvas it now covers x 630 to 650 and y 10 to
  // 110, which takes in (640, 105) and leaves out (600, 60), a point it covered before.
  EXPECT_EQ(s.h.tree().hit_test({540 + 100, 60 + 45}), box);
  EXPECT_EQ(s.h.tree().hit_test({540 + 60, 60}), nullptr);
}

TEST(Input, PressCapturesThePointerUntilRelease) {
  Scene s;
  auto* a = s.add(s.h.root(), "a", {0, 0, 200, 200}, MouseFilter::Stop);
  auto* b = s.add(s.h.root(), "b", {300, 0, 200, 200}, MouseFilter::Stop);
  std::vector<std::string> seen;
  a->gui_input.connect([&](const InputEvent& e) {
    if (e.type != InputType::PointerDown) seen.push_back(e.type == InputType::PointerUp ? "up" : "move");
  });
  s.h.pointer_down({100, 100});
  s.h.pointer_move({400, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"move"}));  // a keeps the pointer while held
  EXPECT_TRUE(b->hovers.empty());                       // hover waits for the release
  // The release still goes to a, although the pointer is over b. After it the hover is worked out
  // anew, so a gets its "out" and b its "in".
  s.h.pointer_up({400, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"move", "up"}));
  EXPECT_EQ(a->hovers, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(b->hovers, (std::vector<std::string>{"in"}));
}

TEST(Input, HoverEntersAndLeaves) {
  Scene s;
  auto* a = s.add(s.h.root(), "a", {0, 0, 200, 200}, MouseFilter::Stop);
  // A Pass control is hovered just as a Stop control is.
  auto* b = s.add(s.h.root(), "b", {300, 0, 200, 200}, MouseFilter::Pass);
  s.h.pointer_move({50, 50});
  s.h.pointer_move({350, 50});
  s.h.pointer_move({700, 700});
  EXPECT_EQ(a->hovers, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(b->hovers, (std::vector<std::string>{"in", "out"}));
}

TEST(Input, ButtonFiresOnReleaseOverItOnly) {
  testing::Harness h;
  auto* button = h.root().add<Button>();
  button->set_rect({100, 100, 300, 100});
  int presses = 0;
  button->pressed.connect([&] { ++presses; });
  std::vector<ButtonState> states;
  button->state_changed.connect([&](ButtonState st) { states.push_back(st); });

  EXPECT_TRUE(h.press(*button));
  EXPECT_EQ(presses, 1);
  // The press begins on the button, which spans 100 to 400 by 100 to 200, and ends outside it, so
  // it is given up.
  h.drag({150, 150}, {700, 700});  // slid off before release
  EXPECT_EQ(presses, 1);
  button->set_disabled(true);
  h.press(*button);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(button->state(), ButtonState::Disabled);
  button->set_disabled(false);
  button->hide();
  // press() reports failure for a hidden button, as there is nothing on show to press.
  EXPECT_FALSE(h.press(*button));
  // The pointer arrives before it presses, so Hover is the first change reported and Pressed comes
  // later.
  EXPECT_EQ(states.front(), ButtonState::Hover);
  EXPECT_NE(std::find(states.begin(), states.end(), ButtonState::Pressed), states.end());
}

// Takes each key-down that reaches it and records its kind, so its list shows which keys were left
// over by the focused control.
class KeyScreen : public Screen {
 public:
  std::vector<std::string> keys;

 protected:
  bool on_key(const InputEvent& e) override {
    if (e.type != InputType::KeyDown) return false;
    // is_escape() is asked first, yet a held Escape is recorded as "repeat": it answers true for
    // the first press and not for auto-repeats.
    keys.push_back(e.is_escape() ? "esc" : e.repeat ? "repeat" : "key");
    return true;
  }
};

TEST(Input, KeysGoToTheFocusedControlFirstThenTheScreen) {
  testing::Harness h;
  h.tree().register_screen("keys", [] { return std::make_unique<KeyScreen>(); });
  h.open("keys");
  auto* screen = static_cast<KeyScreen*>(h.tree().current_screen());
  auto* field = screen->add<Control>("field");
  field->set_rect({0, 0, 200, 200});
  field->set_focusable(true);
  int field_keys = 0;
  // The listener counts keys without taking them, so the same key must also arrive at the screen.
  field->gui_input.connect([&](const InputEvent& e) {
    if (e.type == InputType::KeyDown) ++field_keys;
  });

  h.key(SDLK_ESCAPE);
  h.key(SDLK_ESCAPE, true);
  EXPECT_EQ(screen->keys, (std::vector<std::string>{"esc", "repeat"}));

  h.press(*field);
  EXPECT_TRUE(field->has_focus());
  h.key(SDLK_a);
  EXPECT_EQ(field_keys, 1);
  EXPECT_EQ(screen->keys.size(), 3u);  // the field did not take it

  h.press_at({800, 800});  // a press on something that takes no focus clears it
  EXPECT_FALSE(field->has_focus());
}

TEST(Input, FocusedButtonTakesEnterAndTheScreenNeverSeesIt) {
  testing::Harness h;
  h.tree().register_screen("keys", [] { return std::make_unique<KeyScreen>(); });
  h.open("keys");
  auto* screen = static_cast<KeyScreen*>(h.tree().current_screen());
  auto* button = screen->add<Button>();
  button->set_rect({0, 0, 100, 100});
  int presses = 0;
  button->pressed.connect([&] { ++presses; });
  button->grab_focus();
  // The screen would record any key that reached it, so its empty list proves that the button took
  // Enter.
  h.key(SDLK_RETURN);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(screen->keys.empty());
}

// A screen that takes no keys, so untaken keys move the focus.
class PlainScreen final : public Screen {};

TEST(Input, TabAndArrowsMoveTheFocusAndEnterOrSpacePressesTheFocused) {
  testing::Harness h;
  h.tree().register_screen("plain", [] { return std::make_unique<PlainScreen>(); });
  h.open("plain");
  Screen& screen = *h.tree().current_screen();
  std::vector<std::string> pressed;
  auto add_button = [&](Control& parent, const char* name) {
    auto* b = parent.add<Button>();
    b->set_name(name);
    b->set_rect({0, 0, 50, 50});
    // The button pointer is captured by value because the local b is gone when the signal fires;
    // the list is captured by reference.
    b->pressed.connect([&pressed, b] { pressed.push_back(b->name()); });
    return b;
  };
  add_button(screen, "a");
  auto* box = screen.add<Control>("box");
  Button* b = add_button(*box, "b");  // nested: drawing order, depth first
  Button* off = add_button(screen, "off");
  off->set_disabled(true);
  auto* hidden_box = screen.add<Control>("hidden");
  add_button(*hidden_box, "inside_hidden");
  hidden_box->hide();
  Button* c = add_button(screen, "c");
  screen.add<Control>("not_focusable");

  // Gives a name even when nothing has the focus, so a failed comparison prints something
  // readable.
  auto focused = [&] { return h.tree().focused() ? h.tree().focused()->name() : std::string("none"); };
  h.key(SDLK_TAB);
  EXPECT_EQ(focused(), "a");
  h.key(SDLK_TAB);
  EXPECT_EQ(focused(), "b");
  h.key(SDLK_TAB);
  EXPECT_EQ(focused(), "c");  // the disabled and the hidden are passed over
  h.key(SDLK_TAB);
  EXPECT_EQ(focused(), "a");  // round again
  h.key(SDLK_TAB, false, KMOD_LSHIFT);
  EXPECT_EQ(focused(), "c");
  // Up and Left step back like Shift+Tab, Down and Right step forward like Tab: c, b, a, then by
  // two steps to c again.
  h.key(SDLK_UP);
  EXPECT_EQ(focused(), "b");
  h.key(SDLK_LEFT);
  EXPECT_EQ(focused(), "a");
  h.key(SDLK_DOWN);
  h.key(SDLK_RIGHT);
  EXPECT_EQ(focused(), "c");

  h.key(SDLK_RETURN);
  c->grab_focus();
  h.key(SDLK_SPACE);
  b->grab_focus();
  h.key(SDLK_SPACE, true);  // an auto-repeat presses nothing
  // Both entries are c: one from Enter and one from Space. The repeated Space on b adds nothing.
  EXPECT_EQ(pressed, (std::vector<std::string>{"c", "c"}));

  // Shift+Tab with nothing focused starts at the last.
  h.tree().set_focus(nullptr);
  h.key(SDLK_TAB, false, KMOD_RSHIFT);
  EXPECT_EQ(focused(), "c");
}

TEST(Input, AScreenThatTakesTheKeyKeepsTheFocusWhereItIs) {
  testing::Harness h;
  h.tree().register_screen("keys", [] { return std::make_unique<KeyScreen>(); });
  h.open("keys");
  auto* screen = static_cast<KeyScreen*>(h.tree().current_screen());
  screen->add<Button>()->set_rect({0, 0, 10, 10});
  h.key(SDLK_TAB);
  // There is a button that could take the focus, but the focus moves just for keys the screen
  // leaves untaken, and this screen takes Tab.
  EXPECT_EQ(h.tree().focused(), nullptr);
  EXPECT_EQ(screen->keys.size(), 1u);
}

TEST(Input, TouchDrivesThePointerWithOneFinger) {
  testing::Harness h;
  auto* button = h.root().add<Button>();
  button->set_rect({0, 0, 540, 960});
  int presses = 0;
  button->pressed.connect([&] { ++presses; });
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window. On a 1080 × 1920 canvas 0.25 is (270,
    // 480), inside the button; 0.9 is outside it.
    e.tfinger.x = x;
    e.tfinger.y = y;
    h.engine().handle_event(e);
    h.frame();
  };
  finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f);
  finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second finger changes nothing
  finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
  finger(SDL_FINGERUP, 1, 0.25f, 0.25f);
  // Had the second finger moved the pointer, the press would have left the button and the count
  // would be 0.
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(h.tree().hovered(), nullptr);  // a lifted finger hovers nothing
}

}  // namespace
}  // namespace kh

namespace kh {
namespace {

TEST(Input, ButtonCaptionColourFollowsTheState) {
  testing::Harness h(400, 400);
  auto* button = h.root().add<Button>();
  button->set_rect({100, 100, 200, 100});
  button->set_text("确认");
  const Color normal = Color::white(), hover = Color::hex("fcedd4"), held = Color::hex("d6bc9f"),
              off = Color::white().with_alpha(0.45f);
  button->set_text_color(ButtonState::Normal, normal);
  button->set_text_color(ButtonState::Hover, hover);
  button->set_text_color(ButtonState::Pressed, held);
  button->set_text_color(ButtonState::Disabled, off);
  // The search answers with the button, not with the caption inside it, so tests can press what
  // they find.
  EXPECT_EQ(h.find_text("确认"), button);
  Label& caption = button->caption();
  EXPECT_EQ(caption.color(), normal);
  h.pointer_move({150, 150});
  EXPECT_EQ(caption.color(), hover);
  h.pointer_down({150, 150});
  EXPECT_EQ(caption.color(), held);
  h.pointer_move({350, 350});  // still held, but off the button
  // Leaving the button while held shows the normal colour, matching the rule that a release out
  // here would not fire.
  EXPECT_EQ(caption.color(), normal);
  h.pointer_up({350, 350});
  button->set_disabled(true);
  EXPECT_EQ(caption.color(), off);
  // The caption lies over the button; if it did not ignore the pointer, it would be hit in the
  // button's place.
  EXPECT_EQ(caption.mouse_filter(), MouseFilter::Ignore);
  button->set_all_styles(std::make_shared<TextureStyleBox>(nullptr, Color::white(), Margins{48, 28, 48, 28}));
  // The style's margins inset the caption: 200 - 48 - 48 = 104 wide and 100 - 28 - 28 = 44 high.
  EXPECT_EQ(caption.rect(), (Rect{48, 28, 104, 44}));
}

}  // namespace
}  // namespace kh
