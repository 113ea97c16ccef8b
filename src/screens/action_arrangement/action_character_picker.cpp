/*
 * Shows the candidate members as rows in a card and reports the player's choice, detail request or
 * follow tap through signals, without changing a record. Opening stores the candidate source,
 * makes the filter bar if there is none yet, and rebuilds the card around it. The filter bar pulls
 * the candidates from the source and calls back into _make_row() for the rows. Card, list and menu
 * layer are replaced at each opening, while the filter bar stays and carries the sort choices
 * over.
 */
#include "screens/action_arrangement/action_character_picker.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/popups/follow_star.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/touch_scroll.hpp"
#include "kit/tune_files.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/member_row.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr double kTabY = 138;
constexpr double kTabH = 64;
constexpr double kTabGap = 16;
constexpr double kAreaTop = 214;
constexpr double kAreaBottom = 24;
constexpr double kPortrait = 218;
constexpr double kSide = 20;
constexpr double kRightW = 176;
constexpr int kStarPx = 40;
// Outlives every picker, so sort() can return a reference into it while there is no filter bar.
const MemberView kDefaultView;
}  // namespace

ActionCharacterPicker::ActionCharacterPicker() : PickerPopup("action_character_picker") {}

ActionCharacterPicker::~ActionCharacterPicker() = default;

void ActionCharacterPicker::open(CandidateSource people, const Font& font, std::string family_surname) {
  candidates_ = std::move(people);
  display_font_ = font;
  surname_ = std::move(family_surname);
  // Made once only. Its callback reads candidates_ when called, so a source passed to a later
  // open() is used without making the bar again.
  if (!filter_bar_)
    filter_bar_ = std::make_unique<MemberFilterBar>(
        PICKER_FILTER_FORM, std::vector<std::string>{"全部", "关注"}, kDefaultView, display_font_,
        [this] { return candidates_ ? candidates_() : std::vector<Json*>{}; }, [this] { _refresh_list(); });
  // Reset before _rebuild(), so the tabs and the first list already show the first tab.
  filter_bar_->reset_tab();
  show_on_top();
  _rebuild();
}

bool ActionCharacterPicker::handle_escape() {
  if (!visible()) return false;
  if (menu_open())
    filter_bar_->_close_drop();
  else
    close();
  return true;
}

const MemberSort& ActionCharacterPicker::sort() const { return (filter_bar_ ? filter_bar_->view() : kDefaultView).sort; }

int ActionCharacterPicker::filter_tab() const { return (filter_bar_ ? filter_bar_->view() : kDefaultView).filter_tab; }

bool ActionCharacterPicker::menu_open() const { return filter_bar_ && filter_bar_->menu_open(); }

void ActionCharacterPicker::_rebuild() {
  card_ = rebuild_card(CARD_RECT, "更换人物", display_font_);
  // Each tab takes 70 percent of half the width left inside the frame. With a frame inset of 10
  // that is 0.7 * (1020 - 60 - 16) / 2 = 330.4, which _even() then adjusts.
  const double tab_w = _even(0.7 * ((CARD_RECT.w - 2 * (_roster_frame_fill_inset() + 20) - kTabGap) / 2));
  filter_bar_->_add_tabs(*card_, {0, kTabY, CARD_RECT.w, kTabH}, Vec2{tab_w, kTabH});

  const double inset = _roster_frame_fill_inset() + 16;
  auto* area = card_->add<Control>();
  area->set_rect(_even_rect({inset, kAreaTop, CARD_RECT.w - 2 * inset, CARD_RECT.h - kAreaTop - kAreaBottom}));
  filter_bar_->_add_filter_bar(*area);
  // Asked after the bar is added; the list takes the height below it. The area is 1600 - 214 - 24
  // = 1362 high, so a bar ending at 80 leaves 1282.
  const double list_top = filter_bar_->_filter_scroll_y();
  list_ = area->add<ScrollContainer>();
  list_->set_rect(_even_rect({0, list_top, area->size().x, area->size().y - list_top}));
  TouchScroll::setup(list_);

  // The menu layer belongs to the card, so the lasting filter bar must be given the new one after
  // every rebuild.
  filter_bar_->set_popup_layer(card_->add<DropDownMenu>());
  _refresh_list();
}

void ActionCharacterPicker::_refresh_list() {
  if (list_ == nullptr) return;
  filter_bar_->_fill_list(*list_, ROW_H, [this](Json& member, double y, bool last) { _make_row(member, y, last); });
}

void ActionCharacterPicker::_make_row(Json& member, double y, bool last) {
  const double width = list_->size().x;
  // Rows hold records of the save record only while this list is shown: every change of the
  // list rebuilds them, so the handlers may keep the record.
  Control* row = add_member_list_row(list_->content(), y, {width, ROW_H}, [this, &member] { detail_requested.emit(member); },
                                     !last);

  add_person_portrait(*row, {kSide, (ROW_H - kPortrait) / 2}, kPortrait, member)->set_name("portrait");

  // The middle column gets what the side columns leave. In a row 900 wide, right_x is 704 and
  // mid_x is 258, so with the gap of 16 the middle is 430 wide.
  const double right_x = width - kSide - kRightW;
  const double mid_x = kSide + kPortrait + kSide;
  add_member_middle(*row, member, {mid_x, (ROW_H - MEMBER_MIDDLE_H) / 2, right_x - 16 - mid_x, MEMBER_MIDDLE_H}, surname_,
                    display_font_, {});

  // The stack is 120 high: a button of 56, a gap of 8 and a toggle of 56. In a row of 236 it
  // starts at 58, with the toggle at 122.
  const double stack_y = (ROW_H - 120) / 2;
  FramedButton choose = add_framed_button(*row, {right_x + (kRightW - 156) / 2, stack_y, 156, 56}, 6, [this, &member] {
    // Emitted before close(), while the row and its record are still the ones shown.
    picked.emit(member);
    close();
  });
  choose.button->set_name("choose");
  add_label(*choose.button, "选择", {0, 0, 156, 56}, {32, INK_DEEP, TextAlign::Center}, display_font_);
  _add_follow_toggle(*row, member, {right_x, stack_y + 64, kRightW, 56});
}

void ActionCharacterPicker::_add_follow_toggle(Control& row, Json& member, const Rect& rect) {
  Button* toggle = add_follow_toggle(row, rect, save_record::is_followed(member), display_font_,
                                     {.star_size = kStarPx, .followed_caption_w = 128});
  toggle->set_name("follow_toggle");
  // Only reports the tap. The star is drawn from the record when the row is made, so a change
  // shows after _refresh_list().
  toggle->pressed.connect(*toggle, [this, &member] { follow_toggled.emit(member); });
}

}  // namespace kh
