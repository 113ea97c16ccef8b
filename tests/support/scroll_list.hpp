#pragma once
// The list that the engine's and the kit's scroll tests drag, fling and tap: a 400 × 300
// scroll container at (100, 100) of a 1080 × 1920 canvas scaled by `canvas_scale`, its content
// still empty. Header only.
#include "engine/control.hpp"
#include "engine/scroll_container.hpp"

namespace kh::testing {

inline ScrollContainer* add_scroll_list(Control& root, double canvas_scale = 1.0) {
  auto* canvas = root.add<Control>("canvas");
  canvas->set_rect({0, 0, 1080, 1920});
  canvas->set_scale({canvas_scale, canvas_scale});
  canvas->set_mouse_filter(MouseFilter::Ignore);
  auto* list = canvas->add<ScrollContainer>();
  list->set_rect({100, 100, 400, 300});
  return list;
}

}  // namespace kh::testing
