/*
 * Builds the tabs, sort drop-downs and rule above a member list, and fills that list in the chosen
 * order. A press or a pick only changes view_ and calls the host's refresh_list_; the host is
 * expected to answer with _fill_list, which repaints the captions and sets the rows. Members are
 * fetched from the host's source at each use and not kept between calls. The control pointers in
 * tab_views_, drops_ and drop_buttons_ belong to the latest build, so each build clears them
 * first. Menus need set_popup_layer to have been called.
 */
#include "screens/shared/member_filter_bar.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/pictures.hpp"
#include "kit/renew_content.hpp"
#include "kit/text_width.hpp"
#include "kit/tune_files.hpp"
#include "rules/clan_people.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

using namespace card_palette;

// Designated initialisers must keep the declaration order of FilterBarForm. counts_every_entry is
// left out here and in the team form, so both count only the living.
const FilterBarForm HALL_FILTER_FORM{
    .offers_sort_mode = true,
    .fitted_drops = false,
    .row_top = 8,
    .tab_size = {224, 92},
    .tab_gap = 16,
    .tab_inner_inset = std::nullopt,
    .tab_caption_size = 32,
    .tab_ink = INK,
    .drop_caption_size = 26,
    .drop_ink = INK,
    .triangle_tint = MUTED,
    .rule_gap = 16,
    .menu_gap = 4,
    .option_h = 48,
    .option_caption_size = 26,
    .boxed_options = true,
    .skill_side = 46,
};

const FilterBarForm TEAM_FILTER_FORM{
    .offers_sort_mode = false,
    .fitted_drops = true,
    .row_top = 28,
    .tab_size = {160, 58},
    .tab_gap = 12,
    .tab_inner_inset = std::nullopt,
    .tab_caption_size = 28,
    .tab_ink = INK_DEEP,
    .drop_caption_size = 28,
    .drop_ink = INK_DEEP,
    .triangle_tint = MUTED,
    .rule_gap = 16,
    .menu_gap = 4,
    .option_h = 56,
    .option_caption_size = 28,
    .boxed_options = false,
    .skill_side = 58,
};

// A copy of the hall form with a few fields changed, so later edits to the hall reach the picker
// too. It must stay below HALL_FILTER_FORM: globals of one source file are initialised from top to
// bottom, and the copy needs a finished form.
const FilterBarForm PICKER_FILTER_FORM = [] {
  FilterBarForm form = HALL_FILTER_FORM;
  form.tab_size = {326, 64};
  form.tab_inner_inset = 6;
  form.triangle_tint = std::nullopt;
  form.rule_gap = 12;
  form.menu_gap = 8;
  form.counts_every_entry = true;
  return form;
}();

namespace {

constexpr const char* kTriangle = "assets/ui/public/triangle.svg";
// Inside a drop-down: the caption's inset from the left (hall), the triangle's from the right
// (hall), and the padding and gap of the centred caption-and-triangle group (team).
constexpr double kCaptionInset = 12;
constexpr double kFittedPad = 16;
constexpr double kFittedGap = 8;
constexpr double kRuleSide = 20;

constexpr int kSortCurrent = 1;  // SORT_MODES: 当前

// The order of each table is the order of the menu, and the picked index is stored in the sort as
// it is. Order leaves the switch for the shared return at the end.
std::vector<std::string_view> options_of(SortDrop which) {
  switch (which) {
    case SortDrop::Mode:
      return {SORT_MODES.begin(), SORT_MODES.end()};
    case SortDrop::Stat:
      return {StatFourRow::NAMES.begin(), StatFourRow::NAMES.end()};
    case SortDrop::Order:
      break;
  }
  return {ORDER_MODES.begin(), ORDER_MODES.end()};
}

// An index kept inside a table of `size` entries.
int within(int index, size_t size) { return std::clamp(index, 0, static_cast<int>(size) - 1); }

}  // namespace

