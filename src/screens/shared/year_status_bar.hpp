#pragma once
// The year status bar: the slim paper bar under a screen's title plaque that tells where the
// clan stands in the year. It shows information only; presses pass through it.
//
// Status form (the recruitment and action screens): three columns, "第 %d 年", the season, and
// "行动 %d" followed by one orb per point of the year, jade for each point left, a ring for each
// spent. Caption form (the year-end events screen): one centred caption.
//
//   auto* bar = YearStatusBar::add(*canvas, {40, 200}, font);
//   bar->show_status({year, season, points, points_max});   // again after every change
//   bar->show_caption("第 6 年 · 年终", YearStatusBar::caption_font_size());
//
// The action screen's form takes its height and font size from the year plaque's tune file,
// draws its rings in LINE_STROKE and shrinks its orbs to fit the third column.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/palettes.hpp"
#include "kit/tune_files.hpp"

namespace kh {

// How the status form draws.
struct YearBarLook {
  int font_size = YEAR_FONT_SIZE;
  Color ring = card_palette::MUTED;  // of a spent point
  bool shrink_to_fit = false;        // orbs smaller (not below 8) rather than past the column
};

class YearStatusBar : public Control {
 public:
  static constexpr Vec2 SIZE{1000, 80};
  static constexpr double ORB_SIZE = 40;
  static constexpr double ORB_GAP = 12;
  // However large a stored maximum of points is, the bar draws no more orbs than this.
  static constexpr int ORBS_SHOWN_MAX = 12;
  static constexpr double SEPARATOR_H = 32;
  static constexpr std::string_view JADE_PATH = "assets/ui/public/action-jade-ring-88.png";
  // The caption form's font size is tuned, within these bounds.
  static constexpr int CAPTION_FONT_MIN = 12, CAPTION_FONT_MAX = 72;

  struct Status {
    int64_t year = 1;
    std::string season;
    int64_t points_left = 0;
    int64_t points_per_year = 3;
  };
  using Look = YearBarLook;

  // A bar SIZE.x wide at the position (even), framed, its content still empty.
  static YearStatusBar* add(Control& parent, Vec2 position, const Font& font, double height = SIZE.y);

  // Replaces the content with the status form.
  void show_status(const Status& status, const Look& look = {});
  // Replaces the content with one caption centred both ways.
  void show_caption(std::string caption, int font_size);
  // `font_size` of the year plaque's tune file (integer part, 38 by default), kept within
  // CAPTION_FONT_MIN .. CAPTION_FONT_MAX.
  static int caption_font_size();

  // The content area: the bar's height, inset by the panels' content gap on both sides.
  Control& content() { return *content_; }

 private:
  Font font_;
  Control* content_ = nullptr;
};

}  // namespace kh
