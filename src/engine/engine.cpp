/*
 * Sets up SDL's window and renderer, translates SDL events into the tree's input events, and runs
 * the frame loop. run() gathers events, handle_event() converts and dispatches them, and step()
 * lets the tree do its work and draws if a redraw is needed. Pointer positions reach the tree in
 * output pixels, the same units refit() gives it as the window size. A failed setup leaves the
 * renderer null, which ok() reports and the drawing calls check.
 */
#include "engine/engine.hpp"

#include <algorithm>

#include "core/log.hpp"

namespace kh {

namespace {

PointerButton button_of(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return PointerButton::Left;
    case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
    case SDL_BUTTON_RIGHT: return PointerButton::Right;
    // Extra buttons are still dispatched, as None, so controls that test for Left pass over them.
    default: return PointerButton::None;
  }
}

constexpr Uint32 kFrameMs = 16;  // pacing when the renderer has no vsync

// Which renderer SDL chose tells a slow game on a player's machine apart at a glance.
void log_renderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return;
  std::string line = std::string("renderer: ") + (info.name ? info.name : "unnamed");
  if ((info.flags & SDL_RENDERER_ACCELERATED) != 0) line += ", accelerated";
  if ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) line += ", vsync";
  log::info(line);
}
// Longest sleep of an idle loop; after it the tree gets a frame even without events.
constexpr int kIdleWaitMs = 500;

}  // namespace

Engine::Engine(const EngineOptions& options, Clock* clock) {
  if (clock == nullptr) {
    own_clock_ = std::make_unique<RealClock>();
    clock = own_clock_.get();
  }
  clock_ = clock;
  // Made before any SDL call that can fail, so tree() and clock() are usable even when ok() is
  // false; painter() is not.
  tree_ = std::make_unique<SceneTree>(*clock_);

  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    log::error(error_);
    return;
  }
  // Tells the destructor to undo the subsystem start, which must not happen if it failed.
  video_ready_ = true;
  // Linear filtering applies to textures created after this hint, so it is set before there is a
  // renderer.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Long compositions come whole (SDL_TEXTEDITING_EXT) instead of cut to 32 bytes.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (window_ == nullptr) {
    error_ = std::string("SDL window: ") + SDL_GetError();
    log::error(error_);
    return;
  }
  if (!options.software_renderer)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Reached when software was asked for, and also when the accelerated renderer could not be made.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error_ = std::string("SDL renderer: ") + SDL_GetError();
    log::error(error_);
    return;
  }
  log_renderer(renderer_);
  // Text input is on only while a text field has the focus.
  SDL_StopTextInput();
  GpuTexture::renderer_created(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  painter_ = std::make_unique<Painter>(renderer_);
  refit();
}

