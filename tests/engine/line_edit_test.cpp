/*
 * Tests the single-line text field through the events a user would cause: typed text, pastes,
 * editing keys, input-method compositions and taps. A fixture opens a screen with one field,
 * listens to its signals and presses it, because typing reaches the field only once it has the
 * focus. Committed text and the composition are separate: the composition is shown at the caret
 * but does not become text until it is committed. Positions and limits count code points, not
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/line_edit.hpp"
#include "engine/screen.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// A screen holding one field; it records the keys that reach it.
class FieldScreen final : public Screen {
 public:
  // Null until the screen enters the tree; the control belongs to the tree, and this is just a way
  // to reach it.
  LineEdit* field = nullptr;
  std::vector<SDL_Keycode> keys;

 protected:
  void on_enter_tree() override {
    field = add<LineEdit>();
    field->set_name("field");
    field->set_rect({100, 100, 600, 120});
    field->text_label().set_font_size(60);
    field->text_label().set_align(TextAlign::Center);
  }
  // Returning true takes the key, so whatever the field leaves over ends up in the list and does
  // not move the focus.
  bool on_key(const InputEvent& e) override {
    if (e.type == InputType::KeyDown) keys.push_back(e.key);
    return true;
  }
};

struct Fixture {
  testing::Harness h;
  FieldScreen* screen = nullptr;
  std::vector<std::string> changes;
  int compositions = 0;
  // A limit of 0 means no limit. The order matters: the field exists only after open(), and the
  // listeners are connected before the press so that they miss nothing. They capture this, so a
  // fixture must stay where it was built.
  explicit Fixture(int max_length = 0) {
    h.tree().register_screen("field", [] { return std::make_unique<FieldScreen>(); });
    h.open("field");
    screen = static_cast<FieldScreen*>(h.tree().current_screen());
    field().set_max_length(max_length);
    field().text_changed.connect([this](const std::string& t) { changes.push_back(t); });
    field().composition_changed.connect([this] { ++compositions; });
    h.press(field());
  }
  LineEdit& field() { return *screen->field; }
};

TEST(LineEdit, TypingStopsAtTheLimitInCodePoints) {
  Fixture f(2);
  ASSERT_TRUE(f.field().has_focus());
  f.h.type_text("欧");
  f.h.type_text("阳修");  // only one more fits
  EXPECT_EQ(f.field().text(), "欧阳");
  EXPECT_EQ(f.field().caret_column(), 2);
  f.h.type_text("x");  // full: no change, no signal
  EXPECT_EQ(f.changes, (std::vector<std::string>{"欧", "欧阳"}));
}

TEST(LineEdit, ControlCharactersAndBrokenBytesNeverEnter) {
  Fixture f;
  // The literal is split before the d, since a hex escape takes in every hex digit that follows
  // and would swallow it.
  f.h.type_text("a\tb\nc\x7f" "d");
  EXPECT_EQ(f.field().text(), "abcd");
  f.field().set_text("x\xff" "y\x01");
  EXPECT_EQ(f.field().text(), "x\xEF\xBF\xBDy");  // U+FFFD in place of the bad byte
  // Three code points, although the replacement character alone takes three bytes; the trailing
  // control character is dropped.
  EXPECT_EQ(f.field().caret_column(), 3);
}

TEST(LineEdit, PasteKeepsWhatFitsWithoutSplittingACharacter) {
  Fixture f(2);
  f.h.paste("司马懿");
  EXPECT_EQ(f.field().text(), "司马");
  f.field().set_text("");
  f.h.paste("a\xe5\x8f");  // each byte of a cut-off character comes in as U+FFFD
  EXPECT_EQ(f.field().text(), "a\xEF\xBF\xBD");
  // One change for each paste. Setting the text from code in between sends no signal.
  EXPECT_EQ(f.changes.size(), 2u);
}

TEST(LineEdit, EditingKeysMoveTheCaretAndRemoveOneCharacter) {
  Fixture f;
  f.h.type_text("顾云舟");
  f.h.key(SDLK_LEFT);
  f.h.key(SDLK_BACKSPACE);  // removes 云
  EXPECT_EQ(f.field().text(), "顾舟");
  EXPECT_EQ(f.field().caret_column(), 1);
  f.h.key(SDLK_HOME);
  f.h.key(SDLK_BACKSPACE);  // nothing before the caret
  // The caret is at the start, so Delete removes the first character, where Backspace had nothing
  // to remove.
  f.h.key(SDLK_DELETE);
  EXPECT_EQ(f.field().text(), "舟");
  f.h.key(SDLK_END);
  f.h.type_text("行");
  EXPECT_EQ(f.field().text(), "舟行");
  // Keys the field does not use reach the screen.
  f.h.key(SDLK_ESCAPE);
  EXPECT_EQ(f.screen->keys, (std::vector<SDL_Keycode>{SDLK_ESCAPE}));
}

TEST(LineEdit, CompositionShowsAtTheCaretUntilCommitted) {
  Fixture f(2);
  f.h.type_text("顾");
  f.h.key(SDLK_HOME);
  f.h.compose("ou");
  EXPECT_EQ(f.field().text(), "顾");
  // Three characters show although the limit is 2: a composition is not held to the limit, just
  // the text that gets committed.
  EXPECT_EQ(f.field().shown_text(), "ou顾");
  EXPECT_EQ(f.field().text_label().text(), "ou顾");
  // The extended event carries long compositions whole.
  const std::string long_text = "ouyangxiuzhuanxuzhugeliangsimayi";
  // These are 32 letters. SDL's ordinary editing event has a 32-byte buffer including the closing
  // zero, so it could carry no more than 31 of them.
  f.h.compose(long_text, -1, true);
  EXPECT_EQ(f.field().composition(), long_text);
  // While composing, keys belong to the input method.
  f.h.key(SDLK_BACKSPACE);
  f.h.key(SDLK_ESCAPE);
  EXPECT_EQ(f.field().text(), "顾");
  EXPECT_TRUE(f.screen->keys.empty());
  // The one change is from typing the first character; composing reports none.
  EXPECT_TRUE(f.changes.size() == 1u);
  f.h.type_text("欧");
  EXPECT_FALSE(f.field().has_composition());
  EXPECT_EQ(f.field().text(), "欧顾");
  EXPECT_EQ(f.compositions, 3);  // two shown, one ended by the commit
}

TEST(LineEdit, LosingTheFocusDropsTheCompositionAndStopsTheCaret) {
  Fixture f;
  f.h.compose("gu");
  // One blink interval hides the caret and the next shows it again; the extra 20 ms carry the
  // clock safely past the switch.
  f.h.advance(LineEdit::kBlinkSeconds * 1000 + 20);
  EXPECT_FALSE(f.field().caret_shown());
  f.h.advance(LineEdit::kBlinkSeconds * 1000);
  EXPECT_TRUE(f.field().caret_shown());
  f.h.press_at({900, 1500});  // outside the field
  EXPECT_FALSE(f.field().has_focus());
  EXPECT_FALSE(f.field().has_composition());
  // The unfinished composition is dropped, not committed, so the label is empty again.
  EXPECT_EQ(f.field().text_label().text(), "");
  EXPECT_FALSE(f.field().caret_shown());
}

TEST(LineEdit, TheFocusingTapLeavesTheCaretAtTheEndLaterTapsPlaceIt) {
  Fixture f;
  f.h.type_text("一二三四");
  f.h.press_at({900, 1500});  // away
  const Rect r = f.field().global_rect();
  // This tap is at the left edge and would put the caret at 0 if it placed it. It just gives the
  // focus; the same tap repeated below does move the caret.
  f.h.press_at({r.x + 2, r.center().y});
  EXPECT_EQ(f.field().caret_column(), 4);
  f.h.press_at({r.x + 2, r.center().y});
  EXPECT_EQ(f.field().caret_column(), 0);
  f.h.press_at({r.right() - 2, r.center().y});
  EXPECT_EQ(f.field().caret_column(), 4);
}

TEST(LineEdit, ThePlaceholderShowsOnlyWhileNothingIsTypedOrComposed) {
  Fixture f;
  f.field().set_placeholder("请输入名称");
  const Label& hint = f.field().placeholder_label();
  EXPECT_TRUE(hint.visible());
  EXPECT_EQ(hint.text(), "请输入名称");
  EXPECT_EQ(f.field().text(), "");  // the placeholder is no text of the field
  f.h.compose("gu");
  EXPECT_FALSE(hint.visible());
  f.h.type_text("顾");
  EXPECT_FALSE(hint.visible());
  f.h.key(SDLK_BACKSPACE);
  EXPECT_TRUE(hint.visible());
  // Removing the last character is reported like any other change, with an empty string.
  EXPECT_TRUE(f.changes.back().empty());
}

}  // namespace
}  // namespace kh
