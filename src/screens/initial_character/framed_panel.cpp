/*
 * Builds a framed card from four stacked layers: a fill, an empty content control and two frame
 * lines. _framed_panel creates the card under the parent, and add_layer gives each layer its inset
 * and keeps it in step with the card's size. Callers then reach the content control through
 * _panel_content.
 */
#include "screens/initial_character/framed_panel.hpp"

#include "engine/color_rect.hpp"
#include "engine/panel.hpp"
#include "kit/layout.hpp"

namespace kh {

namespace {

template <class T>
T* add_layer(Control& card, std::unique_ptr<T> layer, const char* name, double inset) {
  layer->set_name(name);
  // A card of 200 × 100 with inset 4 gives a layer at 4, 4 of size 192 × 92.
  layer->set_rect({inset, inset, card.size().x - 2 * inset, card.size().y - 2 * inset});
  layer->set_mouse_filter(MouseFilter::Ignore);
  T* raw = card.add_child(std::move(layer));
  // The layers follow the card when a caller resizes it (the name plate grows with the name).
  card.resized.connect(*raw, [&card, raw, inset] {
    raw->set_rect({inset, inset, card.size().x - 2 * inset, card.size().y - 2 * inset});
  });
  return raw;
}

}  // namespace

FlatStyle _line_style(Color fill, Color border, double width, double radius) {
  return FlatStyle{fill, border, width, radius, true};
}

Control* _framed_panel(Control& parent, const Rect& rect, Color fill, Color frame_tint) {
  auto* card = parent.add<Control>();
  card->set_rect(_even_rect(rect));
  card->set_mouse_filter(MouseFilter::Ignore);
  // The fill is inset by the outer line's width, so it does not lie beneath that line.
  add_layer(*card, std::make_unique<ColorRect>(fill), "Fill", PANEL_OUTER_WIDTH);
  add_layer(*card, std::make_unique<Control>(), "Content", 0)->set_clip_children(false);
  add_layer(*card,
            std::make_unique<Panel>(_line_style(Color::transparent(), frame_tint, PANEL_OUTER_WIDTH, 4)),
            "OuterFrame", 0);
  add_layer(*card,
            std::make_unique<Panel>(_line_style(Color::transparent(), frame_tint.with_alpha(frame_tint.a * 0.85f),
                                                PANEL_INNER_WIDTH, 2)),
            "InnerFrame", PANEL_INNER_INSET);
  return card;
}

// Finds the layer by the name given in _framed_panel, so the two strings must stay the same.
Control* _panel_content(Control& card) { return card.find_as<Control>("Content", false); }

}  // namespace kh
