#pragma once
// A text label: text in a font at a size and colour, with an optional outline, aligned in the
// control's rectangle and, when wrapping is on, broken to the control's width between words
// and between CJK characters. Parts of the text may have colours of their own (rich text).
// The text is never clipped to the rectangle, unless it is cut to the label's width (one line
// ending in "…"). Rasterised at the scale the label is drawn at and kept in the shared text
// cache. Takes no presses.
#include <memory>
#include <optional>
#include <string>

#include "engine/control.hpp"
#include "engine/text.hpp"
#include "engine/text_cache.hpp"

namespace kh {

enum class VerticalAlign { Top, Center, Bottom };

class Label : public Control {
 public:
  Label();
  explicit Label(std::string text);

  const std::string& text() const { return text_; }
  // Plain text, all in the label's colour.
  void set_text(std::string text);
  // Text with colour runs; runs without a colour of their own take the label's.
  void set_rich_text(RichText rich);
  const std::vector<ColorSpan>& color_spans() const { return style_.spans; }
  const Font& font() const { return style_.font; }
  void set_font(Font font);
  int font_size() const { return style_.size; }
  void set_font_size(int size);
  Color color() const { return color_; }
  void set_color(Color color);
  int outline_size() const { return style_.outline; }
  void set_outline_size(int size);
  Color outline_color() const { return outline_color_; }
  void set_outline_color(Color color);
  TextAlign align() const { return style_.align; }
  void set_align(TextAlign align);
  VerticalAlign vertical_align() const { return v_align_; }
  void set_vertical_align(VerticalAlign align);
  // Both alignments at once, the common case.
  void set_centered() { set_align(TextAlign::Center); set_vertical_align(VerticalAlign::Center); }
  bool wrap() const { return wrap_; }
  void set_wrap(bool wrap);
  double line_spacing() const { return style_.line_spacing; }
  void set_line_spacing(double spacing);
  // At most this many lines, the last ending in "…" when the text is cut (0: no limit).
  int max_lines() const { return style_.max_lines; }
  void set_max_lines(int lines);
  // One line drawn only as far as the label's width, ending in "…" where it is cut: for text
  // of any length from outside (a name from a save), whose layout then costs what shows.
  // text() stays the whole text.
  bool cut_to_width() const { return cut_to_width_; }
  void set_cut_to_width(bool cut);

  // The text as laid out at the label's current width; its height is the measured height.
  const TextLayout& layout() const;
  double content_height() const { return layout().height; }
  double content_width() const { return layout().width; }
  int line_count() const { return static_cast<int>(layout().lines.size()); }

  std::string_view displayed_text() const override { return text_; }
  // The text as it is laid out and drawn: text(), or its part that fits when cut to the width.
  std::string_view shown_text() const;

  // Where the glyphs fall, for checks of a layout: the text rasterised at `scale` (picture
  // pixels per own unit; its alpha is the ink) and the picture's top-left corner in the
  // label's own units. No picture for text that draws nothing.
  struct Ink {
    std::shared_ptr<const RenderedText> text;
    Vec2 origin;
  };
  Ink ink(double scale) const;

 protected:
  void draw(Painter& painter) override;
  void on_resized() override;

 private:
  TextStyle current_style() const;
  Vec2 block_origin() const;  // of the laid-out block, by the alignments
  void relayout();   // the lines may change
  void repaint();    // only the look changes

  std::string text_;
  TextStyle style_;  // font, size, outline, alignment and spacing; colours and width apart
  Color color_ = Color::white();
  Color outline_color_ = Color::black();
  VerticalAlign v_align_ = VerticalAlign::Top;
  bool wrap_ = false;
  bool cut_to_width_ = false;
  mutable std::optional<std::string> cut_text_;  // while cut: the part that fits cut_width_
  mutable double cut_width_ = 0;
  mutable std::optional<TextLayout> layout_;
  mutable double laid_out_width_ = 0;
  std::shared_ptr<const RenderedText> rendered_;
};

}  // namespace kh
