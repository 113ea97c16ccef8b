/*
 * Builds buttons from shared pieces: add_flat_button makes the child, rounds its rectangle and
 * connects the action, set_caption styles its text, and the public functions then add panels, a
 * line frame or a texture style. The size comes first, since panels are measured from the button,
 * and the other state colours come after the caption's normal one. The rectangle and corner
 * helpers only compute positions, which callers pass to the matching builder. Returned pointers
 * are to controls added under the given parent.
 */
#include "kit/buttons.hpp"

#include <algorithm>

#include "engine/panel.hpp"
#include "kit/display_font.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/preview_config.hpp"
#include "kit/tune_files.hpp"

namespace kh {

namespace {

Button* add_flat_button(Control& parent, const Rect& rect, Action callback) {
  auto* button = parent.add<Button>();
  button->set_rect(_even_rect(rect));
  // An empty action stays unconnected, since calling an empty std::function would throw.
  if (callback) button->pressed.connect(std::move(callback));
  return button;
}

// The button's own text in the display font, one colour in every state unless set later.
void set_caption(Button& button, std::string text, int font_size, Color color, int outline = 0) {
  Label& caption = button.caption();
  caption.set_font(DisplayFont::load_kaiti());
  caption.set_font_size(font_size);
  caption.set_outline_size(outline);
  // The caption lies over the button, so it must let presses through to it.
  caption.set_mouse_filter(MouseFilter::Ignore);
  button.set_text(std::move(text));
  button.set_text_color(ButtonState::Normal, color);
}

Panel* add_look_layer(Button& button, const char* name, const FlatStyle& style, double inset) {
  auto* layer = button.add<Panel>(style);
  layer->set_name(name);
  layer->set_mouse_filter(MouseFilter::Ignore);
  // Measured from the button's present size, so its rectangle must already be set: on 234 × 78 an
  // inset of 6 gives 222 × 66 at (6, 6).
  layer->set_rect({inset, inset, button.size().x - 2 * inset, button.size().y - 2 * inset});
  return layer;
}

}  // namespace

Button* _add_red_confirm_button(Control& parent, const Rect& rect, std::string text_value, Action callback) {
  Button* button = add_flat_button(parent, rect, std::move(callback));
  add_look_layer(*button, "Fill", {card_palette::SELECT_RED, Color::transparent(), 0, 4, true}, 0);
  // Added after the fill so that it draws above it.
  add_look_layer(*button, "InnerLine", {Color::transparent(), card_palette::CARD_PAPER, 2, 2, true}, 6);
  set_caption(*button, std::move(text_value), 28, Color::white());
  return button;
}

FramedButton add_framed_button(Control& parent, const Rect& rect, double inner_inset, Action on_press) {
  Button* button = add_flat_button(parent, rect, std::move(on_press));
  auto* frame = button->add<LineFrame>();
  frame->set_fill_color(card_palette::CARD_PAPER);
  frame->set_inner_inset(inner_inset);
  return {button, frame};
}

void paint_selected(LineFrame& frame, bool selected) {
  frame.set_line_color(selected ? card_palette::SELECT_RED : card_palette::LINE_BTN);
}

Button* _add_text_button(Control& parent, const Rect& rect, std::string text_value, Action callback, int font_size,
                         TextButtonLook look, double inner_inset) {
  FramedButton framed = add_framed_button(parent, rect, inner_inset, std::move(callback));
  framed.frame->set_inner_width(look == TextButtonLook::Framed ? FRAME_INNER_WIDTH : 0);
  if (look == TextButtonLook::RedText) framed.frame->hide();
  set_caption(*framed.button, std::move(text_value), font_size,
              look == TextButtonLook::RedText ? card_palette::SELECT_RED : card_palette::INK_DEEP);
  return framed.button;
}

Rect _confirm_rect(Vec2 confirm_size, ConfirmPlacement placement) {
  // Tuned numbers are kept on the canvas, so no tune file can push the button out of sight.
  const ConfirmTune tune = confirm_tune(confirm_size);
  const double w = std::clamp(tune.size.x, 2.0, DESIGN_SIZE.x);
  const double h = std::clamp(tune.size.y, 2.0, DESIGN_SIZE.y);
  // h is already at most the canvas height, so the clamp's upper bound cannot drop below its lower
  // one.
  const double y = placement == ConfirmPlacement::ByBottomGap ? _even(DESIGN_SIZE.y - CONFIRM_BOTTOM_GAP - h)
                                                              : std::clamp(tune.y, 0.0, DESIGN_SIZE.y - h);
  // The gap placement can go negative: with h equal to the canvas height, y would be about -40,
  // which the maximum lifts to 0.
  return {_even((DESIGN_SIZE.x - w) / 2), std::max(0.0, y), w, h};
}

std::shared_ptr<const StyleBox> _confirm_style(std::string_view path) {
  return std::make_shared<TextureStyleBox>(PreviewConfig::texture(path));
}

Button* _add_confirm_button(Control& canvas, const Rect& rect, std::string caption, Action action) {
  Button* button = add_flat_button(canvas, rect, std::move(action));
  // One picture serves every state, so only the caption colours set below tell the states apart.
  button->set_all_styles(_confirm_style(CONFIRM_BTN_PATH));
  set_caption(*button, std::move(caption), 52, Color::white(), 2);
  button->caption().set_outline_color(Color::rgb(0x5c140d));
  button->set_text_color(ButtonState::Hover, Color::rgb(0xfcedd4));
  button->set_text_color(ButtonState::Pressed, Color::rgb(0xd6bc9f));
  button->set_text_color(ButtonState::Disabled, Color::white().with_alpha(0.45f));
  return button;
}

Button* _add_back_button(Control& canvas, const BackLink& link, Action on_back) {
  Button* button = add_flat_button(canvas, link.rect, std::move(on_back));
  set_caption(*button, link.text, link.font_size, link.color, link.outline);
  button->caption().set_outline_color(link.outline_color);
  button->set_text_color(ButtonState::Hover, link.hover);
  button->set_text_color(ButtonState::Pressed, link.pressed);
  return button;
}

Vec2 _close_corner(double card_width, double inset) {
  // A card 620 wide with an inset of 36 puts the mark at (500, 36).
  return {_even(card_width - CLOSE_SIZE - inset), _even(inset)};
}

Vec2 _close_dialog_corner(double card_width) {
  // Ten units further right and up than _close_corner at its default inset: a card 620 wide gives
  // (510, 26).
  return {_even(card_width - CLOSE_SIZE - CLOSE_INSET + 10), _even(CLOSE_INSET - 10)};
}

Button* _add_close(Control& card, Vec2 position, Action on_close, const CloseColors& colors) {
  Button* button = add_flat_button(card, {position, {CLOSE_SIZE, CLOSE_SIZE}}, std::move(on_close));
  button->set_name("Close");
  set_caption(*button, "×", CLOSE_FONT, colors.normal);
  // Without a hover colour the normal one stands in, and the pressed state follows the same
  // choice.
  const Color hover = colors.hover.value_or(colors.normal);
  button->set_text_color(ButtonState::Hover, hover);
  button->set_text_color(ButtonState::Pressed, hover);
  return button;
}

std::shared_ptr<const StyleBox> _texture_style(std::string_view path, Color tint, Margins content) {
  return std::make_shared<TextureStyleBox>(PreviewConfig::texture(path), tint, content);
}

}  // namespace kh
