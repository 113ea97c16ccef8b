/*
 * Rounds coordinates down to even numbers and keeps a canvas of fixed size fitted to its screen:
 * _add_design_root fits it once at creation, then the resized signal runs _fit_design again.
 */
#include "kit/layout.hpp"

#include <cmath>

namespace kh {

double _even(double v) { return std::floor(v / 2.0) * 2.0; }

Vec2 _even_vec(Vec2 p) { return {_even(p.x), _even(p.y)}; }

// Position and size are rounded separately, so the far edge can move by more than either: x 7 and
// width 9 become 6 and 8, taking the right edge from 16 to 14.
Rect _even_rect(const Rect& r) { return {_even_vec(r.position()), _even_vec(r.size())}; }

void _fit_design(const Control& screen, Control* design_root) {
  if (design_root == nullptr) return;
  auto fit = fit_canvas(screen.size(), DESIGN_SIZE);
  if (!fit) return;  // a minimised window
  design_root->set_scale({fit->scale, fit->scale});
  design_root->set_position(fit->offset);
}

Control* add_area(Control& parent, const Rect& rect, std::string name) {
  auto* area = parent.add<Control>();
  if (!name.empty()) area->set_name(std::move(name));
  area->set_rect(_even_rect(rect));
  area->set_mouse_filter(MouseFilter::Ignore);
  return area;
}

Control* _add_design_root(Control& screen) {
  auto* root = screen.add<Control>("design_root");
  root->set_size(DESIGN_SIZE);
  root->set_mouse_filter(MouseFilter::Ignore);
  _fit_design(screen, root);
  screen.resized.connect(*root, [&screen, root] { _fit_design(screen, root); });
  return root;
}

}  // namespace kh