MemberFilterBar::MemberFilterBar(const FilterBarForm& form, std::vector<std::string> tab_names, MemberView start,
                                 Font font, MemberSource members, std::function<void()> refresh_list)
    : form_(form),
      tab_names_(std::move(tab_names)),
      view_(start),
      font_(std::move(font)),
      members_(std::move(members)),
      refresh_list_(std::move(refresh_list)) {
  // Without the mode drop-down nobody could see or change the mode, so whatever the host's start
  // view held is replaced.
  if (!form_.offers_sort_mode) view_.sort.sort_mode = kSortCurrent;
}

MemberFilterBar::~MemberFilterBar() = default;

// ---- Tabs

void MemberFilterBar::_add_tabs(Control& parent, const Rect& row, std::optional<Vec2> tab_size) {
  tab_views_.clear();
  const Vec2 size = tab_size.value_or(form_.tab_size);
  const double count = static_cast<double>(tab_names_.size());
  // Gaps stand only between tabs, and the max keeps an empty bar from a negative gap. Three hall
  // tabs take 3 * 224 + 2 * 16 = 704, so in a row 1000 wide the first begins 148 from its left.
  const double group_w = count * size.x + std::max(0.0, count - 1) * form_.tab_gap;
  const double x0 = row.x + (row.w - group_w) / 2;
  const double y = row.y + (row.h - size.y) / 2;
  for (size_t i = 0; i < tab_names_.size(); ++i)
    add_tab(parent, static_cast<int>(i), {x0 + static_cast<double>(i) * (size.x + form_.tab_gap), y, size.x, size.y});
  _paint_tabs();
}

void MemberFilterBar::add_tab(Control& parent, int index, const Rect& rect) {
  const double inset = form_.tab_inner_inset.value_or(_frame_inner_inset());
  // The press handler holds this, so the bar must still exist whenever one of its tabs can be
  // pressed. The caption starts empty and gets its text from _paint_tabs.
  auto tab = add_framed_button(parent, rect, inset, [this, index] { _set_tab(index); });
  tab.button->set_name("filter_tab_" + std::to_string(index));
  tab_views_.push_back({tab.frame, add_label(*tab.button, "", {0, 0, rect.w, rect.h},
                                             {form_.tab_caption_size, form_.tab_ink, TextAlign::Center}, font_)});
}

void MemberFilterBar::_set_tab(int index) {
  // The clamp needs at least one tab name, since an empty table would put its upper bound at -1,
  // below the lower one.
  view_.filter_tab = within(index, tab_names_.size());
  // Nothing is repainted here; the highlight moves when the host's rebuild reaches _paint_tabs.
  if (refresh_list_) refresh_list_();
}

void MemberFilterBar::_paint_tabs() {
  for (size_t i = 0; i < tab_views_.size() && i < tab_names_.size(); ++i) {
    paint_selected(*tab_views_[i].frame, static_cast<int>(i) == view_.filter_tab);
    // Each count asks the host for its members again, so painting three tabs fetches the list
    // three times.
    tab_views_[i].caption->set_text(tab_names_[i] + " " + std::to_string(count(static_cast<int>(i))));
  }
}

// ---- The filter row

void MemberFilterBar::_add_filter_bar(Control& parent) {
  add_drops(parent, form_.row_top, parent.size().x);
  add_rule(parent, form_.row_top, parent.size().x);
}

void MemberFilterBar::_add_filter_bar(Control& parent, double origin_y) {
  const double top = origin_y + form_.row_top;
  tab_views_.clear();
  // Laid out from the left and not centred: the team form's tabs begin at 40, 212 and 384, a step
  // of 160 + 12.
  for (size_t i = 0; i < tab_names_.size(); ++i)
    add_tab(parent, static_cast<int>(i),
            {TEAM_SIDE_INSET + static_cast<double>(i) * (form_.tab_size.x + form_.tab_gap), top, form_.tab_size.x,
             form_.tab_size.y});
  _paint_tabs();
  add_drops(parent, top, parent.size().x);
  add_rule(parent, top, parent.size().x);
}

