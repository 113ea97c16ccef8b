#pragma once
// The double line that frames paper buttons, tabs, drop-downs, cards and list rows: an outer
// line along the inside of the frame's edges and a thinner inner line inset from it, over an
// optional fill. It fills the control it is added to and takes no presses, so the button or
// row beneath keeps them.
//
// Set the fields before the frame enters the tree, or call apply() after changing them: a
// frame on screen changes only when apply() runs (tabs and rows recolour this way).
#include "engine/control.hpp"
#include "kit/palettes.hpp"

namespace kh {

class Panel;

inline constexpr double FRAME_OUTER_WIDTH = 4;
inline constexpr double FRAME_INNER_WIDTH = 2;

class LineFrame : public Control {
 public:
  LineFrame();

  Color fill_color = Color::transparent();  // no fill while its alpha is 0
  Color outer_color = card_palette::LINE_BTN;
  Color inner_color = card_palette::LINE_BTN.with_alpha(0.85f);
  double inner_inset = 8;   // of the inner line from every edge
  double outer_width = 4;   // drawn max(1, integer part) pixels thick
  double inner_width = 2;   // the same; 0 hides the inner line
  int corner_radius = 0;    // of the fill and both lines; above 0 the edges are smoothed

  // Restyles the three layers from the fields; nothing before the frame has entered the tree.
  void apply();

 protected:
  void on_enter_tree() override;
  void on_resized() override;

 private:
  void place_inner_line();

  Panel* fill_ = nullptr;
  Panel* outer_ = nullptr;
  Panel* inner_ = nullptr;
};

}  // namespace kh
