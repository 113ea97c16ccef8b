#include "screens/main_menu/main_menu_screen.hpp"

#include "engine/color_rect.hpp"
#include "engine/design_canvas.hpp"
#include "engine/panel.hpp"

namespace kh {

namespace {

// Scales and centres the canvas in the screen.
void fit(Control& screen, Control& canvas) {
  if (auto f = fit_canvas(screen.size())) {
    canvas.set_scale({f->scale, f->scale});
    canvas.set_position(f->offset);
  }
}

}  // namespace

void MainMenuScreen::on_enter_tree() {
  auto* paper = add<ColorRect>(Color::hex("f3eddf"));
  paper->set_fill_parent(true);
  paper->set_mouse_filter(MouseFilter::Ignore);
  auto* canvas = add<Control>("design_root");
  canvas->set_size(kDesignSize);
  auto* seal = canvas->add<Panel>(FlatStyle{Color::hex("934a40"), Color::hex("e0d1b9"), 6, 24, true});
  seal->set_rect({440, 760, 200, 400});
  fit(*this, *canvas);
  resized.connect(*canvas, [this, canvas] { fit(*this, *canvas); });
}

}  // namespace kh
