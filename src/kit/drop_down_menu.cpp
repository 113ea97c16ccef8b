/*
 * Rebuilds the menu's children at every opening: the scrim first, then an optional paper panel,
 * then one button per option. Closing discards them all and makes the layer ignore the mouse
 * again, so open_, the children and the mouse filter change together.
 */
#include "kit/drop_down_menu.hpp"

#include "engine/button.hpp"
#include "engine/panel.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/layout.hpp"
#include "kit/renew_content.hpp"

namespace kh {

DropDownMenu::DropDownMenu() : Control("DropDownMenu") {
  set_fill_parent(true);
  set_mouse_filter(MouseFilter::Ignore);
}

void DropDownMenu::open(Vec2 corner, double width, const std::vector<std::string_view>& options,
                        std::function<void(int)> on_pick, const Look& look) {
  close();
  open_ = true;
  set_mouse_filter(MouseFilter::Pass);
  // Added first, so the options lie above it and get their presses before it.
  add_child(DimScrim::button([this] { close(); }));
  const double height = look.option_h * static_cast<double>(options.size());
  if (!look.boxed) add<Panel>(FlatStyle{card_palette::CARD_PAPER})->set_rect(_even_rect({corner, {width, height}}));
  // The option handlers share one callback instead of each holding a copy of the host's function.
  auto pick = std::make_shared<std::function<void(int)>>(std::move(on_pick));
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    auto* option = add<Button>();
    option->set_name("sort_option");
    // With a height of 48 the third option starts 96 below the corner.
    option->set_rect(_even_rect({corner.x, corner.y + i * look.option_h, width, look.option_h}));
    const Color border = look.boxed ? card_palette::LINE_STROKE : Color::transparent();
    option->set_all_styles(flat_style(FlatStyle{look.boxed ? card_palette::CARD_PAPER : Color::transparent(), border,
                                                look.boxed ? 2.0 : 0.0, 0, false}));
    option->set_text(std::string(options[i]));
    option->caption().set_font(look.font);
    option->caption().set_font_size(look.font_size);
    option->set_text_color(ButtonState::Normal, card_palette::INK_DEEP);
    option->pressed.connect(*option, [this, pick, i] {
      // Closing comes first, so the host's callback sees the menu closed, and a menu it opens from
      // there stays open.
      close();
      if (*pick) (*pick)(i);
    });
  }
}

void DropDownMenu::close() {
  discard_children(*this);
  set_mouse_filter(MouseFilter::Ignore);
  open_ = false;
}

}  // namespace kh
