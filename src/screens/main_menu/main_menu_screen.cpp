#include "screens/main_menu/main_menu_screen.hpp"

#include "engine/color_rect.hpp"
#include "engine/panel.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"

namespace kh {

void MainMenuScreen::on_enter_tree() {
  auto* paper = add<ColorRect>(paper_palette::PAPER);
  paper->set_fill_parent(true);
  paper->set_mouse_filter(MouseFilter::Ignore);
  Control* canvas = _add_design_root(*this);
  auto* seal = canvas->add<Panel>(FlatStyle{paper_palette::RED, card_palette::CARD_PAPER, 6, 24, true});
  seal->set_rect(_even_rect({440, 760, 200, 400}));
}

}  // namespace kh
