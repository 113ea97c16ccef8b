/*
 * Builds labels through one path: the shorter _label loads the display font and hands over to the
 * longer one, which applies the whole style, and add_label then sizes and aligns the result before
 * moving it into the parent.
 */
#include "kit/label_factory.hpp"

#include <algorithm>

#include "kit/display_font.hpp"
#include "kit/layout.hpp"

namespace kh {

std::unique_ptr<Label> _label(std::string text_value, int size_value, Color color, int outline) {
  return _label(std::move(text_value), size_value, color, DisplayFont::load_kaiti(), outline);
}

std::unique_ptr<Label> _label(std::string text_value, int size_value, Color color, const Font& font, int outline) {
  auto label = std::make_unique<Label>(std::move(text_value));
  label->set_font(font);
  label->set_font_size(size_value);
  label->set_color(color);
  // An outline of 9 becomes 4, and −1 becomes 0.
  label->set_outline_size(std::clamp(outline, 0, LABEL_OUTLINE_MAX));
  label->set_outline_color(color);
  label->set_mouse_filter(MouseFilter::Ignore);
  label->set_clip_children(false);
  return label;
}

Label* add_label(Control& parent, std::string text_value, const Rect& rect, const TextLook& look, const Font& font) {
  auto label = _label(std::move(text_value), look.size, look.color, font, look.outline);
  label->set_rect(_even_rect(rect));
  label->set_align(look.align);
  label->set_vertical_align(look.vertical_align);
  return parent.add_child(std::move(label));
}

// Measures again after each step, and stops at min_size even if the text is still too wide.
void fit_label_width(Label& label, int min_size) {
  while (label.font_size() > min_size && label.content_width() > label.size().x) label.set_font_size(label.font_size() - 1);
}

}  // namespace kh
