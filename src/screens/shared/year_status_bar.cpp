/*
 * Draws a framed bar whose inner content is thrown away and rebuilt on each update.
 * YearStatusBar::add must come first, since it sets the font and the content area that show_status
 * and show_caption draw with. The two forms replace each other, and the frame stays untouched by
 * either.
 */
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
#include "kit/renew_content.hpp"
#include "kit/skill_place.hpp"

namespace kh {

using namespace card_palette;


YearStatusBar* YearStatusBar::add(Control& parent, Vec2 position, const Font& font, double height) {
  auto* bar = parent.add<YearStatusBar>();
  bar->set_name("year_bar");
  bar->font_ = font;
  bar->set_rect(_even_rect({position.x, position.y, SIZE.x, height}));
  bar->set_mouse_filter(MouseFilter::Ignore);
  _add_paper_frame(*bar, SLIM_BAR_FRAME);
  // The strip is inset by the frame tune's content gap, not by the slim frame's own fill inset.
  const double gap = _content_gap();
  renew_content(*bar, bar->content_, Rect{gap, 0, _even(SIZE.x - 2 * gap), bar->size().y})
      .set_name("year_bar_content");
  return bar;
}

void YearStatusBar::show_status(const Status& status, const Look& look) {
  discard_children(*content_);
  const TextLook text{look.font_size, INK_DEEP, TextAlign::Center};
  const double w = content_->size().x;
  const double h = content_->size().y;
  // The width is split 2 : 2 : 3, and the last column takes what rounding leaves: a content 980
  // wide gives 280, 280 and 420.
  const double unit = _even(w / 7);
  add_label(*content_, "第 " + std::to_string(status.year) + " 年", {0, 0, 2 * unit, h}, text, font_);
  add_label(*content_, status.season, {2 * unit, 0, 2 * unit, h}, text, font_);
  for (double border : {2 * unit, 4 * unit}) {
    auto* separator = content_->add<Panel>(FlatStyle{MUTED});
    separator->set_name("year_bar_separator");
    separator->set_rect(_even_rect({_even(border - 1), (h - SEPARATOR_H) / 2, 2, SEPARATOR_H}));
  }

  // Column C: "行动 %d" as wide as its text, then the orbs, the group centred on the column
  // (and overflowing it evenly on both sides when wider).
  const double column_x = 4 * unit;
  const double column_w = _even(w - 4 * unit);
  // Added with no width at first, because the text must be measured before the group can be
  // centred; the set_rect below gives it its real place.
  Label* points = add_label(*content_, "行动 " + std::to_string(status.points_left), {0, 0, 0, h}, text, font_);
  const double label_w = _even(std::ceil(points->content_width()) + 4);
  // At least one orb is drawn even for a stored maximum of 0, and a maximum of 50 draws 12.
  const int orbs = static_cast<int>(std::clamp<int64_t>(status.points_per_year, 1, ORBS_SHOWN_MAX));
  double orb_size = ORB_SIZE, orb_gap = ORB_GAP;
  if (look.shrink_to_fit) {
    // With a column of 420, a label of 100 and 12 orbs, 308 is free for 612, so the orbs and their
    // gaps shrink to about half. Three orbs need only 144, and the cap of 1 keeps them from
    // growing.
    const double fit = std::min(1.0, (column_w - label_w - ORB_GAP) / (orbs * ORB_SIZE + (orbs - 1) * ORB_GAP));
    orb_size = std::max(8.0, _even(ORB_SIZE * fit));
    orb_gap = ORB_GAP * fit;
  }
  const double orb_span = _even(orbs * orb_size + (orbs - 1) * orb_gap);
  const double group_w = _even(label_w + ORB_GAP + orb_span);
  const double group_left = _even((column_w - group_w) / 2);
  points->set_rect(_even_rect({column_x + group_left, 0, label_w, h}));
  const TexturePtr jade = PreviewConfig::texture(JADE_PATH);
  for (int i = 0; i < orbs; ++i) {
    const Rect place{column_x + _even(group_left + label_w + ORB_GAP + i * (orb_size + orb_gap)),
                     _even((h - orb_size) / 2), orb_size, orb_size};
    // With 2 points left of 3, the first two places get jade and the third a ring. More points
    // than places simply fill them all.
    if (i < status.points_left) {
      Control* orb = content_->add<Picture>(jade, StretchMode::KeepAspectCentered);
      orb->set_name("orb_left");
      orb->set_rect(_even_rect(place));
    } else {
      add_empty_ring(*content_, place, look.ring);
      // The ring is reached as the last child, so nothing may be added to the content between
      // these two calls.
      content_->children().back()->set_name("orb_spent");
    }
  }
}

void YearStatusBar::show_caption(std::string caption, int font_size) {
  discard_children(*content_);
  add_label(*content_, std::move(caption), {0, 0, content_->size().x, content_->size().y},
            {font_size, INK_DEEP, TextAlign::Center}, font_);
}

int YearStatusBar::caption_font_size() {
  // The tune is asked for the standard SIZE, so a bar added with another height gets the same
  // caption size.
  return std::clamp(year_plaque_tune(SIZE.x, SIZE.y).font_size, CAPTION_FONT_MIN, CAPTION_FONT_MAX);
}

}  // namespace kh
