#pragma once
// The recruitment screen `recruitment` ("招募族人"): the year's three candidates, one of which
// joins the clan for one action point. The first visit of a year rolls the pool and puts it
// into the save record without saving; later visits read it back, the same faces in the same
// rows, a row whose candidate has joined reading "已被招募". "确认招募" recruits the selected
// candidate, takes a point and saves; the screen goes home when no candidate or no point is
// left, and on the back link or Esc, writing nothing then.
//
// With no save record at all (no save file, or one that cannot be read) the pool lives in the
// screen alone and "确认招募" stays disabled, so nothing clan-less is ever saved over the file.
//
// The rows, the back link and "确认招募" take keyboard focus (drawing no mark): Tab and the
// arrows move between them and Enter or Space presses the focused one.
//
// The rules and the recruit are in recruitment_screen.cpp, the roster's rows in
// recruitment_rows.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "rules/recruitment_pool.hpp"
#include "rules/save_record.hpp"

namespace kh {

class Button;
class Control;
class LineFrame;
class YearStatusBar;

class RecruitmentScreen final : public LayeredScreen {
 public:
  static constexpr const char* CHECK_PATH = "assets/ui/public/recruitment-selected-check-88.png";
  static constexpr const char* CHECK_TUNE_FILE = "recruit-check-tune.json";

  RecruitmentScreen();
  ~RecruitmentScreen() override;

 protected:
  void on_enter_tree() override;
  // Back to the clan home (the screen has no layer of its own).
  void _go_back() override;

 private:
  struct RowView {
    Button* button = nullptr;
    LineFrame* frame = nullptr;
    Control* check = nullptr;
    int candidate_index = -1;
    int slot_index = -1;
  };
  struct Divider {
    Control* line = nullptr;
    int slot_above = 0;
  };

  // Rules and state (recruitment_screen.cpp).
  Json& record();
  void _load_state();
  bool has_record();
  void _select_row(int candidate_index);
  void _confirm();
  void _refresh_year_bar();

  // Layout (recruitment_rows.cpp).
  void _build_ui();
  void _add_roster();
  void _add_candidate_rows();
  void _refresh_candidate_rows();
  void _make_row(Control& parent, const Rect& rect, int candidate_index, int slot_index);
  void _add_recruited_row(Control& parent, const Rect& rect);
  void _apply_selection();
  void _add_confirm_button();

  std::string surname_{save_record::DEFAULT_SURNAME};
  int64_t year_ = 1;
  int64_t action_points_ = 3;
  int64_t action_points_max_ = 3;
  std::string season_ = "春";
  RecruitmentPool::Pool pool_;
  ScreenRecord record_;

  Font display_font_;
  Control* canvas_ = nullptr;
  YearStatusBar* year_bar_ = nullptr;
  Control* roster_content_ = nullptr;
  std::vector<RowView> rows_;
  std::vector<Divider> dividers_;
  Button* confirm_button_ = nullptr;
};

}  // namespace kh
