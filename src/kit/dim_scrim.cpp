#include "kit/dim_scrim.hpp"

#include <optional>

#include "engine/color_rect.hpp"
#include "engine/scene_tree.hpp"

namespace kh {

namespace {

class ScrimButton final : public Button {
 public:
  explicit ScrimButton(std::function<void()> on_press) {
    set_name("DimScrim");
    set_fill_parent(true);
    auto* dim = add<ColorRect>(DimScrim::COLOR);
    dim->set_name("Dim");
    dim->set_fill_parent(true);
    dim->set_mouse_filter(MouseFilter::Ignore);
    pressed.connect([this, on_press = std::move(on_press)] {
      if (built_ms_ && tree() != nullptr && tree()->now_ms() - *built_ms_ >= DimScrim::TAP_GUARD_MS && on_press)
        on_press();
    });
  }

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
