/*
 * Runs the real engine without a display. The input methods build the SDL events a window would
 * deliver and pass them through send(), which hands each to the engine and, unless frames are
 * held, runs a frame so its effect can be checked at once. Time moves only when advance() moves
 * the manual clock. Look-ups walk the node tree depth first and return the first match, and pixel
 * reads render before they read. The environment member is declared ahead of the engine, because
 * SDL reads the driver choice when video starts.
 */
#include "support/harness.hpp"


#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/utf8.hpp"
#include "engine/scroll_container.hpp"

namespace kh::testing {

HeadlessEnvironment::HeadlessEnvironment() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  // The software renderer draws into the window surface itself; backing that surface with GL
  // would load the whole GL driver into every test process for nothing.
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  // Video stays up between harnesses of one test program: starting it costs a tenth of a second.
  static const bool video_up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
  (void)video_up;
}

namespace {

EngineOptions headless_options(int width, int height) {
  EngineOptions options;
  options.width = width;
  options.height = height;
  options.software_renderer = true;
  return options;
}

// Tests a child before its descendants, and a whole subtree before the next sibling; `node` itself
// is not tested. A matcher that returns false throughout turns the search into a visit of the full
// tree, which scroll_to_text() uses.
Control* find_control(const Node& node, const auto& matches) {
  for (const auto& child : node.children()) {
    if (auto* c = dynamic_cast<Control*>(child.get()); c && matches(*c)) return c;
    if (Control* found = find_control(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

// The engine keeps time by clock_, so clock_ has to be declared before engine_. The raw clipboard
// pointer is taken before ownership moves to the tree, and holds only while the tree keeps that
// clipboard.
Harness::Harness(int width, int height) : engine_(headless_options(width, height), &clock_) {
  auto clipboard = std::make_unique<MemoryClipboard>();
  clipboard_ = clipboard.get();
  tree().set_clipboard(std::move(clipboard));
  frame();
}

void Harness::open(std::string_view screen) {
  tree().change_scene(screen);
  frame();
}

// Frames are drawn but not presented: the offscreen window's present only copies pixels.
void Harness::frame() { engine_.step(false); }

// The last step is cut to what remains: 40 ms at 16 ms a step runs three frames, of 16, 16 and 8.
// Zero ms runs none. `step_ms` must be above zero, or the loop would not end.
void Harness::advance(double ms, double step_ms) {
  while (ms > 0) {
    double step = std::min(ms, step_ms);
    clock_.advance(step);
    ms -= step;
    frame();
  }
}

// The size event is filled in by hand and given straight to the engine, so the resize does not
// wait for SDL's event queue.
void Harness::resize(int w, int h) {
  SDL_SetWindowSize(engine_.window(), w, h);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  send(e);
}

void Harness::send(const SDL_Event& event) {
  engine_.handle_event(event);
  if (!frames_held_) frame();
}

namespace {

// Coordinates round to the nearest pixel, and each press counts as a single click.
SDL_Event mouse_button(Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(std::lround(at.x));
  e.button.y = static_cast<Sint32>(std::lround(at.y));
  return e;
}

}  // namespace

// Remembered so that moves until the release carry the left button in their state, which marks
// them as a drag.
void Harness::pointer_down(Vec2 at) {
  left_held_ = true;
  send(mouse_button(SDL_MOUSEBUTTONDOWN, at));
}

void Harness::pointer_up(Vec2 at) {
  left_held_ = false;
  send(mouse_button(SDL_MOUSEBUTTONUP, at));
}

void Harness::pointer_move(Vec2 to) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(std::lround(to.x));
  e.motion.y = static_cast<Sint32>(std::lround(to.y));
  e.motion.state = left_held_ ? SDL_BUTTON_LMASK : 0;
  send(e);
}

void Harness::press_at(Vec2 at) {
  pointer_move(at);
  pointer_down(at);
  pointer_up(at);
}

// The centre is taken in the control's own space, (50, 20) for one of 100 × 40, then mapped to the
// window. True says only that the events were sent.
bool Harness::press(const Control& control) {
  if (!control.in_tree() || !control.visible_in_tree()) return false;
  press_at(control.global_transform().apply(control.size() / 2));
  return true;
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
  pointer_move(from);
  pointer_down(from);
  // From x 0 to 80 in 8 steps the moves land on 10, 20 and so on to 80. Without the cast, integer
  // division would give 0 for all but the last.
  for (int i = 1; i <= steps; ++i) pointer_move(from + (to - from) * (static_cast<double>(i) / steps));
  pointer_up(to);
}

// The event itself carries no position, so the pointer is moved there first. A positive `dy`
// scrolls up; a fraction survives only in preciseY.
void Harness::wheel(Vec2 at, double dy) {
  pointer_move(at);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(dy);
  e.wheel.preciseY = static_cast<float>(dy);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  send(e);
}

void Harness::key(SDL_Keycode key, bool repeat, Uint16 modifiers) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  e.key.repeat = repeat ? 1 : 0;
  e.key.state = SDL_PRESSED;
  send(e);
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  e.key.state = SDL_RELEASED;
  send(e);
}

// Text longer than one event holds comes as several, each cut at a character's end, as SDL
// sends it.
void Harness::type_text(const std::string& utf8) {
  size_t sent = 0;
  // An event holds 31 bytes and a terminator, so twelve three-byte characters go as 30 bytes, then
  // 6. Empty text still sends one empty event before the break.
  do {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const size_t taken = SDL_utf8strlcpy(e.text.text, utf8.c_str() + sent, sizeof(e.text.text));
    send(e);
    if (taken == 0) break;
    sent += taken;
  } while (sent < utf8.size());
}

void Harness::compose(const std::string& utf8, int cursor, bool extended) {
  const int length = static_cast<int>(utf8::length(utf8));
  SDL_Event e{};
  // The terminator needs a byte too, so text that exactly fills the buffer already takes the
  // extended event. A negative cursor stands for the end of the text.
  if (extended || utf8.size() >= sizeof(e.edit.text)) {
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.text = SDL_strdup(utf8.c_str());  // the engine frees it, as SDL's own
    e.editExt.start = cursor < 0 ? length : cursor;
    e.editExt.length = 0;
  } else {
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, utf8.c_str(), sizeof(e.edit.text));
    e.edit.start = cursor < 0 ? length : cursor;
    e.edit.length = 0;
  }
  send(e);
}

void Harness::paste(const std::string& utf8) {
  clipboard_->set_text(utf8);
  key(SDLK_v, false, KMOD_LCTRL);
}

// Also finds hidden controls and those queued for freeing; find_shown() leaves them out.
Control* Harness::find(std::string_view name) const {
  return find_control(const_cast<Engine&>(engine_).tree().root(), [name](const Control& c) { return c.name() == name; });
}

Control* Harness::find_text(std::string_view text) const {
  return find_control(const_cast<Engine&>(engine_).tree().root(), [text](const Control& c) { return c.displayed_text() == text; });
}

namespace {
bool shown(const Control& c) { return c.visible_in_tree() && !c.is_queued_for_free(); }

// Goes on below a match, so matches nested in one another all count.
int count_controls(const Node& node, const auto& matches) {
  int n = 0;
  for (const auto& child : node.children()) {
    if (auto* c = dynamic_cast<Control*>(child.get()); c && matches(*c)) ++n;
    n += count_controls(*child, matches);
  }
  return n;
}
}  // namespace

Control* Harness::find_shown(std::string_view name) const {
  return find_control(const_cast<Engine&>(engine_).tree().root(),
                      [name](const Control& c) { return c.name() == name && shown(c); });
}

Control* Harness::find_shown_text(std::string_view text) const {
  return find_shown_text_in(const_cast<Engine&>(engine_).tree().root(), text);
}

Control* Harness::find_shown_text_in(const Node& under, std::string_view text) {
  return find_control(under, [text](const Control& c) { return c.displayed_text() == text && shown(c); });
}

Control* Harness::scroll_to_text(std::string_view text) {
  if (Control* found = find_shown_text(text)) return found;
  // Weak, because the frames run by wheel() may free a list while the loop is still working
  // through them.
  std::vector<Weak<ScrollContainer>> lists;
  find_control(tree().root(), [&lists](const Control& c) {
    if (auto* list = dynamic_cast<const ScrollContainer*>(&c); list && shown(c) && list->max_scroll() > 0)
      lists.emplace_back(const_cast<ScrollContainer*>(list));
    return false;
  });
  for (const Weak<ScrollContainer>& weak : lists) {
    for (bool at_top = false;;) {
      ScrollContainer* list = weak.get();
      if (list == nullptr) break;
      const Rect view = list->global_rect();
      // Wheel notches per view, rounded down so that no row is skipped: a height of 900 with a
      // step of 120 gives 7 notches, or 840. At least one notch, so a low list moves too.
      const double screenful = std::max(1.0, std::floor(list->size().y / list->wheel_step()));
      if (!at_top) {
        if (list->scroll_vertical() == 0) at_top = true;
        else wheel({view.x + view.w / 2, view.y + view.h / 2}, screenful);  // up
      } else {
        // The text was already looked for after the last wheel, so reaching the end finishes this
        // list. The limit is read afresh on each pass, as rows built on the way can change it.
        if (list->scroll_vertical() == list->max_scroll()) break;
        wheel({view.x + view.w / 2, view.y + view.h / 2}, -screenful);  // down
      }
      if (Control* found = find_shown_text(text)) return found;
    }
  }
  return nullptr;
}

Button* Harness::find_shown_button(std::string_view caption) const {
  // The matcher accepts only buttons, so the outer cast gives null only when nothing was found.
  return dynamic_cast<Button*>(find_control(const_cast<Engine&>(engine_).tree().root(), [caption](const Control& c) {
    auto* button = dynamic_cast<const Button*>(&c);
    return button != nullptr && button->text() == caption && shown(c);
  }));
}

int Harness::count_shown(std::string_view name) const {
  return count_controls(const_cast<Engine&>(engine_).tree().root(),
                        [name](const Control& c) { return c.name() == name && shown(c); });
}

Color Harness::pixel(int x, int y) {
  engine_.render();
  // Stays transparent black if the read writes nothing.
  std::uint8_t rgba[4] = {0, 0, 0, 0};
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(engine_.renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
  return Color::rgb8(rgba[0], rgba[1], rgba[2], rgba[3]);
}

Image Harness::capture() {
  engine_.render();
  Vec2 size = engine_.output_size();
  Image image(static_cast<int>(size.x), static_cast<int>(size.y));
  // The empty image is how screenshot() learns that the read failed.
  if (SDL_RenderReadPixels(engine_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0)
    return Image();
  return image;
}

bool Harness::screenshot(const std::string& path) {
  Image image = capture();
  return !image.empty() && image.save_png(path);
}

}  // namespace kh::testing
