/*
 * Keeps a number within a range and on its steps, and shows and drives it as a horizontal slider.
 * Pointer input becomes a value through `value_at`, and `draw` turns the value back into a place
 * through `position_of`, so apart from snapping the two must stay inverse to each other. New
 * values pass through `store`, which snaps before it compares; `set_value` adds the signal, while
 * a change of range or step snaps the value again silently.
 */
#include "engine/h_slider.hpp"

#include <algorithm>
#include <cmath>

namespace kh {

HSlider::HSlider() = default;

// A value left outside the new range moves without a signal: at 80, a range of 0 to 50 brings it
// to 50.
void HSlider::set_range(double min_value, double max_value) {
  min_ = std::min(min_value, max_value);
  max_ = std::max(min_value, max_value);
  set_value_no_signal(value_);
}

void HSlider::set_step(double step) {
  step_ = step;
  set_value_no_signal(value_);
}

double HSlider::snapped(double value) const {
  if (std::isnan(value)) value = min_;
  double v = std::clamp(value, min_, max_);
  // Steps count from min, and max stays reachable when it is not a whole number of steps away: in
  // 0 to 10 by 4, 9 goes to 8, while 10 rounds to 12 and is cut back to 10.
  if (step_ > 0) v = std::min(max_, min_ + std::round((v - min_) / step_) * step_);
  return v;
}

bool HSlider::store(double value) {
  const double now = snapped(value);
  if (now == value_) return false;
  assign(value_, now);
  return true;
}

void HSlider::set_value(double value) {
  if (store(value)) value_changed.emit(value_);
}

void HSlider::set_value_no_signal(double value) { store(value); }

void HSlider::drag_to(double target) {
  target = snapped(target);
  // A fast finger sends few motion events; the value still passes every step on its way, so
  // whoever follows the value sees each one. A range of very many steps jumps instead.
  constexpr double kMaxWalk = 1000;
  if (step_ > 0 && std::abs(target - value_) / step_ <= kMaxWalk) {
    const double by = target > value_ ? step_ : -step_;
    // Half a step of slack ends the loop despite rounding in the sums; the call after it settles
    // on the target itself.
    while (std::abs(target - value_) > step_ / 2) {
      const double before = value_;
      set_value(value_ + by);
      if (value_ == before) break;  // a handler held the value where it was
    }
  }
  set_value(target);
}

void HSlider::set_track_height(double height) {
  assign(track_height_, height);
}

void HSlider::set_track_style(std::shared_ptr<const StyleBox> style) {
  track_style_ = std::move(style);
  queue_redraw();
}

void HSlider::set_fill_style(std::shared_ptr<const StyleBox> style) {
  fill_style_ = std::move(style);
  queue_redraw();
}

void HSlider::set_fill_hover_style(std::shared_ptr<const StyleBox> style) {
  fill_hover_style_ = std::move(style);
  queue_redraw();
}

void HSlider::set_handle(TexturePtr texture) {
  handle_ = std::move(texture);
  queue_redraw();
}

double HSlider::handle_width() const { return handle_ ? handle_->width() : 0.0; }

double HSlider::value_at(double x) const {
  const double span = size().x - handle_width();
  if (span <= 0 || max_ <= min_) return min_;
  // With a width of 110, a handle of 10 and a range of 0 to 100, x = 30 gives (30 - 5) / 100 =
  // 0.25, so 25; `position_of` takes 25 back to 30.
  const double ratio = std::clamp((x - handle_width() / 2) / span, 0.0, 1.0);
  return snapped(min_ + ratio * (max_ - min_));
}

double HSlider::position_of(double value) const {
  const double span = std::max(0.0, size().x - handle_width());
  const double ratio = max_ > min_ ? (std::clamp(value, min_, max_) - min_) / (max_ - min_) : 0.0;
  return handle_width() / 2 + ratio * span;
}

bool HSlider::on_input(const InputEvent& event) {
  switch (event.type) {
    case InputType::PointerDown:
      if (event.button != PointerButton::Left) return false;
      dragging_ = true;
      set_value(value_at(event.position.x));
      return true;
    case InputType::PointerMotion:
      if (!dragging_) return false;
      drag_to(value_at(event.position.x));
      return true;
    case InputType::PointerUp:
      if (event.button != PointerButton::Left) return false;
      dragging_ = false;
      return true;
    case InputType::Wheel: {
      if (!scrollable_ || event.wheel.y == 0) return false;
      // Without steps, one wheel event moves a hundredth of the range.
      const double by = step_ > 0 ? step_ : (max_ - min_) / 100;
      set_value(value_ + (event.wheel.y > 0 ? by : -by));
      return true;
    }
    default:
      return false;
  }
}

void HSlider::on_hover_changed(bool hovered) {
  assign(hovered_, hovered);
}

void HSlider::draw(Painter& painter) {
  const double band = track_height_ > 0 ? track_height_ : size().y;
  const Rect track(0, (size().y - band) / 2, size().x, band);
  if (track_style_) track_style_->draw(painter, track);
  const double at = position_of(value_);
  // Without a hover style the normal fill stays in use under the pointer.
  const StyleBox* fill = hovered_ && fill_hover_style_ ? fill_hover_style_.get() : fill_style_.get();
  if (fill != nullptr && at > 0) fill->draw(painter, {track.x, track.y, at, track.h});
  if (handle_ && !handle_->image().empty()) {
    const Rect place(at - handle_->width() / 2.0, (size().y - handle_->height()) / 2.0, handle_->width(),
                     handle_->height());
    painter.draw_texture(handle_->gpu(painter.sdl()), place);
  }
}

}  // namespace kh
