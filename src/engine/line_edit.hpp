#pragma once
// A one-line text field. It takes typed text (SDL text input, switched on while the field has
// the focus) and input-method composition (SDL_TEXTEDITING and its extended form): the pending
// composition shows at the caret until the input method commits it. It keeps at most
// max_length() characters (code points), also from pasted text, and accepts no control
// characters and none that draw nothing (utf8::is_invisible); invalid UTF-8 becomes U+FFFD,
// so a cut never splits a character.
//
// Keys while focused: Backspace and Delete remove one character, Left / Right / Home / End move
// the caret, Ctrl+V and Shift+Insert paste from the tree's clipboard. Other keys (Esc, Enter)
// go on to the screen. While a composition is pending, every key belongs to the input method.
//
// The text shows in the child label text_label() (its font, size, colours and alignment are
// the field's look); the caret is a thin bar that blinks while the field has the focus.
#include <memory>
#include <string>
#include <string_view>

#include "engine/color_rect.hpp"
#include "engine/control.hpp"
#include "engine/label.hpp"
#include "engine/timer.hpp"

namespace kh {

class LineEdit : public Control {
 public:
  static constexpr double kBlinkSeconds = 0.55;
  static constexpr double kCaretWidth = 3;

  LineEdit();

  const std::string& text() const { return text_; }
  // Replaces the text (filtered and cut like typed text) and puts the caret at its end. Emits
  // nothing: only the player's edits emit text_changed.
  void set_text(std::string_view text);
  // 0: no limit.
  int max_length() const { return max_length_; }
  void set_max_length(int code_points);

  // The caret, as a column in code points of text().
  int caret_column() const { return caret_; }
  void set_caret_column(int column);

  // The input method's pending text (empty when none) and its cursor within it.
  const std::string& composition() const { return composition_; }
  bool has_composition() const { return !composition_.empty(); }
  int composition_cursor() const { return composition_cursor_; }
  // The text as the player sees it: the composition inserted at the caret.
  std::string shown_text() const;

  // Text shown in place of an empty field (no composition either), in its own label drawn
  // under the caret: its font, size and colour are set like the text label's.
  void set_placeholder(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  Label& placeholder_label() { return *placeholder_label_; }
  const Label& placeholder_label() const { return *placeholder_label_; }

  Label& text_label() { return *label_; }
  const Label& text_label() const { return *label_; }
  void set_caret_color(Color color) { caret_bar_->set_color(color); }
  // Whether the caret is drawn right now (it blinks while focused).
  bool caret_shown() const { return caret_bar_->visible(); }

  std::string_view displayed_text() const override { return text_; }

  // After every edit by the player, with the new text.
  Signal<const std::string&> text_changed;
  // When the composition text or its cursor changes (also when it ends).
  Signal<> composition_changed;

 protected:
  bool on_input(const InputEvent& event) override;
  void on_focus_changed(bool focused) override;
  void on_resized() override;
  void on_exit_tree() override;

 private:
  bool on_key_down(const InputEvent& event);
  // Inserts what fits of the filtered text at the caret; true when the text changed.
  bool insert(std::string_view typed);
  void erase_at(int column);
  void set_composition(std::string_view text, int cursor);
  void edited();
  void refresh_view();
  double column_x(int shown_column) const;
  int column_at(double x) const;
  void restart_blink();
  void stop_text_input();

  std::string text_;
  int max_length_ = 0;
  int caret_ = 0;
  std::string composition_;
  int composition_cursor_ = 0;
  bool text_input_on_ = false;
  bool focused_by_press_ = false;
  Label* label_ = nullptr;
  std::string placeholder_;
  Label* placeholder_label_ = nullptr;
  ColorRect* caret_bar_ = nullptr;
  std::shared_ptr<Timer> blink_;
};

}  // namespace kh
