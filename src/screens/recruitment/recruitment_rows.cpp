// What the recruitment screen draws: backdrop, title plaque and back link, the year status
// bar, the roster of three rows with their dividers, and "确认招募".
#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/renew_content.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/stat_row.hpp"
#include "kit/tune_files.hpp"
#include "rules/save_record.hpp"
#include "screens/recruitment/recruitment_screen.hpp"
#include "screens/shared/name_and_age.hpp"
#include "screens/shared/year_status_bar.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr const char* kBackdrop = "assets/ui/recruitment/recruitment-scene.png";
constexpr double kMargin = 40;
constexpr double kYearY = 196;
constexpr Rect kRosterRect{40, 366, 1000, 1112};
constexpr double kRowGap = 16;
constexpr double kDividerInset = 24;
constexpr double kPortrait = 296;
constexpr double kRowPad = 24;
constexpr double kStatRowH = 68;
constexpr Color kSelectedFill = Color::rgb(0xd0ae98);
constexpr Color kRecruitedInk = Color::rgb(0x7a6e63, 0.52f);
// The check tune's numbers stay within the row.
constexpr int kCheckSizeMax = 176;
constexpr int kCheckInsetMax = 200;

// Size of the selection check and its distances from the row's right and top edges.
struct CheckTune {
  double size, inset_right, inset_top;
};
CheckTune check_tune() {
  const Json tune = read_tune_file(RecruitmentScreen::CHECK_TUNE_FILE);
  // Clamping comes after reading, so a size of 400 is drawn at 176. The lower limit is 2 for the
  // size, which keeps the check from vanishing, and 0 for the insets.
  return {static_cast<double>(std::clamp(tune_even_int(tune, "size", 32), 2, kCheckSizeMax)),
          static_cast<double>(std::clamp(tune_even_int(tune, "inset_right", 14), 0, kCheckInsetMax)),
          static_cast<double>(std::clamp(tune_even_int(tune, "inset_top", 14), 0, kCheckInsetMax))};
}
}  // namespace

// The canvas comes first because the other controls are added to it, and the backdrop goes in
// before what lies over it. _apply_selection uses the confirm button, so it may run only after
// this has finished.
void RecruitmentScreen::_build_ui() {
  canvas_ = _add_design_root(*this);
  _add_texture(*canvas_, kBackdrop, {0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y});
  _add_title_plaque(*canvas_, "招募族人", PlaqueFit::Centered);
  _add_back_button(*canvas_, HEADER_BACK_LINK, [this] { _go_back(); })->set_name("back_link");
  year_bar_ = YearStatusBar::add(*canvas_, {kMargin, kYearY}, display_font_);
  _refresh_year_bar();
  _add_roster();
  _add_confirm_button();
}

void RecruitmentScreen::_add_roster() {
  Control* roster = add_paper_panel(*canvas_, kRosterRect, "roster");
  roster_content_ = add_panel_content(*roster, _even(_roster_frame_fill_inset() + 26), "roster_content");
  _add_candidate_rows();
}

void RecruitmentScreen::_refresh_candidate_rows() {
  // rows_ and dividers_ still point at the discarded controls until _add_candidate_rows clears
  // them, so nothing may use them in between.
  discard_children(*roster_content_);
  _add_candidate_rows();
}

void RecruitmentScreen::_add_candidate_rows() {
  rows_.clear();
  dividers_.clear();
  const double w = roster_content_->size().x;
  const double h = roster_content_->size().y;
  // The 3 and the 2 are the rows and the gaps between them, and must change together with
  // CANDIDATE_COUNT. A content height of 1046 gives (1046 - 32) / 3 = 338 for each row; what
  // rounding leaves over is split above and below by top.
  const double row_h = _even((h - 2 * kRowGap) / 3);
  const double top = _even((h - (3 * row_h + 2 * kRowGap)) / 2);
  for (int slot = 0; slot < RecruitmentPool::CANDIDATE_COUNT; ++slot) {
    const Rect rect{0, top + slot * (row_h + kRowGap), w, row_h};
    // A slot is a fixed place on the screen, while the index points into the pool's candidates.
    // The two can differ, so a row keeps both. A slot without a candidate shows the recruited text
    // and still takes its full height, so the other rows stay in place.
    if (const std::optional<int> index = RecruitmentPool::_candidate_index_for_slot(pool_, slot)) {
      _make_row(*roster_content_, rect, *index, slot);
    } else {
      _add_recruited_row(*roster_content_, rect);
    }
    if (slot + 1 < RecruitmentPool::CANDIDATE_COUNT) {
      // Centres the rule, 2 high, in the gap of 16. With rows of 338 from the top, the first ends
      // at 338, the rule lies at 345 to 347 and the next row starts at 354, leaving 7 on both
      // sides.
      Control* line = _add_header_rule(*roster_content_, kDividerInset, rect.y + row_h + (kRowGap - 2) / 2,
                                       w - 2 * kDividerInset);
      line->set_name("row_divider");
      dividers_.push_back({line, slot});
    }
  }
}

