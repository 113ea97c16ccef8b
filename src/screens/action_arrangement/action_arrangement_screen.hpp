#pragma once
// The action arrangement screen `action_arrangement` ("行动安排"): where the year's action
// points are spent. The player takes a free member, chooses 修炼, 学艺 or 历练 and its option,
// and confirms; each confirmation writes an action record on the member, takes one point,
// stores the season of the points left and saves at once. It leads only back to the clan home.
//
// The screen's state lives as long as the screen; every entry starts again from the save
// record. Members are the save record's own records: the screen keeps where each one stands in
// the stored list (never a pointer across operations) and looks it up again at every use, so
// the pop-ups, given sources rather than records, always see the live member.
//
// The rules and the confirmation are in action_arrangement_screen.cpp, what the screen draws
// in action_arrangement_layout.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/font.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "rules/save_record.hpp"

namespace kh {

class Button;
class Control;
class Label;
class LineFrame;
class Overlay;
class PersonDetailPopup;
class SkillDetailPopup;
class ActionCharacterPicker;
class ActionSkillPicker;
class YearStatusBar;

using Json = nlohmann::json;

class ActionArrangementScreen final : public LayeredScreen {
 public:
  ActionArrangementScreen();
  ~ActionArrangementScreen() override;

 protected:
  void on_enter_tree() override;
  std::vector<Layer*> layers() override;
  // Back to the clan home.
  void _go_back() override;

 private:
  // Rules and state.
  void _load_state();
  Json& record();
  // The member at an index of `members`, looked up again in the save record; null when gone.
  Json* member_at(int index);
  std::vector<Json*> members();
  Json* person();
  int index_of(const Json& member);
  int _first_can_act();
  std::vector<Json*> _picker_candidates();
  Json _library_ids();
  bool _can_confirm();
  void _set_action(int index);
  void _set_stat(int index);
  void _open_character_picker();
  void _on_person_picked(Json& member);
  void _open_skill_picker();
  void _on_skill_picked(const Json& skill);
  void _open_detail(Json& member);
  void _open_skill_detail(const Json& skill);
  void _toggle_follow(Json& member);
  void _open_confirm_popup();
  void _close_confirm_popup();
  std::string _confirm_summary();
  void _confirm();
  void _write_member_action(const Json& action_record);
  // Puts the screen's members back as the record's `members`, leaving out entries that are not
  // records; moves nothing when the stored list already is exactly that.
  void store_members();
  void save();
  void _refresh_confirm();

  // Layout (the layout file).
  void _build_ui();
  void _add_year_bar();
  void _refresh_year();
  void _add_person_panel();
  void _refresh_person();
  void _add_action_cards();
  void _apply_card_art();
  void _paint_cards();
  void _add_secondary_panel();
  void _refresh_secondary();
  void _add_confirm_button();
  void _add_layers();
  Rect _year_bar_rect() const;
  struct PersonColumns {
    double portrait_x, mid_x, mid_w, right_x, right_w;
  };
  PersonColumns _person_col_layout(double content_w) const;
  void _add_skill_slots(Control& parent, const Json& data, double x, double y, double w);
  double _add_section_title(Control& parent, const std::string& text_value, double width);
  void _add_stat_tiles(Control& parent, const Rect& band);
  void _add_study_option(Control& parent, const Rect& band);
  void _add_selected_skill_card(Control& parent, double y, double width);

  // The state.
  std::string surname_{save_record::DEFAULT_SURNAME};
  int64_t year_ = 1;
  int64_t action_points_ = 3;
  int64_t action_points_max_ = 3;
  std::string season_ = "春";
  std::vector<size_t> member_slots_;  // where each member record stands in the stored list
  int person_index_ = -1;             // in `members`; -1: no current person
  int action_index_ = 0;
  int stat_index_ = 0;
  std::unique_ptr<Json> selected_skill_;  // null: none chosen
  ScreenRecord record_;

  // What the layout keeps to rebuild.
  Font display_font_;
  Control* canvas_ = nullptr;
  YearStatusBar* year_bar_ = nullptr;
  Control* person_panel_ = nullptr;
  Control* person_content_ = nullptr;
  Control* secondary_panel_ = nullptr;
  Control* secondary_content_ = nullptr;
  struct Card {
    Button* button = nullptr;
    LineFrame* frame = nullptr;
    Control* art = nullptr;
    Label* name = nullptr;
  };
  std::vector<Card> cards_;
  Button* confirm_button_ = nullptr;
  PersonDetailPopup* person_detail_ = nullptr;
  ActionCharacterPicker* character_picker_ = nullptr;
  ActionSkillPicker* skill_picker_ = nullptr;
  SkillDetailPopup* skill_detail_ = nullptr;
  Overlay* confirm_popup_ = nullptr;
  int detail_index_ = -1;  // the member the person detail pop-up shows
};

}  // namespace kh
