#pragma once
// The filter bar over a member list, which the roster and the team selection share: tabs that
// choose which living members are listed (each captioned with its count), drop-down buttons
// that choose the sort, and a rule under them. A drop-down's menu opens in the host's pop-up
// layer over a dimming scrim; a pick, or a press on the scrim, closes it. The menu takes no
// key: Esc goes to the host as if no menu were open.
//
// The bar keeps the view (tab and sort) for as long as the host lives and changes no record.
// After every tab press and every pick it calls the host's list rebuild, which repaints the
// bar (_paint_tabs, _paint_drops) and asks it for the members to show (_filtered_sorted).
//
// Two forms:
//   HALL_FILTER_FORM  three drop-downs 排序, 属性, 顺序 of one width, centred in the panel; the
//                     host builds the tabs in a row of its own with _add_tabs.
//   TEAM_FILTER_FORM  the tabs at the left of the filter row, and two drop-downs 属性, 顺序,
//                     each as wide as its caption, right-aligned; the key is always 当前.
//
// The tabs are named in the order of the member sort's tabs (全部, 关注, 可行动), each listing and
// counting the living members that pass its test.
//
//   bar_ = std::make_unique<MemberFilterBar>(HALL_FILTER_FORM, {"全部", "关注", "可行动"}, MemberView{},
//                                            font, [this] { return members(); }, [this] { _refresh_list(); });
//   bar_->_add_tabs(*canvas, tab_row);
//   bar_->_add_filter_bar(*panel_inner);
//   bar_->set_popup_layer(canvas->add<DropDownMenu>());
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "screens/shared/member_sort.hpp"

namespace kh {

using Json = nlohmann::json;
class Button;
class DropDownMenu;
class Label;
class LineFrame;
class Picture;
class ScrollContainer;

// The drop-downs, by what they choose.
enum class SortDrop { Mode = 0, Stat = 1, Order = 2 };

// What differs between the forms, in design units.
struct FilterBarForm {
  bool offers_sort_mode;  // the 排序 drop-down; without it the key is always 当前
  bool fitted_drops;      // each drop-down as wide as its caption, the pair right-aligned
  double row_top;         // of the filter row in the panel's inner area
  Vec2 tab_size;
  double tab_gap;
  std::optional<double> tab_inner_inset;  // none: the line-inset tune file's
  int tab_caption_size;
  Color tab_ink;
  int drop_caption_size;
  Color drop_ink;
  std::optional<Color> triangle_tint;
  double rule_gap;  // from the drop-downs to the rule under them
  double menu_gap;  // from a drop-down to its menu
  double option_h;
  int option_caption_size;
  bool boxed_options;  // each option framed on its own, else all on one panel
  double skill_side;   // of the rows' skill-slot row
  // The member picker's counts: 全部 every entry of the list, 关注 every followed record, dead
  // or alive (its list holds only the free anyway); else the living that pass the tab.
  bool counts_every_entry = false;
};

extern const FilterBarForm HALL_FILTER_FORM;
extern const FilterBarForm TEAM_FILTER_FORM;
// The action screen's member picker: the hall's drop-downs a little closer to their rule and
// farther from their menu, its tabs inset 6 and the triangles untinted.
extern const FilterBarForm PICKER_FILTER_FORM;

// The view a host starts from; never saved.
struct MemberView {
  int filter_tab = TAB_ALL;
  MemberSort sort;
};

class MemberFilterBar {
 public:
  using MemberSource = std::function<std::vector<Json*>()>;

  static constexpr double DROP_H = 58;
  static constexpr double DROP_GAP = 12;
  static constexpr double RULE_H = 4;
  static constexpr double LIST_GAP = 8;
  static constexpr double TRIANGLE = 20;
  static constexpr double TEAM_SIDE_INSET = 40;

  MemberFilterBar(const FilterBarForm& form, std::vector<std::string> tab_names, MemberView start, Font font,
                  MemberSource members, std::function<void()> refresh_list);
  ~MemberFilterBar();
  MemberFilterBar(const MemberFilterBar&) = delete;
  MemberFilterBar& operator=(const MemberFilterBar&) = delete;

  // The layer the menus open in: it covers the design canvas above the host's own controls.
  void set_popup_layer(DropDownMenu* layer) { popup_layer_ = layer; }
  // A tab row of the host's own: the tabs side by side, the group centred in the rectangle;
  // each of the form's size unless given. A host that rebuilds its content builds the bar
  // again: the view stays, the old controls are forgotten.
  void _add_tabs(Control& parent, const Rect& row, std::optional<Vec2> tab_size = std::nullopt);
  // The drop-downs and the rule at the top of the list panel's inner area (hall form).
  void _add_filter_bar(Control& parent);
  // The same row `origin_y` lower, with the tabs at its left (team form).
  void _add_filter_bar(Control& parent, double origin_y);
  // The top of the list below the rule, in the inner area.
  double _filter_scroll_y() const;

  void _set_tab(int index);
  // Back to the first tab without a refresh (a host that rebuilds its list anyway).
  void reset_tab() { view_.filter_tab = TAB_ALL; }
  void _paint_tabs();
  void _paint_drops();
  void _layout_drops();
  // The caption of the index-th drop-down of this form: "排序：天赋成长", "属性：技", "顺序：高→低".
  std::string _drop_caption(int index) const;
  void _open_drop(SortDrop which, const Control& anchor);
  void _pick_drop(SortDrop which, int index);
  void _close_drop();
  bool menu_open() const;

  // The living members of the host's list that pass the selected tab, sorted by the view.
  std::vector<Json*> _filtered_sorted() const;
  // The host's list rebuild: repaints the bar, then fills `list` anew with a row `row_h` high
  // for each member of _filtered_sorted, top to bottom, made by `make_row` (the member, the
  // row's y, and whether it is the last) when it scrolls into view. Its member is looked up in
  // the host's list again then, so `make_row` must not outlive the list's host.
  void _fill_list(ScrollContainer& list, double row_h, const std::function<void(Json&, double, bool)>& make_row);
  // How many members of the host's list the tab counts.
  int count(int tab) const;

  const MemberView& view() const { return view_; }
  const FilterBarForm& form() const { return form_; }
  // The drop-down buttons of this form, in order (for hosts and tests).
  const std::vector<Button*>& drop_buttons() const { return drop_buttons_; }

 private:
  struct Drop {
    SortDrop which;
    Button* button = nullptr;
    Label* caption = nullptr;
    Picture* triangle = nullptr;
  };
  struct Tab {
    LineFrame* frame = nullptr;
    Label* caption = nullptr;
  };

  void add_tab(Control& parent, int index, const Rect& rect);
  void add_drops(Control& parent, double top, double width);
  void add_rule(Control& parent, double top, double width);
  void place_drop(Drop& drop, const Rect& rect);
  std::vector<SortDrop> drops_of_form() const;
  std::string caption_of(SortDrop which) const;

  FilterBarForm form_;
  std::vector<std::string> tab_names_;
  MemberView view_;
  Font font_;
  MemberSource members_;
  std::function<void()> refresh_list_;

  DropDownMenu* popup_layer_ = nullptr;
  double drop_row_width_ = 0;
  std::vector<Tab> tab_views_;
  std::vector<Drop> drops_;
  std::vector<Button*> drop_buttons_;
};

}  // namespace kh
