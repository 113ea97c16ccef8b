#include "screens/shared/year_status_bar.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/preview_config.hpp"
#include "kit/tune_files.hpp"

namespace kh {

using namespace card_palette;

namespace {
// The slim frame: a small picture scale, patch margin, fill inset and corner radius.
constexpr double kFrameScale = 0.34;
constexpr int kFrameMargin = 32;
constexpr int kFrameFillInset = 8;
constexpr int kFrameRadius = 20;

Label* add_label(Control& parent, std::string text, int size, const Font& font, const Rect& rect) {
  return _add_label(parent, std::move(text), size, INK_DEEP, rect, font, TextAlign::Center);
}
}  // namespace

YearStatusBar* YearStatusBar::add(Control& parent, Vec2 position, const Font& font) {
  auto* bar = parent.add<YearStatusBar>();
  bar->set_name("year_bar");
  bar->font_ = font;
  bar->set_rect(_even_rect({position.x, position.y, SIZE.x, SIZE.y}));
  bar->set_mouse_filter(MouseFilter::Ignore);
  _add_paper_frame(*bar, kFrameScale, kFrameMargin, kFrameFillInset, kFrameRadius);
  const double gap = _content_gap();
  bar->content_ = _add_box(*bar, {gap, 0, _even(SIZE.x - 2 * gap), SIZE.y}, "year_bar_content");
  return bar;
}

void YearStatusBar::show_status(const Status& status) {
  _discard_children(*content_);
  const int font_size = YEAR_FONT_SIZE;
  const double w = content_->size().x;
  const double h = content_->size().y;
  const double unit = _even(w / 7);
  add_label(*content_, "第 " + std::to_string(status.year) + " 年", font_size, font_, {0, 0, 2 * unit, h});
  add_label(*content_, status.season, font_size, font_, {2 * unit, 0, 2 * unit, h});
  for (double border : {2 * unit, 4 * unit}) {
    auto* separator = content_->add<Panel>(FlatStyle{MUTED});
    separator->set_name("year_bar_separator");
    separator->set_rect(_even_rect({_even(border - 1), (h - SEPARATOR_H) / 2, 2, SEPARATOR_H}));
    separator->set_mouse_filter(MouseFilter::Ignore);
  }

  // Column C: "行动 %d" as wide as its text, then the orbs, the group centred on the column
  // (and overflowing it evenly on both sides when wider).
  const double column_x = 4 * unit;
  const double column_w = _even(w - 4 * unit);
  Label* points = add_label(*content_, "行动 " + std::to_string(status.points_left), font_size, font_, {0, 0, 0, h});
  const double label_w = _even(std::ceil(points->content_width()) + 4);
  const int orbs = static_cast<int>(std::clamp<int64_t>(status.points_per_year, 1, ORBS_SHOWN_MAX));
  const double orb_span = _even(orbs * ORB_SIZE + (orbs - 1) * ORB_GAP);
  const double group_w = _even(label_w + ORB_GAP + orb_span);
  const double group_left = _even((column_w - group_w) / 2);
  points->set_rect(_even_rect({column_x + group_left, 0, label_w, h}));
  const TexturePtr jade = PreviewConfig::texture(JADE_PATH);
  for (int i = 0; i < orbs; ++i) {
    const Rect place{column_x + _even(group_left + label_w + ORB_GAP + i * (ORB_SIZE + ORB_GAP)),
                     _even((h - ORB_SIZE) / 2), ORB_SIZE, ORB_SIZE};
    Control* orb = nullptr;
    if (i < status.points_left) {
      orb = content_->add<Picture>(jade, StretchMode::KeepAspectCentered);
      orb->set_name("orb_left");
    } else {
      orb = content_->add<Panel>(FlatStyle{Color::transparent(), MUTED, 2, ORB_SIZE / 2, true});
      orb->set_name("orb_spent");
    }
    orb->set_rect(_even_rect(place));
    orb->set_mouse_filter(MouseFilter::Ignore);
  }
}

void YearStatusBar::show_caption(std::string caption, int font_size) {
  _discard_children(*content_);
  add_label(*content_, std::move(caption), font_size, font_, {0, 0, content_->size().x, content_->size().y});
}

int YearStatusBar::caption_font_size() {
  return std::clamp(year_plaque_tune(SIZE.x, SIZE.y).font_size, CAPTION_FONT_MIN, CAPTION_FONT_MAX);
}

}  // namespace kh