Engine::~Engine() {
  tree_.reset();  // the screen and services leave before the renderer goes
  painter_.reset();
  // The renderer belongs to the window, so it goes first, and GpuTexture is told while it still
  // exists.
  if (renderer_ != nullptr) {
    GpuTexture::renderer_destroyed(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

Vec2 Engine::output_size() const {
  int w = 0, h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

// Uses the renderer's output size, which on a high-DPI display is larger than the window size SDL
// reports.
void Engine::refit() { tree_->set_window_size(output_size()); }

Vec2 Engine::to_pixels(double window_x, double window_y) const {
  int ww = 0, wh = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 out = output_size();
  // With a window 540 wide and an output of 1080, x = 100 becomes 200. A size of 0 falls back to a
  // factor of 1 instead of dividing by zero.
  double sx = ww > 0 ? out.x / ww : 1.0, sy = wh > 0 ? out.y / wh : 1.0;
  return {window_x * sx, window_y * sy};
}

void Engine::handle_event(const SDL_Event& e) {
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      tree_->quit();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) refit();
      // Asked for on every window event, since being uncovered or restored can lose the picture
      // without a change of size.
      tree_->queue_redraw();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputType::PointerDown : InputType::PointerUp;
      ev.button = button_of(e.button.button);
      ev.window_position = to_pixels(e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      ev.type = InputType::PointerMotion;
      ev.window_position = to_pixels(e.motion.x, e.motion.y);
      ev.left_held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      ev.type = InputType::Wheel;
      ev.wheel = {e.wheel.preciseX, e.wheel.preciseY};
      // The system's reversed scrolling is undone here, so the tree sees one direction convention.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.wheel = ev.wheel * -1.0;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // One finger drives the pointer; others are ignored.
      if (e.type == SDL_FINGERDOWN) {
        // Later fingers are dropped until the first lifts; their motion and release fail the id
        // test below.
        if (finger_down_) return;
        finger_down_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!finger_down_ || e.tfinger.fingerId != finger_) {
        return;
      }
      Vec2 out = output_size();
      // SDL gives finger positions as fractions of the window, so they scale straight to pixels
      // without to_pixels(): 0.5 on a width of 1080 is 540.
      ev.window_position = {e.tfinger.x * out.x, e.tfinger.y * out.y};
      ev.touch = true;
      if (e.type == SDL_FINGERMOTION) {
        ev.type = InputType::PointerMotion;
        ev.left_held = true;
      } else {
        ev.type = e.type == SDL_FINGERDOWN ? InputType::PointerDown : InputType::PointerUp;
        ev.button = PointerButton::Left;
        // Cleared on release so that the next finger to touch can take over the pointer.
        if (e.type == SDL_FINGERUP) finger_down_ = false;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      ev.type = e.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
      ev.key = e.key.keysym.sym;
      ev.modifiers = e.key.keysym.mod;
      ev.repeat = e.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      ev.type = InputType::Text;
      ev.text = e.text.text;
      break;
    case SDL_TEXTEDITING:
      ev.type = InputType::TextEditing;
      ev.text = e.edit.text;
      ev.cursor = e.edit.start;
      ev.selection_length = e.edit.length;
      break;
    case SDL_TEXTEDITING_EXT:
      ev.type = InputType::TextEditing;
      ev.text = e.editExt.text ? e.editExt.text : "";
      ev.cursor = e.editExt.start;
      ev.selection_length = e.editExt.length;
      // The extended event's text is allocated by SDL and must be freed by whoever receives the
      // event.
      SDL_free(e.editExt.text);
      break;
    default:
      return;
  }
  tree_->dispatch(ev);
}

bool Engine::step(bool present) {
  tree_->frame();
  // The tree's frame runs first because timers and tweens in it may ask for the redraw tested
  // here.
  if (!tree_->redraw_needed() || !ok()) return false;
  if (present) {
    draw();
  } else {
    render();
  }
  return true;
}

void Engine::render() {
  if (ok()) tree_->draw(*painter_);
}

void Engine::draw() {
  if (!ok()) return;
  render();
  SDL_RenderPresent(renderer_);
}

int Engine::run() {
  if (!ok()) return 1;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  while (!tree_->quit_requested()) {
    const Uint32 started = SDL_GetTicks();
    SDL_Event e;
    // While something runs or waits to be drawn the loop must not block, so it just empties the
    // queue.
    if (tree_->busy() || tree_->redraw_needed()) {
      while (SDL_PollEvent(&e)) handle_event(e);
    } else {
      int wait = kIdleWaitMs;
      // A timer due in 120 ms waits 120, an overdue one 0, and one 3000 ms away 500.
      if (auto due = tree_->next_timer_ms())
        wait = static_cast<int>(std::clamp(*due - clock_->now_ms(), 0.0, static_cast<double>(kIdleWaitMs)));
      if (SDL_WaitEventTimeout(&e, wait)) {
        // Takes the rest of the queue too, so a burst of events costs one frame and not one each.
        handle_event(e);
        while (SDL_PollEvent(&e)) handle_event(e);
      }
    }
    const bool drew = step();
    // With vsync, presenting already paces the loop. Without it, a frame that took 5 ms sleeps for
    // 11 more.
    if (drew && !vsync) {
      Uint32 spent = SDL_GetTicks() - started;
      if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
    }
  }
  return 0;
}

}  // namespace kh
