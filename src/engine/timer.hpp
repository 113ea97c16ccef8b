#pragma once
// One-shot and repeating timers on the engine clock (SceneTree::start_timer). A timer belongs
// to a node and dies with it; stop() cancels it.
#include <functional>

#include "engine/signal.hpp"

namespace kh {

class Timer {
 public:
  Timer(double due_ms, double interval_ms, bool repeat, std::function<void()> fn, WeakLife owner)
      : due_ms_(due_ms), interval_ms_(interval_ms), repeat_(repeat), fn_(std::move(fn)), owner_(std::move(owner)) {}

  void stop() { stopped_ = true; }
  bool active() const { return !stopped_ && !owner_.expired(); }
  double due_ms() const { return due_ms_; }

  // Fires when `now_ms` reached the due time (repeating ones as often as they fell due).
  void advance_to(double now_ms);

 private:
  double due_ms_, interval_ms_;
  bool repeat_;
  std::function<void()> fn_;
  WeakLife owner_;
  bool stopped_ = false;
};

}  // namespace kh
