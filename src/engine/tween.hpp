#pragma once
// Tweens on the engine clock. A tween belongs to a node (SceneTree::create_tween or
// Node-in-tree helpers) and dies with it. It is a list of steps run in sequence; a step is one
// or more tracks run in parallel. Each track moves a property from its value when the track
// starts (or a given `from`) to `to` over some seconds, after an optional delay, with an
// easing. When every step is done the tween runs its `finished` callbacks; kill() stops it
// where it stands and runs nothing more.
//
//   auto tw = tree.create_tween(card);
//   tw->tween(modulate_of(card), Color::white(), 0.25).from(Color::transparent());
//   tw->parallel().tween(position_of(card), {0, 100}, 0.25).ease(Ease::QuadOut);
//   tw->callback([&] { ... });   // a step of its own, after both tracks
//   tw->on_finished([&] { ... });
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/color.hpp"
#include "engine/geometry.hpp"
#include "engine/signal.hpp"

namespace kh {

class Control;

enum class Ease { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut };
// Eased progress for t in 0..1.
double apply_ease(Ease ease, double t);

// A value a track can read and write.
template <class T>
struct Property {
  std::function<T()> get;
  std::function<void(const T&)> set;
};
// Properties of a control; they do nothing once the control is gone.
Property<Vec2> position_of(Control& control);
Property<Vec2> size_of(Control& control);
Property<Vec2> scale_of(Control& control);
Property<double> rotation_of(Control& control);
Property<Color> modulate_of(Control& control);
Property<Color> self_modulate_of(Control& control);

inline double lerp_value(double a, double b, double t) { return a + (b - a) * t; }
inline Vec2 lerp_value(Vec2 a, Vec2 b, double t) { return a + (b - a) * t; }
inline Color lerp_value(const Color& a, const Color& b, double t) { return Color::lerp(a, b, t); }

class Track {
 public:
  virtual ~Track() = default;
  double delay() const { return delay_; }
  double duration() const { return duration_; }

 protected:
  friend class Tween;
  virtual void begin() {}
  virtual void apply(double eased) = 0;
  double delay_ = 0, duration_ = 0;
  Ease ease_ = Ease::Linear;
  bool started_ = false, done_ = false;
};

template <class T>
class ValueTrack final : public Track {
 public:
  ValueTrack(Property<T> property, T to, double seconds) : property_(std::move(property)), to_(to) {
    duration_ = seconds;
  }
  ValueTrack& from(T value) { from_ = value; return *this; }
  ValueTrack& ease(Ease e) { ease_ = e; return *this; }
  ValueTrack& delay(double seconds) { delay_ = seconds; return *this; }

 private:
  void begin() override {
    if (!from_) from_ = property_.get ? property_.get() : to_;
  }
  void apply(double eased) override {
    if (property_.set) property_.set(lerp_value(*from_, to_, eased));
  }
  Property<T> property_;
  T to_;
  std::optional<T> from_;
};

class Tween {
 public:
  explicit Tween(double start_ms, WeakLife owner) : start_ms_(start_ms), owner_(std::move(owner)) {}

  template <class T>
  ValueTrack<T>& tween(Property<T> property, T to, double seconds) {
    auto track = std::make_unique<ValueTrack<T>>(std::move(property), to, seconds);
    ValueTrack<T>& ref = *track;
    append(std::move(track));
    return ref;
  }
  // Overload so `tween(rotation_of(c), 45, 1)` needs no cast.
  ValueTrack<double>& tween(Property<double> property, double to, double seconds) {
    return tween<double>(std::move(property), to, seconds);
  }
  // A step that calls fn once.
  Tween& callback(std::function<void()> fn);
  // A step that waits.
  Tween& interval(double seconds);
  // The next track joins the step of the previous one.
  Tween& parallel() { join_next_ = true; return *this; }
  // Every following track joins the current step.
  Tween& set_parallel(bool all) { all_parallel_ = all; return *this; }
  Tween& on_finished(std::function<void()> fn) { finished.connect(std::move(fn)); return *this; }

  void kill() { killed_ = true; }
  bool running() const { return !killed_ && !finished_ && !owner_.expired(); }
  bool is_finished() const { return finished_; }
  // Seconds the whole tween lasts.
  double total_seconds() const;

  Signal<> finished;

  // Moves the tween to the clock time `now_ms` (called by the tree every frame).
  void advance_to(double now_ms);

 private:
  void append(std::unique_ptr<Track> track);
  static double step_seconds(const std::vector<std::unique_ptr<Track>>& step);

  double start_ms_;
  WeakLife owner_;
  std::vector<std::vector<std::unique_ptr<Track>>> steps_;
  bool join_next_ = false, all_parallel_ = false;
  bool killed_ = false, finished_ = false;
};

}  // namespace kh