void RecruitmentScreen::_make_row(Control& parent, const Rect& rect, int candidate_index, int slot_index) {
  const Json& candidate = pool_.candidates[static_cast<size_t>(candidate_index)];
  auto* button = parent.add<Button>();
  button->set_name("candidate_row");
  button->set_rect(_even_rect(rect));
  // The handler holds the index, not the candidate, so the rows must be rebuilt whenever the
  // pool's candidates change place.
  button->pressed.connect(*button, [this, candidate_index] { _select_row(candidate_index); });
  // Read back from the button because _even_rect may have adjusted the rectangle.
  const double w = button->size().x;
  const double h = button->size().y;

  // Added before the portrait and the text so that its fill lies behind them.
  auto* frame = button->add<LineFrame>();
  frame->set_name("selection_frame");
  frame->set_fill_color(kSelectedFill);
  frame->set_line_color(SELECT_RED);
  frame->set_inner_inset(_frame_inner_inset());

  add_person_portrait(*button, {kRowPad, (h - kPortrait) / 2}, kPortrait, candidate, 0);

  // The text block: name and age, a rule, the current stats, a rule, the growth.
  const double x = kRowPad + kPortrait + 28;
  const double tw = w - x - kRowPad;
  // The heights add up to 226, so in a row of 338 the block starts at 56. The steps of y below use
  // the same numbers; a height changed here must be changed there too.
  const double block_h = 52 + 10 + 2 + 8 + kStatRowH + 8 + 2 + 8 + kStatRowH;
  double y = _even((h - block_h) / 2);
  add_name_and_age(*button, _display_name(candidate, surname_), save_record::age(candidate), {x, y, tw, 52}, {40, 28, 16},
                   display_font_)
      ->set_name("candidate_name");
  y += 52 + 10;
  _add_header_rule(*button, x, y, tw);
  y += 2 + 8;
  // Shared by both stat rows so that current stats and growth line up in the same columns.
  const StatRowLook look{104, 28, 30, 28};
  add_stat_row(*button, {x, y, tw, kStatRowH}, save_record::stats(candidate), false, display_font_, look);
  y += kStatRowH + 8;
  _add_header_rule(*button, x, y, tw);
  y += 2 + 8;
  add_stat_row(*button, {x, y, tw, kStatRowH}, save_record::growth(candidate), true, display_font_, look);

  const CheckTune tune = check_tune();
  // Measured from the right edge: in a row 940 wide, a size of 32 and an inset of 14 put the check
  // at x 894.
  Picture* check = _add_texture(*button, CHECK_PATH, {w - tune.inset_right - tune.size, tune.inset_top, tune.size, tune.size});
  check->set_name("selected_check");
  // The frame and the check are not shown or hidden here, so _apply_selection has to follow once
  // the rows are made.
  rows_.push_back({button, frame, check, candidate_index, slot_index});
}

// A plain area, not a button, and not entered in rows_, so it can be neither pressed nor marked as
// selected.
void RecruitmentScreen::_add_recruited_row(Control& parent, const Rect& rect) {
  Control* row = add_area(parent, rect, "recruited_row");
  add_label(*row, "已被招募", {0, 0, rect.w, rect.h}, {40, kRecruitedInk, TextAlign::Center}, display_font_);
}

void RecruitmentScreen::_apply_selection() {
  for (RowView& row : rows_) {
    const bool selected = row.candidate_index == pool_.selected;
    row.frame->set_visible(selected);
    row.check->set_visible(selected);
  }
  const int slot = RecruitmentPool::_selected_slot_index(pool_);
  for (Divider& divider : dividers_)
    divider.line->set_visible(slot < 0 || (divider.slot_above != slot && divider.slot_above != slot - 1));
  // Recruiting needs a candidate, an action point and a record to write to. This is worked out
  // only here, so a change in any of them needs another call.
  confirm_button_->set_disabled(pool_.candidates.empty() || action_points_ <= 0 || !has_record());
}

void RecruitmentScreen::_add_confirm_button() {
  // The kh:: is needed because this method has the same name and would hide the free function.
  confirm_button_ = kh::_add_confirm_button(*canvas_, _confirm_rect(CONFIRM_SIZE_LARGE, ConfirmPlacement::ByY),
                                            "确认招募", [this] { _confirm(); });
  confirm_button_->set_name("confirm_button");
}

}  // namespace kh
