#pragma once
// The platform: SDL's video, one resizable window, its renderer, the scene tree and the main
// loop (event pump, clock, timers and tweens, deferred calls, drawing). The loop draws only
// when something changed or something runs (a tween, a processing node), and otherwise
// sleeps until the next event or timer, so an idle screen costs next to nothing.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "core/clock.hpp"
#include "engine/painter.hpp"
#include "engine/scene_tree.hpp"

namespace kh {

struct EngineOptions {
  std::string title = "kinhall";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool software_renderer = false;  // the headless harness draws on the CPU
};

class Engine {
 public:
  // With no clock given the engine runs on the real one.
  explicit Engine(const EngineOptions& options = {}, Clock* clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Whether the window and its renderer could be made.
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  SceneTree& tree() { return *tree_; }
  Clock& clock() { return *clock_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  Painter& painter() { return *painter_; }
  // Size of the drawing surface in pixels.
  Vec2 output_size() const;

  // One SDL event: window changes, quit, and input turned into the tree's events.
  void handle_event(const SDL_Event& event);
  // One frame: the tree's work, then drawing when needed. Returns whether it drew.
  bool step(bool present = true);
  // Draws and presents now.
  void draw();
  // Draws without presenting (headless tests read the pixels back).
  void render();
  // Runs until the game quits; returns the process exit code.
  int run();

 private:
  void refit();
  Vec2 to_pixels(double window_x, double window_y) const;

  std::unique_ptr<RealClock> own_clock_;
  Clock* clock_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<SceneTree> tree_;
  SDL_FingerID finger_ = 0;
  bool finger_down_ = false;
  bool video_ready_ = false;
  std::string error_;
};

}  // namespace kh
