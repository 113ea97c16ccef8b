/*
 * Turns clock time into property values. A tween holds steps that follow one another, each a list
 * of tracks run side by side; an advance walks the steps from the first, using the time since the
 * start, so a late frame catches up on the steps it missed, in order. Property makers wrap a
 * control in a weak handle, and callbacks and waits are tracks too, which lets them share the same
 * timing.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/control.hpp"

namespace kh {

double apply_ease(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  constexpr double pi = std::numbers::pi;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::SineIn: return 1 - std::cos(t * pi / 2);
    case Ease::SineOut: return std::sin(t * pi / 2);
    case Ease::SineInOut: return -(std::cos(pi * t) - 1) / 2;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    // Both halves meet at 0.5; for t = 0.75 the second gives 1 - 0.5 * 0.5 / 2 = 0.875.
    case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
  }
  return t;
}

namespace {

template <class T, class Get, class Set>
Property<T> control_property(Control& control, Get get, Set set) {
  // The closures hold the control weakly, since a tween may outlive it: reads then give a default
  // value and writes do nothing.
  Weak<Control> handle(&control);
  return {[handle, get]() -> T {
            Control* c = handle.get();
            return c ? get(*c) : T{};
          },
          [handle, set](const T& value) {
            if (Control* c = handle.get()) set(*c, value);
          }};
}

}  // namespace

Property<Vec2> position_of(Control& c) {
  return control_property<Vec2>(c, [](Control& k) { return k.position(); }, [](Control& k, Vec2 v) { k.set_position(v); });
}
Property<Vec2> size_of(Control& c) {
  return control_property<Vec2>(c, [](Control& k) { return k.size(); }, [](Control& k, Vec2 v) { k.set_size(v); });
}
Property<Vec2> scale_of(Control& c) {
  return control_property<Vec2>(c, [](Control& k) { return k.scale(); }, [](Control& k, Vec2 v) { k.set_scale(v); });
}
Property<double> rotation_of(Control& c) {
  return control_property<double>(c, [](Control& k) { return k.rotation_degrees(); },
                                  [](Control& k, double v) { k.set_rotation_degrees(v); });
}
Property<Color> modulate_of(Control& c) {
  return control_property<Color>(c, [](Control& k) { return k.modulate(); },
                                 [](Control& k, const Color& v) { k.set_modulate(v); });
}
Property<Color> self_modulate_of(Control& c) {
  return control_property<Color>(c, [](Control& k) { return k.self_modulate(); },
                                 [](Control& k, const Color& v) { k.set_self_modulate(v); });
}

namespace {

// A track that runs a function once when it starts.
class CallbackTrack final : public Track {
 public:
  explicit CallbackTrack(std::function<void()> fn) : fn_(std::move(fn)) {}

 private:
  void begin() override {
    if (fn_) fn_();
  }
  void apply(double) override {}
  std::function<void()> fn_;
};

class WaitTrack final : public Track {
 public:
  explicit WaitTrack(double seconds) { duration_ = seconds; }

 private:
  void apply(double) override {}
};

}  // namespace

Tween& Tween::callback(std::function<void()> fn) {
  append(std::make_unique<CallbackTrack>(std::move(fn)));
  return *this;
}

Tween& Tween::interval(double seconds) {
  append(std::make_unique<WaitTrack>(seconds));
  return *this;
}

void Tween::append(std::unique_ptr<Track> track) {
  // The first track opens a step even after parallel(), and that join request is spent by a single
  // track, while set_parallel lasts.
  if (steps_.empty() || !(join_next_ || all_parallel_)) steps_.emplace_back();
  steps_.back().push_back(std::move(track));
  join_next_ = false;
}

double Tween::step_seconds(const std::vector<std::unique_ptr<Track>>& step) {
  double longest = 0;
  // A delay lengthens the step: 0.1 s of delay and 0.25 s of run outlast a 0.3 s track, giving
  // 0.35. A negative duration counts as zero.
  for (const auto& track : step) longest = std::max(longest, track->delay_ + std::max(0.0, track->duration_));
  return longest;
}

double Tween::total_seconds() const {
  double sum = 0;
  for (const auto& step : steps_) sum += step_seconds(step);
  return sum;
}

namespace {
// Clock times are sums of milliseconds; a step that ends "at" a time must count as ended there.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void Tween::advance_to(double now_ms) {
  if (!running()) return;
  const double elapsed = (now_ms - start_ms_) / 1000.0 + kTimeSlack;
  double step_start = 0;
  for (auto& step : steps_) {
    if (elapsed < step_start) return;
    // With steps of 0.25 and 0.5 s, 0.4 s after the start puts the second step at local 0.15, so t
    // is 0.3.
    const double local = elapsed - step_start;
    for (auto& track : step) {
      if (track->done_ || local < track->delay_) continue;
      if (!track->started_) {
        track->started_ = true;
        track->begin();
        if (!running()) return;  // a callback killed the tween or freed its owner
      }
      double t = track->duration_ > 0 ? (local - track->delay_) / track->duration_ : 1.0;
      // Snapping to 1 lands the last value on its target and lets the track be marked done.
      if (t >= 1 - kTimeSlack) t = 1;
      track->apply(apply_ease(track->ease_, t));
      if (t >= 1) track->done_ = true;
    }
    const double length = step_seconds(step);
    if (local < length) return;
    step_start += length;
  }
  // Set before the signal, so callbacks see a tween that no longer runs and a nested advance
  // returns at once.
  finished_ = true;
  finished.emit();
}

}  // namespace kh
