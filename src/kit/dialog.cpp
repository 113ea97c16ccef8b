#include "kit/dialog.hpp"

#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/paper_frame.hpp"

namespace kh {

namespace {

constexpr double kTextX = 40, kTextW = 540;
constexpr double kBodyY = 98;
constexpr Vec2 kButtonPos{192, 286};

Label* add_centered_label(Control& parent, std::unique_ptr<Label> label, const Rect& rect) {
  label->set_rect(rect);
  label->set_centered();
  return parent.add_child(std::move(label));
}

}  // namespace

Control* _make_dialog_card(Overlay& overlay, std::string title_text, const DialogLook& look) {
  auto card = std::make_unique<Control>("Dialog");
  card->set_rect({_even_vec((DESIGN_SIZE - CONFIRM_POPUP_SIZE) / 2), CONFIRM_POPUP_SIZE});
  card->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*card);
  add_centered_label(*card, _label(std::move(title_text), 40, look.title, 2), {kTextX, 46, kTextW, 52});
  _add_close(*card, _close_dialog_corner(CONFIRM_POPUP_SIZE.x), [&overlay] { overlay.close(); }, look.close);
  return overlay.add_card(std::move(card));
}

Control* _make_dialog(Overlay& overlay, std::string title_text, std::string body_text, std::string confirm_text,
                      Action on_confirm, const DialogLook& look) {
  Control* card = _make_dialog_card(overlay, std::move(title_text), look);
  const bool has_button = !confirm_text.empty() && on_confirm;
  if (has_button) _add_red_confirm_button(*card, {kButtonPos, CONFIRM_TEXT_BTN}, std::move(confirm_text), std::move(on_confirm));
  const double body_bottom = has_button ? kButtonPos.y : CONFIRM_POPUP_SIZE.y - 36;
  Label* body = add_centered_label(*card, _label(std::move(body_text), 28, look.body), {kTextX, kBodyY, kTextW, body_bottom - kBodyY});
  body->set_name("Body");
  body->set_wrap(true);
  return card;
}

}  // namespace kh
