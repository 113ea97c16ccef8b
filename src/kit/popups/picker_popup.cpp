/*
 * Keeps one content layer per picker and replaces it whenever a derived class rebuilds its card.
 * Scrim and close mark both go through the virtual close(), so an override there covers both ways
 * out.
 */
#include "kit/popups/picker_popup.hpp"

#include "kit/buttons.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/renew_content.hpp"

namespace kh {

PickerPopup::PickerPopup(std::string name) : Control(std::move(name)) {}

void PickerPopup::on_enter_tree() {
  set_fill_parent(true);
  set_z_index(LAYER);
  set_mouse_filter(MouseFilter::Ignore);
  hide();
}

void PickerPopup::show_on_top() { _raise_layer(*this); }

void PickerPopup::close() {
  // The layer is lowered before the signal, so a listener already sees the picker as closed.
  _lower_layer(*this);
  closed.emit();
}

Control* PickerPopup::rebuild_card(const Rect& card_rect, std::string title, const Font& font) {
  renew_content(*this, content_);
  // Added ahead of the card, which is therefore drawn above it.
  content_->add_child(DimScrim::button([this] { close(); }));
  auto* card = content_->add<Control>();
  card->set_rect(_even_rect(card_rect));
  _add_paper_frame(*card);
  _add_close(*card, _close_corner(card_rect.w), [this] { close(); },
             CloseColors{card_palette::INK_DEEP, std::nullopt});
  add_label(*card, std::move(title), {0, TITLE_Y, card_rect.w, TITLE_H},
            {40, card_palette::INK_DEEP, TextAlign::Center}, font);
  return card;
}

}  // namespace kh
