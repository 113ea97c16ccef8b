#include "kit/dim_scrim.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/color_rect.hpp"
#include "engine/painter.hpp"
#include "engine/scene_tree.hpp"

namespace kh {

namespace {

// The whole window in a control's own units. The scrim lives on the design canvas, but on a
// window of another shape the bands beside the canvas must darken with it and take its taps.
Rect window_area(const Control& control) {
  const Rect own({0, 0}, control.size());
  const SceneTree* tree = control.tree();
  const Transform2D xf = control.global_transform();
  if (tree == nullptr || xf.determinant() == 0) return own;
  const Transform2D to_local = xf.inverse();
  const Vec2 a = to_local.apply({0, 0});
  const Vec2 b = to_local.apply(tree->window_size());
  const double left = std::min({a.x, b.x, own.x}), top = std::min({a.y, b.y, own.y});
  const double right = std::max({a.x, b.x, own.x + own.w}), bottom = std::max({a.y, b.y, own.y + own.h});
  return {left, top, right - left, bottom - top};
}

class WindowDim final : public ColorRect {
 public:
  using ColorRect::ColorRect;

 protected:
  void draw(Painter& painter) override { painter.fill_rect(window_area(*this), color()); }
};

class ScrimButton final : public Button {
 public:
  explicit ScrimButton(std::function<void()> on_press) {
    set_name("DimScrim");
    set_fill_parent(true);
    auto* dim = add<WindowDim>(DimScrim::COLOR);
    dim->set_name("Dim");
    dim->set_fill_parent(true);
    dim->set_mouse_filter(MouseFilter::Ignore);
    pressed.connect([this, on_press = std::move(on_press)] {
      if (built_ms_ && tree() != nullptr && tree()->now_ms() - *built_ms_ >= DimScrim::TAP_GUARD_MS && on_press)
        on_press();
    });
  }

  bool has_point(Vec2 local) const override { return window_area(*this).contains(local); }

 protected:
  void on_enter_tree() override {
    if (!built_ms_) built_ms_ = tree()->now_ms();
  }

 private:
  std::optional<double> built_ms_;
};

}  // namespace

std::unique_ptr<Button> DimScrim::button(std::function<void()> on_press) {
  return std::make_unique<ScrimButton>(std::move(on_press));
}

}  // namespace kh
