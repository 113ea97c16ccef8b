/*
 * Draws a frame from three stacked panels: a fill, an outer line and an inner line. The fields
 * hold the look and restyle copies it into the panels, with setters calling it only when
 * assign_changed reports a change. The inner panel alone does not fill its parent, so
 * place_inner_line works out its rectangle on each restyle, inset change and resize.
 */
#include "kit/line_frame.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assign_changed.hpp"
#include "engine/panel.hpp"

namespace kh {

namespace {

Panel* add_layer(Control& frame, const char* name) {
  auto* layer = frame.add<Panel>();
  layer->set_name(name);
  layer->set_mouse_filter(MouseFilter::Ignore);
  return layer;
}

// Drops the fraction but keeps at least one pixel: 2.9 gives 2 and 0.4 gives 1.
double line_pixels(double width) { return std::max(1.0, std::trunc(width)); }

}  // namespace

LineFrame::LineFrame() : Control("LineFrame") {
  set_mouse_filter(MouseFilter::Ignore);
  set_fill_parent(true);
  fill_ = add_layer(*this, "Fill");
  fill_->set_fill_parent(true);
  outer_ = add_layer(*this, "OuterLine");
  outer_->set_fill_parent(true);
  inner_ = add_layer(*this, "InnerLine");
  // Runs last because it uses all three panels.
  restyle();
}

void LineFrame::set_fill_color(Color color) {
  if (assign_changed(fill_color_, color)) restyle();
}
void LineFrame::set_outer_color(Color color) {
  if (assign_changed(outer_color_, color)) restyle();
}
void LineFrame::set_inner_color(Color color) {
  if (assign_changed(inner_color_, color)) restyle();
}
void LineFrame::set_line_color(Color color) {
  set_outer_color(color);
  // The factor applies to the colour's own alpha: 0.5 gives an inner line at 0.425.
  set_inner_color(color.with_alpha(color.a * 0.85f));
}
void LineFrame::set_inner_inset(double inset) {
  if (assign_changed(inner_inset_, inset)) place_inner_line();
}
void LineFrame::set_outer_width(double width) {
  if (assign_changed(outer_width_, width)) restyle();
}
void LineFrame::set_inner_width(double width) {
  if (assign_changed(inner_width_, width)) restyle();
}
void LineFrame::set_corner_radius(int radius) {
  if (assign_changed(corner_radius_, radius)) restyle();
}

void LineFrame::on_resized() { place_inner_line(); }

void LineFrame::place_inner_line() {
  // A frame 12 wide with an inset of 8 would get −4, so the width stops at 0.
  inner_->set_rect({inner_inset_, inner_inset_, std::max(0.0, size().x - 2 * inner_inset_),
                    std::max(0.0, size().y - 2 * inner_inset_)});
}

void LineFrame::restyle() {
  const double radius = std::max(0, corner_radius_);
  const bool smooth = corner_radius_ > 0;
  fill_->set_visible(fill_color_.a > 0);
  fill_->set_flat_style({fill_color_, Color::transparent(), 0, radius, smooth});
  outer_->set_flat_style({Color::transparent(), outer_color_, line_pixels(outer_width_), radius, smooth});
  // Hiding is needed for a width of 0, since line_pixels would still return 1.
  inner_->set_visible(inner_width_ > 0);
  inner_->set_flat_style({Color::transparent(), inner_color_, line_pixels(inner_width_), radius, smooth});
  place_inner_line();
}

}  // namespace kh