double MemberFilterBar::_filter_scroll_y() const {
  // The hall form gives 8 + 58 + 16 + 4 + 8 = 94. An origin_y passed to _add_filter_bar is not
  // included, so such a host adds it itself.
  return _even(form_.row_top + DROP_H + form_.rule_gap + RULE_H + LIST_GAP);
}

void MemberFilterBar::add_rule(Control& parent, double top, double width) {
  auto* rule = parent.add<ColorRect>(ROW_DIVIDER);
  rule->set_name("filter_rule");
  rule->set_rect(_even_rect({kRuleSide, top + DROP_H + form_.rule_gap, width - 2 * kRuleSide, RULE_H}));
}

// The order here is the order on screen, in drop_buttons_ and for the index of _drop_caption.
std::vector<SortDrop> MemberFilterBar::drops_of_form() const {
  if (form_.offers_sort_mode) return {SortDrop::Mode, SortDrop::Stat, SortDrop::Order};
  return {SortDrop::Stat, SortDrop::Order};
}

void MemberFilterBar::add_drops(Control& parent, double top, double width) {
  // Kept because fitted drop-downs are right-aligned again after later picks, when the parent is
  // no longer at hand.
  drop_row_width_ = width;
  drops_.clear();
  drop_buttons_.clear();
  const std::vector<SortDrop> kinds = drops_of_form();
  // Used only when the drop-downs are not fitted, and reckoned for exactly three of them. At width
  // 1008 each is 960 / 3 * 0.9 = 288 wide and the first begins at (1008 - 864 - 24) / 2 = 60,
  // which leaves 60 at the right as well.
  const double hall_w = _even(_even((width - 48) / 3) * 0.9);
  const double hall_x0 = _even((width - 3 * hall_w - 2 * DROP_GAP) / 2);
  for (size_t k = 0; k < kinds.size(); ++k) {
    const SortDrop which = kinds[k];
    Drop drop{which};
    drop.button = parent.add<Button>();
    drop.button->set_name("sort_drop_" + std::to_string(static_cast<int>(which)));
    // The height set here matters for fitted drop-downs: _layout_drops reads y back from the
    // button and changes only x and width.
    drop.button->set_position({0, _even(top)});
    auto* frame = drop.button->add<LineFrame>();
    frame->set_fill_color(CARD_PAPER.with_alpha(0.55f));
    frame->set_outer_width(2);
    frame->set_inner_width(2);
    frame->set_inner_inset(4);
    drop.caption = add_label(*drop.button, "", {},
                             {form_.drop_caption_size, form_.drop_ink,
                              form_.fitted_drops ? TextAlign::Center : TextAlign::Left},
                             font_);
    drop.triangle = drop.button->add<Picture>(_svg_icon(kTriangle, static_cast<int>(TRIANGLE)),
                                              StretchMode::KeepAspectCentered);
    if (form_.triangle_tint) drop.triangle->set_modulate(*form_.triangle_tint);
    // The button pointer is captured by value because drop is a local that ends with this pass of
    // the loop.
    drop.button->pressed.connect(*drop.button, [this, which, button = drop.button] { _open_drop(which, *button); });
    if (!form_.fitted_drops)
      place_drop(drop, {hall_x0 + static_cast<double>(k) * (hall_w + DROP_GAP), top, hall_w, DROP_H});
    drops_.push_back(drop);
    drop_buttons_.push_back(drop.button);
  }
  // Fills the empty captions and, for fitted drop-downs, gives them their first real rectangles,
  // as their widths depend on the text.
  _paint_drops();
}

