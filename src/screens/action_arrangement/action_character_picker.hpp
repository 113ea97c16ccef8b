#pragma once
// The member picker `action_character_picker` ("更换人物"): the pop-up in which the player
// chooses which member the action screen sends. It lists the candidates the screen gives under
// two tabs (全部, 关注), sorted by one stat's yearly growth or current value in either order,
// chosen with three sort drop-downs. Each row has the member's portrait, name, age, skills,
// stats and growth, a "选择" button and a follow toggle; a tap elsewhere on a row asks for the
// person detail. The picker changes no record: its results are signals.
//
// The sort choices last as long as the picker (one visit of the screen); the tab goes back to
// 全部 at every opening. The candidates come from a source called at every refresh, so the
// rows always show the live member records.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/font.hpp"
#include "kit/popups/picker_popup.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/member_sort.hpp"

namespace kh {

using Json = nlohmann::json;
class MemberFilterBar;
class ScrollContainer;

class ActionCharacterPicker : public PickerPopup {
 public:
  using CandidateSource = std::function<std::vector<Json*>()>;

  static constexpr Rect CARD_RECT{30, 160, 1020, 1600};
  static constexpr double ROW_H = 236;

  ActionCharacterPicker();
  ~ActionCharacterPicker() override;

  void open(CandidateSource people, const Font& font, std::string family_surname);
  // False while hidden; closes an open sort menu, else the picker, and takes the key.
  bool handle_escape() override;
  // Repaints the tab counts and rebuilds the rows; nothing before the first opening.
  void _refresh_list();

  // The filter bar's view (the default one before the first opening).
  const MemberSort& sort() const;
  int filter_tab() const;
  bool menu_open() const;
  ScrollContainer* list() const { return list_; }

  Signal<Json&> picked;
  Signal<Json&> detail_requested;
  Signal<Json&> follow_toggled;

 private:
  void _rebuild();
  void _make_row(Json& member, double y, bool last);
  void _add_follow_toggle(Control& row, Json& member, const Rect& rect);

  CandidateSource candidates_;
  Font display_font_;
  std::string surname_{save_record::DEFAULT_SURNAME};
  // Made at the first opening; the sort choices live as long as it does.
  std::unique_ptr<MemberFilterBar> filter_bar_;

  Control* card_ = nullptr;
  ScrollContainer* list_ = nullptr;
};

}  // namespace kh
