/*
 * Assembles a dialog from a card, a body label and an optional button. _make_dialog_card builds
 * the card detached and then hands it to the overlay; _make_dialog fills that card in place and
 * returns it without opening it. The plain-string overload only wraps its body as rich text, so
 * both share one layout.
 */
#include "kit/dialog.hpp"

#include "kit/display_font.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/paper_frame.hpp"

namespace kh {

namespace {

constexpr double kTextX = 40, kTextW = 540;
constexpr double kBodyY = 98;
constexpr Vec2 kButtonPos{192, 286};

}  // namespace

Control* _make_dialog_card(Overlay& overlay, std::string title_text, const DialogLook& look) {
  auto card = std::make_unique<Control>("Dialog");
  card->set_rect({_even_vec((DESIGN_SIZE - CONFIRM_POPUP_SIZE) / 2), CONFIRM_POPUP_SIZE});
  card->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*card);
  add_label(*card, std::move(title_text), {kTextX, 46, kTextW, 52}, {40, look.title, TextAlign::Center, 2},
            DisplayFont::load_kaiti());
  // The handler keeps a reference to the overlay, so the overlay must outlive the card.
  _add_close(*card, _close_dialog_corner(CONFIRM_POPUP_SIZE.x), [&overlay] { overlay.close(); }, look.close);
  return overlay.add_card(std::move(card));
}

Control* _make_dialog(Overlay& overlay, std::string title_text, std::string body_text, std::string confirm_text,
                      Action on_confirm, const DialogLook& look) {
  return _make_dialog(overlay, std::move(title_text), RichText{std::move(body_text), {}}, std::move(confirm_text),
                      std::move(on_confirm), look);
}

Control* _make_dialog(Overlay& overlay, std::string title_text, RichText body_text, std::string confirm_text,
                      Action on_confirm, const DialogLook& look) {
  Control* card = _make_dialog_card(overlay, std::move(title_text), look);
  // Decided before the text and the action are moved away on the next line, and used again for the
  // body height.
  const bool has_button = !confirm_text.empty() && on_confirm;
  if (has_button) _add_red_confirm_button(*card, {kButtonPos, CONFIRM_TEXT_BTN}, std::move(confirm_text), std::move(on_confirm));
  // The body is 286 - 98 = 188 high above a button, or 364 - 98 = 266 without one.
  const double body_bottom = has_button ? kButtonPos.y : CONFIRM_POPUP_SIZE.y - 36;
  Label* body = add_label(*card, "", {kTextX, kBodyY, kTextW, body_bottom - kBodyY}, {28, look.body, TextAlign::Center},
                          DisplayFont::load_kaiti());
  body->set_rich_text(std::move(body_text));
  body->set_name("Body");
  body->set_wrap(true);
  return card;
}

}  // namespace kh
