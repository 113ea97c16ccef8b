#pragma once
// The ancestral hall `ancestral_hall` ("祠堂"): the clan's roster. One row for each living
// member, with the framed portrait, name and age, the first five skills, the current stats and
// the yearly growth, what the member is doing and a follow star. Three tabs (全部, 关注,
// 可行动) with their counts choose who is listed, three drop-downs the sort. A tap on a row
// opens the person detail; the row's star, or the detail's follow toggle, sets or clears the
// member's follow mark, which is saved at once and is the only thing the hall ever writes.
// It is reached from the clan home and leads only back there.
//
// Everything is built anew at every entry, and the view starts at 全部, sorted by 天赋成长 of
// 技, 高→低. The state (behaviour in ancestral_hall_screen.cpp) and what the hall draws
// (ancestral_hall_layout.cpp) are apart.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/font.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "rules/member_slots.hpp"
#include "rules/save_record.hpp"

namespace kh {

class Control;
class DropDownMenu;
class MemberFilterBar;
class PersonDetailPopup;
class ScrollContainer;
namespace ancestral_hall {
struct RowBlockLayout;
}

using Json = nlohmann::json;

class AncestralHallScreen final : public LayeredScreen {
 public:
  AncestralHallScreen();
  ~AncestralHallScreen() override;

  MemberFilterBar& filter_bar() const { return *filter_bar_; }
  ScrollContainer* list() const { return list_; }
  PersonDetailPopup& person_detail() const { return *person_detail_; }

  int _count_all() const;
  int _count_followed() const;
  int _count_can_act() const;

 protected:
  void on_enter_tree() override;
  // Esc goes to the person detail (its skill pop-up first), else back home. An open drop-down
  // menu is no layer: Esc leaves the hall with it still open.
  std::vector<Layer*> layers() override;
  void _go_back() override;

 private:
  // State and behaviour.
  void _load_state();
  Json& record();
  std::vector<Json*> members();
  void _on_row_pressed(int index);
  void _toggle_follow(int index);

  // Layout.
  void _build_ui();
  void _add_tabs(Control& canvas);
  void _add_roster(Control& canvas);
  void _add_hint(Control& canvas);
  void _refresh_list();
  void _make_row(Json& person, int index, double y, bool with_divider);
  void _add_middle_block(Control& row, const Json& person, const ancestral_hall::RowBlockLayout& columns,
                         double list_w);
  void _add_right_block(Control& row, const Json& person, const ancestral_hall::RowBlockLayout& columns, int index);

  std::string surname_{save_record::DEFAULT_SURNAME};
  MemberSlots members_;
  ScreenRecord record_;
  int detail_index_ = -1;           // the member the person detail shows

  Font display_font_;
  std::unique_ptr<MemberFilterBar> filter_bar_;
  ScrollContainer* list_ = nullptr;
  DropDownMenu* popup_layer_ = nullptr;
  PersonDetailPopup* person_detail_ = nullptr;
};

}  // namespace kh