void MemberFilterBar::place_drop(Drop& drop, const Rect& rect) {
  drop.button->set_rect(_even_rect(rect));
  // Read back after the rounding, so the caption and triangle are fitted to the width the button
  // really has.
  const double w = drop.button->size().x;
  const double triangle_y = (DROP_H - TRIANGLE) / 2;
  if (form_.fitted_drops) {
    // The reverse of the sum in _layout_drops: a button 180 wide leaves 180 - 32 - 8 - 20 = 120
    // for the caption. A change to one must be made in the other.
    const double caption_w = w - 2 * kFittedPad - kFittedGap - TRIANGLE;
    drop.caption->set_rect(_even_rect({kFittedPad, 0, caption_w, DROP_H}));
    drop.triangle->set_rect(_even_rect({kFittedPad + caption_w + kFittedGap, triangle_y, TRIANGLE, TRIANGLE}));
  } else {
    // The caption ends at w - 32, just where the triangle begins, so the two do not overlap.
    drop.caption->set_rect(_even_rect({kCaptionInset, 0, w - 2 * kCaptionInset - TRIANGLE, DROP_H}));
    drop.triangle->set_rect(_even_rect({w - kCaptionInset - TRIANGLE, triangle_y, TRIANGLE, TRIANGLE}));
  }
}

std::string MemberFilterBar::caption_of(SortDrop which) const {
  const MemberSort& sort = view_.sort;
  switch (which) {
    case SortDrop::Mode:
      // The index is clamped because the start view comes from the host unchecked.
      return "排序：" + std::string(SORT_MODES[within(sort.sort_mode, SORT_MODES.size())]);
    case SortDrop::Stat:
      return "属性：" + std::string(StatFourRow::NAMES[within(sort.sort_stat, StatFourRow::NAMES.size())]);
    case SortDrop::Order:
      break;
  }
  return "顺序：" + std::string(ORDER_MODES[within(sort.sort_order, ORDER_MODES.size())]);
}

std::string MemberFilterBar::_drop_caption(int index) const {
  const std::vector<SortDrop> kinds = drops_of_form();
  // The index is a place in this form's row, not a SortDrop value: 0 is the mode in the hall form
  // but the stat in the team form.
  return caption_of(kinds[within(index, kinds.size())]);
}

void MemberFilterBar::_paint_drops() {
  // The texts must be set before the layout, which measures them.
  for (Drop& drop : drops_) drop.caption->set_text(caption_of(drop.which));
  if (form_.fitted_drops) _layout_drops();
}

// The team form's drop-downs follow the widths of their captions, the pair right-aligned.
void MemberFilterBar::_layout_drops() {
  // Besides having nothing to place, an empty list would make widths.size() - 1 wrap round, as it
  // is unsigned.
  if (drops_.empty()) return;
  std::vector<double> widths;
  for (const Drop& drop : drops_) {
    // Rounded up with 2 to spare: a text 117.3 wide gets 118 + 2 = 120, and its button 16 + 120 +
    // 8 + 20 + 16 = 180.
    const double caption_w = _even(std::ceil(text_width(drop.caption->text(), font_, form_.drop_caption_size)) + 2);
    widths.push_back(_even(kFittedPad + caption_w + kFittedGap + TRIANGLE + kFittedPad));
  }
  double total = 0;
  for (double w : widths) total += w;
  total += DROP_GAP * static_cast<double>(widths.size() - 1);
  // Two buttons of 180 with the gap of 12 total 372, so in a row 1000 wide they begin at 588 and
  // 780 and end at 960, 40 short of the edge.
  double x = _even(drop_row_width_ - TEAM_SIDE_INSET - total);
  for (size_t k = 0; k < drops_.size(); ++k) {
    place_drop(drops_[k], {x, drops_[k].button->position().y, widths[k], DROP_H});
    x += widths[k] + DROP_GAP;
  }
}

// ---- The menu

bool MemberFilterBar::menu_open() const { return popup_layer_ != nullptr && popup_layer_->is_open(); }

void MemberFilterBar::_open_drop(SortDrop which, const Control& anchor) {
  // Until the host sets a layer, a press on a drop-down does nothing.
  if (popup_layer_ == nullptr) return;
  // Directly under the button in canvas units, whatever the scale the canvas is shown at.
  const Vec2 corner = popup_layer_->to_local(anchor.global_transform().apply({0, anchor.size().y}));
  popup_layer_->open({corner.x, corner.y + form_.menu_gap}, anchor.size().x, options_of(which),
                     [this, which](int index) { _pick_drop(which, index); },
                     {font_, form_.option_h, form_.option_caption_size, form_.boxed_options});
}

