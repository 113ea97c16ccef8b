/*
 * Turns input events into edits of a UTF-8 string whose caret counts code points, not bytes. Typed
 * and pasted text passes through accepted() and insert(); a successful edit ends in edited(),
 * which redraws, restarts the blink and then emits. Pending composition is held apart from the
 * text and joined to it only for display, in shown_text(). refresh_view() brings the labels, the
 * caret bar and SDL's input rectangle in line with that state, so code that changes text, caret or
 * composition must call it afterwards.
 */
#include "engine/line_edit.hpp"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "core/utf8.hpp"
#include "engine/scene_tree.hpp"
#include "engine/text.hpp"

namespace kh {

namespace {

// C0 and C1 control characters (tab and newline among them) never enter a one-line field, nor
// do characters that draw nothing (zero-width spaces, bidirectional controls and the like): a
// field that looks empty is empty.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

std::vector<char32_t> accepted(std::string_view typed) {
  std::vector<char32_t> out;
  for (char32_t c : utf8::View(typed))
    if (!is_control(c) && !utf8::is_invisible(c)) out.push_back(c);
  return out;
}

int length_of(std::string_view text) { return static_cast<int>(utf8::length(text)); }

}  // namespace

// The text label already ignores the mouse through its own constructor; the placeholder and caret
// are told to, so that presses reach the field itself.
LineEdit::LineEdit() {
  set_focusable(true);
  label_ = add<Label>();
  label_->set_name("text");
  label_->set_fill_parent(true);
  label_->set_vertical_align(VerticalAlign::Center);
  placeholder_label_ = add<Label>();
  placeholder_label_->set_name("placeholder");
  placeholder_label_->set_fill_parent(true);
  placeholder_label_->set_vertical_align(VerticalAlign::Center);
  placeholder_label_->set_mouse_filter(MouseFilter::Ignore);
  placeholder_label_->hide();
  caret_bar_ = add<ColorRect>(Color::black());
  caret_bar_->set_name("caret");
  caret_bar_->set_mouse_filter(MouseFilter::Ignore);
  caret_bar_->hide();
}

void LineEdit::set_text(std::string_view text) {
  // Decoded into a separate vector before text_ is assigned, which lets set_max_length() pass
  // text_ itself.
  std::vector<char32_t> cps = accepted(text);
  if (max_length_ > 0 && static_cast<int>(cps.size()) > max_length_) cps.resize(max_length_);
  text_ = utf8::from_code_points(cps);
  caret_ = static_cast<int>(cps.size());
  refresh_view();
}

void LineEdit::set_placeholder(std::string text) {
  placeholder_ = std::move(text);
  placeholder_label_->set_text(placeholder_);
  refresh_view();
}

void LineEdit::set_max_length(int code_points) {
  max_length_ = std::max(0, code_points);
  // Text already too long is cut from its end: with a new limit of 6, ten characters keep the
  // first six. The caret moves to the end, and text_changed stays silent.
  if (max_length_ > 0 && length_of(text_) > max_length_) set_text(text_);
}

void LineEdit::set_caret_column(int column) {
  // Clamping lets the arrow keys pass caret_ - 1 or caret_ + 1 without checking for the ends.
  caret_ = std::clamp(column, 0, length_of(text_));
  refresh_view();
}

std::string LineEdit::shown_text() const {
  if (composition_.empty()) return text_;
  // With "abcd", the caret at 2 and "xy" pending, this gives "abxycd".
  return utf8::left(text_, caret_) + composition_ + utf8::substr(text_, caret_);
}

bool LineEdit::insert(std::string_view typed) {
  std::vector<char32_t> cps = accepted(typed);
  if (max_length_ > 0) {
    // What does not fit is dropped from the end of the insertion, not from the existing text: with
    // a limit of 10 and 8 characters present, a paste of 5 adds its first 2.
    int room = std::max(0, max_length_ - length_of(text_));
    if (static_cast<int>(cps.size()) > room) cps.resize(room);
  }
  if (cps.empty()) return false;
  text_ = utf8::left(text_, caret_) + utf8::from_code_points(cps) + utf8::substr(text_, caret_);
  caret_ += static_cast<int>(cps.size());
  return true;
}

void LineEdit::erase_at(int column) {
  text_ = utf8::left(text_, column) + utf8::substr(text_, column + 1);
  // Backspace at caret 3 erases column 2, so the caret steps back to 2. Delete erases the column
  // at the caret, which then stays. Callers make sure that the column exists.
  if (caret_ > column) --caret_;
}

void LineEdit::edited() {
  refresh_view();
  restart_blink();
  // Emitted last, so listeners find the text, caret and view already up to date.
  text_changed.emit(text_);
}

void LineEdit::set_composition(std::string_view text, int cursor) {
  std::string clean = utf8::sanitize(text);
  int clamped = std::clamp(cursor, 0, length_of(clean));
  // Unchanged composition is ignored, so plain typing, which also passes through here with an
  // empty text, emits no composition_changed.
  if (clean == composition_ && clamped == composition_cursor_) return;
  composition_ = std::move(clean);
  composition_cursor_ = clamped;
  refresh_view();
  composition_changed.emit();
}

bool LineEdit::on_input(const InputEvent& event) {
  switch (event.type) {
    case InputType::PointerDown:
      if (event.button != PointerButton::Left) return false;
      // The tap that gives the field its focus leaves the caret at the end, ready to type on;
      // later taps place it at the nearest column.
      if (focused_by_press_) {
        // Set by on_focus_changed() on gaining focus and used up by the first left press after it.
        focused_by_press_ = false;
        set_caret_column(length_of(text_));
      } else if (!has_composition()) {
        set_caret_column(column_at(event.position.x));
      }
      return true;
    case InputType::PointerUp:
    case InputType::PointerMotion:
      return true;
    case InputType::Text:
      // A commit ends the composition it came from.
      set_composition("", 0);
      // The composition is cleared first, or the redraw would show the pending text beside the
      // committed one. Listeners thus hear composition_changed before text_changed, and no
      // text_changed when nothing was inserted.
      if (insert(event.text)) edited();
      return true;
    case InputType::TextEditing:
      set_composition(event.text, event.cursor);
      return true;
    case InputType::KeyDown:
      return on_key_down(event);
    case InputType::KeyUp:
      return has_composition();
    default:
      return false;
  }
}

bool LineEdit::on_key_down(const InputEvent& event) {
  // Claimed without acting, so that Backspace or an arrow meant for the pending text does not also
  // change the committed text.
  if (has_composition()) return true;
  const bool ctrl = (event.modifiers & KMOD_CTRL) != 0;
  const bool shift = (event.modifiers & KMOD_SHIFT) != 0;
  const int length = length_of(text_);
  switch (event.key) {
    case SDLK_BACKSPACE:
      if (caret_ > 0) {
        erase_at(caret_ - 1);
        edited();
      }
      return true;
    case SDLK_DELETE:
      if (caret_ < length) {
        erase_at(caret_);
        edited();
      }
      return true;
    case SDLK_LEFT: set_caret_column(caret_ - 1); restart_blink(); return true;
    case SDLK_RIGHT: set_caret_column(caret_ + 1); restart_blink(); return true;
    case SDLK_HOME: set_caret_column(0); restart_blink(); return true;
    case SDLK_END: set_caret_column(length); restart_blink(); return true;
    case SDLK_v:
      // A plain v is no command here; the letter itself arrives as a Text event.
      if (!ctrl) return false;
      break;
    case SDLK_INSERT:
      if (!shift) return false;
      break;
    default:
      return false;
  }
  // Paste.
  if (tree() != nullptr && insert(tree()->clipboard().text())) edited();
  // The key counts as handled even when the clipboard yields nothing that can be inserted.
  return true;
}

void LineEdit::on_focus_changed(bool focused) {
  if (focused) {
    focused_by_press_ = true;
    SDL_StartTextInput();
    // Must be set before refresh_view(), which passes the field's rectangle to SDL only while this
    // flag is on.
    text_input_on_ = true;
    refresh_view();
    restart_blink();
    return;
  }
  focused_by_press_ = false;
  stop_text_input();
  // The timer stops before the caret is hidden, as a later tick would toggle it back into view.
  if (blink_) blink_->stop();
  blink_.reset();
  caret_bar_->hide();
  // Leaving the field drops what the input method had not committed.
  set_composition("", 0);
}

void LineEdit::on_exit_tree() { stop_text_input(); }

void LineEdit::stop_text_input() {
  // SDL's text input is one global switch, so the field turns it off only if it turned it on
  // itself.
  if (!text_input_on_) return;
  SDL_StopTextInput();
  text_input_on_ = false;
}

void LineEdit::on_resized() { refresh_view(); }

void LineEdit::restart_blink() {
  if (!has_focus()) return;
  // Shown at once and the interval begun anew, so the caret stays visible while the player types
  // or moves it.
  caret_bar_->show();
  if (blink_) blink_->stop();
  blink_ = tree()->start_timer(*this, kBlinkSeconds, [this] {
    caret_bar_->set_visible(!caret_bar_->visible());
  }, true);
}

// Finds a caret position by measuring the text before it. The column counts characters of
// shown_text(), composition included. In a centred field 200 wide with text 80 wide, the text
// starts at 60; if the characters before the column take 30, the result is 90.
double LineEdit::column_x(int shown_column) const {
  const Label& label = *label_;
  TextStyle style;
  style.font = label.font();
  style.size = label.font_size();
  style.outline = label.outline_size();
  const std::string shown = shown_text();
  const double whole = layout_text(style, shown).width;
  const double along[] = {0, 0.5, 1};
  const double origin = (size().x - whole) * along[static_cast<int>(label.align())];
  return origin + layout_text(style, utf8::left(shown, shown_column)).width;
}

// Tries every column, each costing two layouts in column_x(). The strict comparison gives a tie to
// the earlier column: with columns at 90 and 104, x = 97 picks the one at 90. on_input() calls
// this only without a composition, when columns of text_ and of the shown text agree.
int LineEdit::column_at(double x) const {
  const int length = length_of(text_);
  int best = length;
  double best_distance = INFINITY;
  for (int column = 0; column <= length; ++column) {
    double distance = std::abs(column_x(column) - x);
    if (distance < best_distance) {
      best_distance = distance;
      best = column;
    }
  }
  return best;
}

void LineEdit::refresh_view() {
  label_->set_text(shown_text());
  placeholder_label_->set_visible(!placeholder_.empty() && text_.empty() && composition_.empty());
  const double height = std::min(size().y, std::round(label_->font_size() * 1.15));
  // The composition cursor is 0 when nothing is pending, so the sum is then just the caret.
  const double x = column_x(caret_ + composition_cursor_);
  // Centred on the column and rounded to whole units: a column at 90 puts the 3-wide bar at 89.
  caret_bar_->set_rect({std::round(x - kCaretWidth / 2), std::round((size().y - height) / 2), kCaretWidth, height});
  if (text_input_on_) {
    Rect at = global_rect();
    SDL_Rect area{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w), static_cast<int>(at.h)};
    SDL_SetTextInputRect(&area);
  }
}

}  // namespace kh
