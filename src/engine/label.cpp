/*
 * Apart from vertical alignment, the setters compare before storing and drop the caches a real
 * change spoils: relayout() drops the cut text, the lines and the picture, repaint() the picture
 * alone. Nothing is rebuilt there. draw() fetches the picture when it is needed, which pulls in
 * layout(), which pulls in shown_text(). A setting that can move line breaks must go through
 * relayout(), or stale lines stay in use.
 */
#include "engine/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assign_changed.hpp"
#include "engine/painter.hpp"

namespace kh {

namespace {

Rgba bytes_of(Color c) { return {Color::byte(c.r), Color::byte(c.g), Color::byte(c.b), Color::byte(c.a)}; }

}  // namespace

Label::Label() { set_mouse_filter(MouseFilter::Ignore); }

Label::Label(std::string text) : Label() { text_ = std::move(text); }

void Label::set_text(std::string text) { set_rich_text({std::move(text), {}}); }

void Label::set_rich_text(RichText rich) {
  // Kept in a variable because || stops at the first true: written inline after the text, a
  // changed text would leave the old colour spans in place.
  const bool spans_changed = assign_changed(style_.spans, std::move(rich.spans));
  if (assign_changed(text_, std::move(rich.text)) || spans_changed) relayout();
}

void Label::set_font(Font font) {
  if (assign_changed(style_.font, std::move(font))) relayout();
}

void Label::set_font_size(int size) {
  if (assign_changed(style_.size, size)) relayout();
}

void Label::set_wrap(bool wrap) {
  if (assign_changed(wrap_, wrap)) relayout();
}

void Label::set_cut_to_width(bool cut) {
  if (assign_changed(cut_to_width_, cut)) relayout();
}

void Label::set_max_lines(int lines) {
  if (assign_changed(style_.max_lines, std::max(0, lines))) relayout();
}

void Label::set_line_spacing(double spacing) {
  if (assign_changed(style_.line_spacing, spacing)) relayout();
}

void Label::set_color(Color color) {
  if (assign_changed(color_, color)) repaint();
}

void Label::set_outline_size(int size) {
  if (assign_changed(style_.outline, size)) repaint();
}

void Label::set_outline_color(Color color) {
  if (assign_changed(outline_color_, color)) repaint();
}

void Label::set_align(TextAlign align) {
  if (assign_changed(style_.align, align)) repaint();
}

void Label::set_vertical_align(VerticalAlign align) {
  // This alignment does not enter current_style(); block_origin() reads it afresh, so lines and
  // picture stay valid.
  assign(v_align_, align);
}

void Label::on_resized() {
  // Without wrapping or cutting the lines do not depend on the width, and a new height only moves
  // block_origin().
  if ((wrap_ || cut_to_width_) && layout_ && laid_out_width_ != size().x) relayout();
}

void Label::relayout() {
  layout_.reset();
  cut_text_.reset();
  repaint();
}

void Label::repaint() {
  rendered_.reset();
  queue_redraw();
}

TextStyle Label::current_style() const {
  TextStyle style = style_;
  style.color = bytes_of(color_);
  style.outline_color = bytes_of(outline_color_);
  style.wrap_width = wrap_ ? size().x : 0;
  return style;
}

std::string_view Label::shown_text() const {
  if (!cut_to_width_) return text_;
  // The width is checked here too, so the cut stays right even when no layout exists yet. The
  // returned view points into a member and does not outlive a change of text or width.
  if (!cut_text_ || cut_width_ != size().x) {
    cut_width_ = size().x;
    cut_text_ = kh::cut_to_width(current_style(), text_, cut_width_);
  }
  return *cut_text_;
}

const TextLayout& Label::layout() const {
  if (!layout_) {
    laid_out_width_ = size().x;
    layout_ = layout_text(current_style(), shown_text());
  }
  return *layout_;
}

Vec2 Label::block_origin() const {
  const TextLayout& lines = layout();
  // Indexed by the enumerators' order, so Top, Center, Bottom must stay in step. A block 20 high
  // in a label 40 high starts at 0, 10 or 20; a block larger than the label gets a negative start
  // and sticks out.
  const double along[] = {0, 0.5, 1};
  return {(size().x - lines.width) * along[static_cast<int>(style_.align)],
          (size().y - lines.height) * along[static_cast<int>(v_align_)]};
}

Label::Ink Label::ink(double scale) const {
  if (text_.empty() || scale <= 0) return {};
  auto rendered = TextCache::shared().get(current_style(), shown_text(), scale, layout());
  if (!rendered->texture) return {};
  return {rendered, block_origin() + rendered->offset};
}

void Label::draw(Painter& painter) {
  if (text_.empty()) return;
  // Rounding to thousandths keeps tiny differences in scale from fetching a new picture: 1.49996
  // counts as 1.5. A scale that rounds to 0 must stop here, since the size is divided by it below.
  const double scale = std::round(painter.pixel_scale() * 1000) / 1000;
  if (scale <= 0) return;
  if (!rendered_ || rendered_->scale != scale) {
    rendered_ = TextCache::shared().get(current_style(), shown_text(), scale, layout());
  }
  if (!rendered_->texture) return;
  Vec2 origin = block_origin() + rendered_->offset;
  // Glyphs land on whole window pixels, so they stay as sharp as they were rasterised.
  const Transform2D& xf = painter.transform();
  if (xf.axis_aligned()) {
    const Vec2 at = xf.apply(origin);
    origin = xf.inverse().apply({std::round(at.x), std::round(at.y)});
  }
  // From picture pixels back to own units: 300 pixels rasterised at scale 1.5 cover 200 units.
  const Vec2 shown = Vec2{double(rendered_->texture->width()), double(rendered_->texture->height())} / scale;
  painter.draw_texture(rendered_->texture->gpu(painter.sdl()), Rect(origin, shown), Color::white());
}

}  // namespace kh