void MemberFilterBar::_pick_drop(SortDrop which, int index) {
  MemberSort& sort = view_.sort;
  switch (which) {
    case SortDrop::Mode:
      sort.sort_mode = within(index, SORT_MODES.size());
      break;
    case SortDrop::Stat:
      sort.sort_stat = within(index, StatFourRow::NAMES.size());
      break;
    case SortDrop::Order:
      sort.sort_order = within(index, ORDER_MODES.size());
      break;
  }
  // Closed before the refresh, so the host's rebuild runs with no menu open. Picking the option
  // already chosen refreshes as well.
  _close_drop();
  if (refresh_list_) refresh_list_();
}

void MemberFilterBar::_close_drop() {
  if (popup_layer_ != nullptr) popup_layer_->close();
}

// ---- The list

int MemberFilterBar::count(int tab) const {
  if (!members_) return 0;
  const std::vector<Json*> members = members_();
  // With counts_every_entry, every tab but the followed one shows the whole list. Of five entries
  // with one dead, the picker's first tab counts 5 and the hall's 4.
  if (form_.counts_every_entry) return tab == TAB_FOLLOWED ? count_followed(members) : count_all(members);
  int n = 0;
  for (const Json* member : members)
    if (member != nullptr && member->is_object() && ClanPeople::is_living(*member) && passes_tab(*member, tab)) ++n;
  return n;
}

std::vector<Json*> MemberFilterBar::_filtered_sorted() const {
  // The kh:: is needed, since the plain name would find this method and not the free function that
  // filters and sorts.
  return members_ ? kh::_filtered_sorted(members_(), view_.filter_tab, view_.sort) : std::vector<Json*>{};
}

void MemberFilterBar::_fill_list(ScrollContainer& list, double row_h,
                                 const std::function<void(Json&, double, bool)>& make_row) {
  // Painted even when there is no member source, so the captions follow the view and the counts
  // fall to 0.
  _paint_tabs();
  _paint_drops();
  discard_children(list.content());
  if (!members_) return list.set_rows(0, row_h, nullptr);
  // Rows are built as they scroll into view, by when the host may have written its records
  // anew: each row keeps where its member stands in the host's list, and looks it up there.
  const std::vector<Json*> all = members_();
  // Maps each record's address to its place in the host's list. The addresses are used only within
  // this call; a repeated one keeps its first place.
  std::unordered_map<const Json*, size_t> position;
  for (size_t i = 0; i < all.size(); ++i) position.emplace(all[i], i);
  auto shown = std::make_shared<std::vector<size_t>>();
  // at() throws for a pointer that is not in all, so the sort must hand back the very pointers it
  // was given.
  for (const Json* member : kh::_filtered_sorted(all, view_.filter_tab, view_.sort)) shown->push_back(position.at(member));
  const int count = static_cast<int>(shown->size());
  // Captures copies and the shared places but not this, so building a row does not touch the bar.
  // The number of rows and their order stay fixed until the next fill.
  list.set_rows(count, row_h, [members = members_, shown, make_row, row_h, count](int first, int end) {
    // Fetched once for each batch of rows, so the pointers are fresh when make_row gets them.
    const std::vector<Json*> now = members();
    for (int i = first; i < end; ++i) {
      const size_t at = (*shown)[static_cast<size_t>(i)];
      // A place that has gone or no longer holds an object leaves its row blank. If the host
      // reorders its list, a place yields whoever stands there now, so the list must then be
      // filled again.
      if (at < now.size() && now[at] != nullptr && now[at]->is_object()) make_row(*now[at], i * row_h, i + 1 == count);
    }
  });
}

}  // namespace kh
