#pragma once
// The headless test harness: the real engine on SDL's offscreen video with the software
// renderer, a manual clock and a temporary user data folder. Tests build a screen (or any
// controls under root()), then press controls through injected pointer events at their
// centre, drag, send keys and text, advance the clock, look controls up by name or text, and
// read pixels. A screenshot PNG is written on request.
//
//   kh::testing::Harness h;
//   h.tree().register_screen("demo", [] { return std::make_unique<DemoScreen>(); });
//   h.open("demo");
//   h.press(*h.find_text("确认"));
//   h.advance(300);
//
// The tree's clipboard is a MemoryClipboard (clipboard()), so tests read what was copied and
// put up text to paste.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>

#include "core/clock.hpp"
#include "engine/button.hpp"
#include "engine/control.hpp"
#include "engine/engine.hpp"
#include "engine/image.hpp"
#include "engine/platform/clipboard.hpp"
#include "support/temp_dir.hpp"

namespace kh::testing {

// Sets the offscreen video, dummy audio and software renderer unless the environment chose.
struct HeadlessEnvironment {
  HeadlessEnvironment();
};

class Harness {
 public:
  explicit Harness(int width = 1080, int height = 1920);

  Engine& engine() { return engine_; }
  SceneTree& tree() { return engine_.tree(); }
  Control& root() { return engine_.tree().root(); }
  ManualClock& clock() { return clock_; }
  const TempUserData& user_data() const { return user_data_; }
  MemoryClipboard& clipboard() { return *clipboard_; }

  // Changes to a registered screen and runs the frame that makes it.
  void open(std::string_view screen);
  // One frame: the tree's work, then drawing when something changed.
  void frame();
  // Moves the clock on by `ms`, one frame every `step_ms` at most.
  void advance(double ms, double step_ms = 16);
  // Resizes the window (and the root) to w × h pixels.
  void resize(int w, int h);
  // While held, the input below runs no frame after each event, as a window takes every event
  // that came in since its last frame; frame() or advance() then runs that frame.
  void hold_frames(bool held) { frames_held_ = held; }

  // Pointer input in window pixels, as the window would send it; each ends with a frame.
  void pointer_down(Vec2 at);
  void pointer_move(Vec2 to);
  void pointer_up(Vec2 at);
  void press_at(Vec2 at);
  // A press and release at the control's centre. False (and nothing sent) when the control is
  // not visible in the tree.
  bool press(const Control& control);
  // Down at `from`, `steps` moves to `to`, up at `to`.
  void drag(Vec2 from, Vec2 to, int steps = 8);
  void wheel(Vec2 at, double dy);
  // Key down and up (`repeat` marks the down as an auto-repeat), with modifiers (KMOD_CTRL).
  void key(SDL_Keycode key, bool repeat = false, Uint16 modifiers = 0);
  // Committed text, as an input method or the keyboard sends it (SDL_TEXTINPUT; long text
  // as several events).
  void type_text(const std::string& utf8);
  // Input-method composition: the pending text with its cursor (in characters). Short text
  // comes as SDL_TEXTEDITING; `extended`, or text too long for that event, as
  // SDL_TEXTEDITING_EXT. An empty text ends the composition.
  void compose(const std::string& utf8, int cursor = -1, bool extended = false);
  // Puts the text on the clipboard and presses Ctrl+V.
  void paste(const std::string& utf8);

  // Look-ups from the root: by node name, or by the text a control shows.
  Control* find(std::string_view name) const;
  Control* find_text(std::string_view text) const;
  template <class T>
  T* find_as(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  // The same among the controls a player can see: visible in the tree and not about to be freed.
  Control* find_shown(std::string_view name) const;
  Control* find_shown_text(std::string_view text) const;
  int count_shown(std::string_view name) const;
  // The button a player sees with that caption.
  Button* find_shown_button(std::string_view caption) const;
  static Control* find_shown_text_in(const Node& under, std::string_view text);
  // The shown control with that text, found as a player finds a row of a long list (whose rows
  // are built as they scroll into view): each shown list is wheeled to its top, then down a
  // screenful at a time to its end, until the text shows. Null when none does.
  Control* scroll_to_text(std::string_view text);

  // Draws the tree now and reads one pixel of the window.
  Color pixel(int x, int y);
  // Draws the tree now and reads the whole window.
  Image capture();
  // Draws the tree now and writes the window as a PNG file.
  bool screenshot(const std::string& path);

 private:
  void send(const SDL_Event& event);

  HeadlessEnvironment environment_;
  TempUserData user_data_;
  ManualClock clock_;
  Engine engine_;
  MemoryClipboard* clipboard_ = nullptr;
  bool left_held_ = false;
  bool frames_held_ = false;
};

}  // namespace kh::testing
