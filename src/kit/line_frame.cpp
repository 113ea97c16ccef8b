#include "kit/line_frame.hpp"

#include <algorithm>
#include <cmath>

#include "engine/panel.hpp"

namespace kh {

namespace {

Panel* add_layer(Control& frame, const char* name) {
  auto* layer = frame.add<Panel>();
  layer->set_name(name);
  layer->set_mouse_filter(MouseFilter::Ignore);
  return layer;
}

double line_pixels(double width) { return std::max(1.0, std::trunc(width)); }

}  // namespace

LineFrame::LineFrame() : Control("LineFrame") {
  set_mouse_filter(MouseFilter::Ignore);
  set_fill_parent(true);
}

void LineFrame::on_enter_tree() {
  if (fill_ != nullptr) return;  // entering again: the layers are there
  fill_ = add_layer(*this, "Fill");
  fill_->set_fill_parent(true);
  outer_ = add_layer(*this, "OuterLine");
  outer_->set_fill_parent(true);
  inner_ = add_layer(*this, "InnerLine");
  apply();
}

void LineFrame::on_resized() { place_inner_line(); }

void LineFrame::place_inner_line() {
  if (inner_ == nullptr) return;
  inner_->set_rect({inner_inset, inner_inset, std::max(0.0, size().x - 2 * inner_inset),
                    std::max(0.0, size().y - 2 * inner_inset)});
}

void LineFrame::apply() {
  if (fill_ == nullptr) return;
  const double radius = std::max(0, corner_radius);
  const bool smooth = corner_radius > 0;
  fill_->set_visible(fill_color.a > 0);
  fill_->set_flat_style({fill_color, Color::transparent(), 0, radius, smooth});
  outer_->set_flat_style({Color::transparent(), outer_color, line_pixels(outer_width), radius, smooth});
  inner_->set_visible(inner_width > 0);
  inner_->set_flat_style({Color::transparent(), inner_color, line_pixels(inner_width), radius, smooth});
  place_inner_line();
}

}  // namespace kh
