/*
 * Shows one card at a time over a scrim, with visibility as the only record of being open.
 */
#include "kit/overlay.hpp"

#include "kit/dim_scrim.hpp"
#include "kit/renew_content.hpp"

namespace kh {

Overlay::Overlay() : Control("Overlay") {
  set_fill_parent(true);
  set_z_index(OVERLAY_LAYER);
  set_visible(false);
  set_mouse_filter(MouseFilter::Ignore);
  add_scrim();
}

void Overlay::add_scrim() {
  scrim_ = add_child(DimScrim::button([this] {
    // The action is looked up at each tap, so one set after the scrim was built still applies.
    if (scrim_action_) {
      scrim_action_();
    } else {
      close();
    }
  }));
}

Control* Overlay::add_card(std::unique_ptr<Control> card) {
  card->set_visible(false);
  return add_child(std::move(card));
}

void Overlay::open(Control* card) {
  _raise_layer(*this);
  for (const auto& child : children())
    if (auto* c = dynamic_cast<Control*>(child.get())) c->set_visible(c == scrim_ || c == card);
  // A null card fails this cast too, leaving the scrim alone on show.
  if (auto* refreshable = dynamic_cast<Refreshable*>(card)) refreshable->refresh();
}

void Overlay::close() {
  for (const auto& child : children())
    if (auto* c = dynamic_cast<Control*>(child.get())) c->set_visible(false);
  _lower_layer(*this);
  // Emitted last, so listeners already find is_open() false.
  closed.emit();
}

void Overlay::clear() {
  // This discards the old scrim too, so add_scrim must follow to renew scrim_.
  discard_children(*this);
  add_scrim();
}

}  // namespace kh
