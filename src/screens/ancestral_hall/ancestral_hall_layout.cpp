// What the hall draws: backdrop, title plaque and back link, the tab row, the roster panel with
// its filter bar and scrolling rows, the hint, then the menu layer and the person detail.
// Every refresh discards the rows and builds them again, reading the row tune files for each.
#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/popups/follow_star.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/renew_content.hpp"
#include "kit/stat_row.hpp"
#include "kit/touch_scroll.hpp"
#include "kit/tune_files.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "screens/ancestral_hall/ancestral_hall_screen.hpp"
#include "screens/ancestral_hall/hall_rows.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/member_row.hpp"

namespace kh {

using namespace card_palette;
using namespace ancestral_hall;

namespace {
constexpr const char* kBackdrop = "assets/ui/ancestral-hall/ancestral-hall-scene.png";
constexpr const char* kHint = "点击族人查看详情";

// The regions under the header, each 1000 wide and centred.
constexpr double kRegionX = 40;
constexpr double kRegionW = 1000;
constexpr Rect kTabRow{kRegionX, 192, kRegionW, 92};
constexpr Rect kRosterRect{kRegionX, 300, kRegionW, 1484};
constexpr Rect kHintBand{kRegionX, DESIGN_SIZE.y - 48, kRegionW, 48};

constexpr double kSkillSlotSide = 46;
constexpr double kSlotsEndGap = 16;
// The growth values ("-1.2") need more room than the tag column leaves them at 104: a narrower
// tag column and glyph box keep them off the next stat's glyph.
constexpr StatRowLook kStatLook{100, 24, 26, 24, 28};
constexpr double kChipH = 44;
constexpr double kStarSide = 44;
constexpr double kStarGap = 16;

// The inner gap of the roster panel: even(fill inset + 26), 42 by default.
double inner_gap() { return _even(_roster_frame_fill_inset() + 26); }

// In the member sort's tab order: TAB_ALL, TAB_FOLLOWED, TAB_FREE_TO_ACT.
const std::vector<std::string> kTabs = {"全部", "关注", "可行动"};
}  // namespace

void AncestralHallScreen::_build_ui() {
  discard_children(*this);
  Control* canvas = _add_design_root(*this);
  filter_bar_ = std::make_unique<MemberFilterBar>(HALL_FILTER_FORM, kTabs, MemberView{}, display_font_,
                                                  [this] { return members(); }, [this] { _refresh_list(); });
  _add_texture(*canvas, kBackdrop, {0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y});
  _add_title_plaque(*canvas, "祠堂", PlaqueFit::Centered);
  _add_back_button(*canvas, HEADER_BACK_LINK, [this] { _go_back(); });
  _add_tabs(*canvas);
  _add_roster(*canvas);
  _add_hint(*canvas);

  popup_layer_ = canvas->add<DropDownMenu>();
  popup_layer_->set_name("popup_layer");
  filter_bar_->set_popup_layer(popup_layer_);

  person_detail_ = canvas->add<PersonDetailPopup>();
  person_detail_->follow_toggled.connect(*this, [this](Json& member) {
    _toggle_follow(members_.index_of(record(), member));
  });
  _refresh_list();
}

void AncestralHallScreen::_add_tabs(Control& canvas) { filter_bar_->_add_tabs(canvas, kTabRow); }

void AncestralHallScreen::_add_roster(Control& canvas) {
  Control* panel = add_area(canvas, kRosterRect, "roster_panel");
  _add_paper_frame(*panel);
  const double gap = inner_gap();
  Control* inner = add_area(*panel, {gap, gap, kRosterRect.w - 2 * gap, kRosterRect.h - 2 * gap}, "roster_inner");
  filter_bar_->_add_filter_bar(*inner);
  const double top = filter_bar_->_filter_scroll_y();
  list_ = inner->add<ScrollContainer>();
  list_->set_name("member_list");
  list_->set_rect(_even_rect({0, top, inner->size().x, inner->size().y - top}));
  TouchScroll::setup(list_);
}

void AncestralHallScreen::_add_hint(Control& canvas) {
  // White on the scene's paper and ridge alike: an ink outline keeps it readable on both.
  add_label(canvas, kHint, kHintBand, {28, Color::white(), TextAlign::Center, 2}, display_font_)
      ->set_outline_color(INK_DEEP);
}

void AncestralHallScreen::_refresh_list() {
  if (list_ == nullptr) return;
  filter_bar_->_fill_list(*list_, ROW_H, [this](Json& person, double y, bool last) {
    _make_row(person, members_.index_of(record(), person), y, !last);
  });
}

// Rows are rebuilt at every change of the list, so their handlers keep only the member's index
// and look the record up again when pressed.
void AncestralHallScreen::_make_row(Json& person, int index, double y, bool with_divider) {
  const double list_w = list_->size().x;
  Control* row = add_member_list_row(list_->content(), y, {list_w, ROW_H}, [this, index] { _on_row_pressed(index); },
                                     with_divider);

  const RowBlockLayout columns = _row_block_layout(list_w);
  add_person_portrait(*row, {columns.left_x, (ROW_H - PORTRAIT_SIDE) / 2}, PORTRAIT_SIDE, person)->set_name("portrait");
  _add_middle_block(*row, person, columns, list_w);
  _add_right_block(*row, person, columns, index);
}

void AncestralHallScreen::_add_middle_block(Control& row, const Json& person, const RowBlockLayout& columns,
                                            double list_w) {
  add_member_middle(row, person, {columns.mid_x, (ROW_H - MIDDLE_H) / 2, columns.mid_w, MIDDLE_H}, surname_,
                    display_font_, {_age_x(columns, list_w), kSlotsEndGap, kSkillSlotSide, kStatLook});
}

void AncestralHallScreen::_add_right_block(Control& row, const Json& person, const RowBlockLayout& columns,
                                           int index) {
  Control* right = add_area(row, {columns.right_x, (ROW_H - MIDDLE_H) / 2, RIGHT_W, MIDDLE_H}, "row_right");
  const double top = (MIDDLE_H - (kChipH + kStarGap + kStarSide)) / 2;
  auto* chip = right->add<Panel>(FlatStyle{Color::transparent(), LINE_STROKE, 2, 0, false});
  chip->set_name("action_chip");
  chip->set_rect(_even_rect({0, top, RIGHT_W, kChipH}));
  add_label(*chip, _action_text(person), {0, 0, RIGHT_W, kChipH}, {24, MUTED, TextAlign::Center}, display_font_);

  const bool followed = save_record::is_followed(person);
  auto* star = right->add<Button>();
  star->set_name("follow_star");
  star->set_rect(_even_rect({(RIGHT_W - kStarSide) / 2, top + kChipH + kStarGap, kStarSide, kStarSide}));
  star->pressed.connect(*star, [this, index] { _toggle_follow(index); });
  auto* picture = star->add<Picture>(follow_star_texture(followed, static_cast<int>(kStarSide)),
                                     StretchMode::KeepAspectCentered);
  picture->set_fill_parent(true);
  if (!followed) picture->set_modulate(MUTED);
}

}  // namespace kh
