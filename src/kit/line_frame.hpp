#pragma once
// The double line that frames paper buttons, tabs, drop-downs, cards and list rows: an outer
// line along the inside of the frame's edges and a thinner inner line inset from it, over an
// optional fill. It fills the control it is added to and takes no presses, so the button or
// row beneath keeps them.
//
// Every setter restyles the frame at once, in the tree or not, so a frame shows its fields
// whenever they were set: before it was added, just after, or when a tab or row recolours.
#include "engine/control.hpp"
#include "kit/palettes.hpp"

namespace kh {

class Panel;

inline constexpr double FRAME_OUTER_WIDTH = 4;
inline constexpr double FRAME_INNER_WIDTH = 2;

class LineFrame : public Control {
 public:
  LineFrame();

  Color fill_color() const { return fill_color_; }
  Color outer_color() const { return outer_color_; }
  Color inner_color() const { return inner_color_; }
  double inner_inset() const { return inner_inset_; }
  double outer_width() const { return outer_width_; }
  double inner_width() const { return inner_width_; }
  int corner_radius() const { return corner_radius_; }

  void set_fill_color(Color color);  // no fill while its alpha is 0
  void set_outer_color(Color color);
  void set_inner_color(Color color);
  // Both lines in one colour, the inner one at 85 % of its opacity.
  void set_line_color(Color color);
  void set_inner_inset(double inset);  // of the inner line from every edge
  void set_outer_width(double width);  // drawn max(1, integer part) pixels thick
  void set_inner_width(double width);  // the same; 0 hides the inner line
  void set_corner_radius(int radius);  // of the fill and both lines; above 0 the edges are smoothed

 protected:
  void on_resized() override;

 private:
  void restyle();
  void place_inner_line();

  Color fill_color_ = Color::transparent();
  Color outer_color_ = card_palette::LINE_BTN;
  Color inner_color_ = card_palette::LINE_BTN.with_alpha(0.85f);
  double inner_inset_ = 8;
  double outer_width_ = FRAME_OUTER_WIDTH;
  double inner_width_ = FRAME_INNER_WIDTH;
  int corner_radius_ = 0;

  Panel* fill_ = nullptr;
  Panel* outer_ = nullptr;
  Panel* inner_ = nullptr;
};

}  // namespace kh
