#pragma once
// A horizontal slider: a value from min to max in steps, set by a press on the slider and by
// dragging along it. `value_changed` runs at every change of the value (each press, and each
// step a drag passes over, however few motion events arrive), never for set_value_no_signal.
//
// Look, bottom to top: the track (a style box over a band `track_height` high, centred in the
// slider's height; 0 uses the whole height), the filled part of the track from its left end up
// to the value (its own style box, another one while the pointer is over the slider), and the
// handle picture centred on the value. Each part is optional.
//
// The value follows the pointer along the slider less the handle's width, so the handle's
// centre sits under the finger; without a handle the whole width is the range.
#include <memory>

#include "engine/control.hpp"
#include "engine/style_box.hpp"
#include "engine/texture.hpp"

namespace kh {

class HSlider : public Control {
 public:
  HSlider();

  double min_value() const { return min_; }
  double max_value() const { return max_; }
  // A range whose ends are swapped is put in order; the value is kept inside it.
  void set_range(double min_value, double max_value);
  double step() const { return step_; }
  // 0 or less: any value.
  void set_step(double step);

  double value() const { return value_; }
  // Clamped to the range and taken to the nearest step from min; emits when it changes.
  void set_value(double value);
  void set_value_no_signal(double value);

  // Whether the mouse wheel moves the value by one step (on by default).
  bool scrollable() const { return scrollable_; }
  void set_scrollable(bool on) { scrollable_ = on; }

  double track_height() const { return track_height_; }
  void set_track_height(double height);
  void set_track_style(std::shared_ptr<const StyleBox> style);
  void set_fill_style(std::shared_ptr<const StyleBox> style);
  void set_fill_hover_style(std::shared_ptr<const StyleBox> style);
  void set_handle(TexturePtr texture);

  // The value under a point of the slider (own units), and where a value lies along it.
  double value_at(double x) const;
  double position_of(double value) const;

  Signal<double> value_changed;

 protected:
  bool on_input(const InputEvent& event) override;
  void on_hover_changed(bool hovered) override;
  void draw(Painter& painter) override;

 private:
  double snapped(double value) const;
  bool store(double value);  // true when the value changed
  // A drag's move: every step from the value to `target`, each reported in turn.
  void drag_to(double target);
  double handle_width() const;

  double min_ = 0, max_ = 100, step_ = 1, value_ = 0;
  bool scrollable_ = true;
  bool dragging_ = false, hovered_ = false;
  double track_height_ = 0;
  std::shared_ptr<const StyleBox> track_style_, fill_style_, fill_hover_style_;
  TexturePtr handle_;
};

}  // namespace kh
