#include "screens/action_arrangement/action_character_picker.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/color_rect.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/popups/follow_star.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_place.hpp"
#include "kit/stat_row.hpp"
#include "kit/touch_scroll.hpp"
#include "kit/tune_files.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr double kTabY = 138;
constexpr double kTabH = 64;
constexpr double kGap = 16;
constexpr double kAreaTop = 214;
constexpr double kAreaBottom = 24;
constexpr double kDropY = 8;
constexpr double kDropH = 58;
constexpr double kDropGap = 12;
constexpr double kOptionH = 48;
constexpr double kListTop = 90;
constexpr double kPortrait = 218;
constexpr double kSide = 20;
constexpr double kRightW = 176;
constexpr double kMiddleH = 168;
constexpr double kSkillPlace = 46;
constexpr double kSkillGap = 6;
constexpr int kStarPx = 40;
constexpr const char* kTriangle = "assets/ui/public/triangle.svg";

std::string tab_caption(int tab, const std::vector<Json*>& people) {
  return tab == TAB_ALL ? "全部 " + std::to_string(count_all(people)) : "关注 " + std::to_string(count_followed(people));
}

// The options of each drop-down, in order.
std::vector<std::string_view> drop_options(int which) {
  if (which == 0) return {SORT_MODES.begin(), SORT_MODES.end()};
  if (which == 1) return {StatFourRow::NAMES.begin(), StatFourRow::NAMES.end()};
  return {ORDER_MODES.begin(), ORDER_MODES.end()};
}
}  // namespace

ActionCharacterPicker::ActionCharacterPicker() : PickerPopup("action_character_picker") {}

void ActionCharacterPicker::open(CandidateSource people, const Font& font, std::string family_surname) {
  candidates_ = std::move(people);
  display_font_ = font;
  surname_ = std::move(family_surname);
  filter_tab_ = TAB_ALL;
  show_on_top();
  _rebuild();
}

bool ActionCharacterPicker::handle_escape() {
  if (!visible()) return false;
  if (menu_open())
    _close_drop();
  else
    close();
  return true;
}

bool ActionCharacterPicker::menu_open() const { return popup_layer_ != nullptr && popup_layer_->is_open(); }

void ActionCharacterPicker::_rebuild() {
  card_ = rebuild_card(CARD_RECT, "更换人物", display_font_);
  _add_tabs(*card_);

  const double inset = _roster_frame_fill_inset() + 16;
  auto* area = card_->add<Control>();
  area->set_rect(_even_rect({inset, kAreaTop, CARD_RECT.w - 2 * inset, CARD_RECT.h - kAreaTop - kAreaBottom}));
  _add_filter_bar(*area);
  list_ = area->add<ScrollContainer>();
  list_->set_rect(_even_rect({0, kListTop, area->size().x, area->size().y - kListTop}));
  TouchScroll::setup(list_);

  popup_layer_ = card_->add<DropDownMenu>();

  _paint_tabs();
  _paint_drops();
  _refresh_list();
}

void ActionCharacterPicker::_add_tabs(Control& card) {
  tab_frames_.clear();
  tab_captions_.clear();
  const double tab_w = _even(0.7 * ((CARD_RECT.w - 2 * (_roster_frame_fill_inset() + 20) - kGap) / 2));
  const double x0 = (CARD_RECT.w - 2 * tab_w - kGap) / 2;
  for (int i = 0; i < 2; ++i) {
    FramedButton tab = add_framed_button(card, {x0 + i * (tab_w + kGap), kTabY, tab_w, kTabH}, 6,
                                         [this, i] { _set_tab(i); });
    tab.button->set_name(i == TAB_ALL ? "tab_all" : "tab_followed");
    tab_frames_.push_back(tab.frame);
    tab_captions_.push_back(add_label(*tab.button, "", {0, 0, tab_w, kTabH}, {32, INK, TextAlign::Center}, display_font_));
  }
}

void ActionCharacterPicker::_paint_tabs() {
  const std::vector<Json*> people = candidates_ ? candidates_() : std::vector<Json*>{};
  for (int i = 0; i < static_cast<int>(tab_frames_.size()); ++i) {
    paint_selected(*tab_frames_[i], i == filter_tab_);
    tab_captions_[i]->set_text(tab_caption(i, people));
  }
}

void ActionCharacterPicker::_set_tab(int tab) {
  filter_tab_ = std::clamp(tab, 0, 1);
  _paint_tabs();
  _refresh_list();
}

void ActionCharacterPicker::_add_filter_bar(Control& area) {
  drops_.clear();
  drop_captions_.clear();
  const double width = area.size().x;
  const double drop_w = _even(0.9 * _even((width - 48) / 3));
  const double x0 = _even((width - 3 * drop_w - 2 * kDropGap) / 2);
  for (int k = 0; k < 3; ++k) {
    FramedButton drop = add_framed_button(area, {x0 + k * (drop_w + kDropGap), kDropY, drop_w, kDropH}, 4,
                                          [this, k] { _open_drop(k); });
    drop.button->set_name("sort_drop_" + std::to_string(k));
    drop.frame->fill_color = CARD_PAPER.with_alpha(0.55f);
    drop.frame->outer_width = 2;
    drop_captions_.push_back(add_label(*drop.button, "", {12, 0, drop_w - 44, kDropH}, {26, INK, TextAlign::Left}, display_font_));
    auto* triangle = drop.button->add<Picture>(_svg_icon(kTriangle, 20), StretchMode::KeepAspectCentered);
    triangle->set_rect(_even_rect({drop_w - 32, (kDropH - 20) / 2, 20, 20}));
    triangle->set_mouse_filter(MouseFilter::Ignore);
    drops_.push_back(drop.button);
  }
  auto* rule = area.add<ColorRect>(ROW_DIVIDER);
  rule->set_rect(_even_rect({20, kDropY + kDropH + 12, width - 40, 4}));
  rule->set_mouse_filter(MouseFilter::Ignore);
}

void ActionCharacterPicker::_paint_drops() {
  if (drop_captions_.size() < 3) return;
  drop_captions_[0]->set_text("排序：" + std::string(SORT_MODES[sort_.sort_mode]));
  drop_captions_[1]->set_text("属性：" + std::string(StatFourRow::NAMES[sort_.sort_stat]));
  drop_captions_[2]->set_text("顺序：" + std::string(ORDER_MODES[sort_.sort_order]));
}

void ActionCharacterPicker::_open_drop(int which) {
  const Control& drop = *drops_[which];
  const Vec2 corner = drop.parent_control()->position() + drop.position() + Vec2{0, drop.size().y + 8};
  popup_layer_->open(corner, drop.size().x, drop_options(which), [this, which](int i) { _pick_drop(which, i); },
                     {display_font_, kOptionH, 26});
}

void ActionCharacterPicker::_pick_drop(int which, int option) {
  (which == 0 ? sort_.sort_mode : which == 1 ? sort_.sort_stat : sort_.sort_order) = option;
  _close_drop();
  _paint_drops();
  _refresh_list();
}

void ActionCharacterPicker::_close_drop() {
  if (popup_layer_ != nullptr) popup_layer_->close();
}

void ActionCharacterPicker::_refresh_list() {
  if (list_ == nullptr) return;
  _paint_tabs();
  discard_children(list_->content());
  const std::vector<Json*> people = candidates_ ? candidates_() : std::vector<Json*>{};
  const std::vector<Json*> rows = _filtered_sorted(people, filter_tab_, sort_);
  for (size_t i = 0; i < rows.size(); ++i) _make_row(*rows[i], static_cast<double>(i) * ROW_H, i + 1 == rows.size());
  list_->content().set_size({list_->size().x, static_cast<double>(rows.size()) * ROW_H});
}

void ActionCharacterPicker::_make_row(Json& member, double y, bool last) {
  const double width = list_->size().x;
  auto* row = list_->content().add<Control>();
  row->set_name("member_row");
  row->set_rect(_even_rect({0, y, width, ROW_H}));
  row->set_mouse_filter(MouseFilter::Ignore);

  // Rows hold records of the save record only while this list is shown: every change of the
  // list rebuilds them, so the handlers may keep the record.
  auto* tap = row->add<Control>();
  tap->set_rect(_even_rect({0, 0, width, ROW_H - 2}));
  TouchScroll::bind_row(tap, [this, &member] { detail_requested.emit(member); });

  add_person_portrait(*row, {kSide, (ROW_H - kPortrait) / 2}, kPortrait, member)->set_name("portrait");

  const double right_x = width - kSide - kRightW;
  const double mid_x = kSide + kPortrait + kSide;
  const double mid_w = right_x - 16 - mid_x;
  auto* middle = row->add<Control>();
  middle->set_rect(_even_rect({mid_x, (ROW_H - kMiddleH) / 2, mid_w, kMiddleH}));
  middle->set_mouse_filter(MouseFilter::Ignore);
  add_label(*middle, _display_name(member, surname_), {0, 0, 176, 52}, {40, INK_DEEP, TextAlign::Left}, display_font_);
  add_label(*middle, std::to_string(save_record::age(member)) + "岁", {182, 0, 80, 52}, {24, MUTED, TextAlign::Left}, display_font_);
  const Json& skills = save_record::skills(member);
  const double places_x = mid_w - 8 - (5 * kSkillPlace + 4 * kSkillGap);
  for (size_t i = 0; i < 5; ++i)
    add_skill_place(*middle, i < skills.size() ? skills[i] : Json(),
                    {places_x + static_cast<double>(i) * (kSkillPlace + kSkillGap), 4, kSkillPlace, kSkillPlace});
  _add_header_rule(*middle, 0, 52, mid_w);
  add_stat_row(*middle, {0, 62, mid_w, 48}, save_record::stats(member), false, display_font_);
  _add_header_rule(*middle, 0, 110, mid_w);
  add_stat_row(*middle, {0, 120, mid_w, 48}, ClanPeople::effective_growth(member), true, display_font_);

  const double stack_y = (ROW_H - 120) / 2;
  FramedButton choose = add_framed_button(*row, {right_x + (kRightW - 156) / 2, stack_y, 156, 56}, 6, [this, &member] {
    picked.emit(member);
    close();
  });
  choose.button->set_name("choose");
  add_label(*choose.button, "选择", {0, 0, 156, 56}, {32, INK_DEEP, TextAlign::Center}, display_font_);
  _add_follow_toggle(*row, member, {right_x, stack_y + 64, kRightW, 56});

  if (!last) {
    auto* divider = row->add<ColorRect>(ROW_DIVIDER);
    divider->set_rect(_even_rect({20, ROW_H - 2, width - 40, 2}));
    divider->set_mouse_filter(MouseFilter::Ignore);
  }
}

void ActionCharacterPicker::_add_follow_toggle(Control& row, Json& member, const Rect& rect) {
  const bool followed = save_record::is_followed(member);
  auto* toggle = row.add<Button>();
  toggle->set_name("follow_toggle");
  toggle->set_rect(_even_rect(rect));
  toggle->pressed.connect(*toggle, [this, &member] { follow_toggled.emit(member); });
  const double caption_w = followed ? 128 : 80;
  const double x0 = (rect.w - (kStarPx + 8 + caption_w)) / 2;
  auto* star = toggle->add<Picture>(follow_star_texture(followed, kStarPx), StretchMode::KeepAspectCentered);
  star->set_rect(_even_rect({x0, (rect.h - kStarPx) / 2, kStarPx, kStarPx}));
  star->set_mouse_filter(MouseFilter::Ignore);
  if (!followed) star->set_self_modulate(MUTED);
  add_label(*toggle, followed ? "已关注" : "关注", {x0 + kStarPx + 8, 0, caption_w, rect.h}, {32, followed ? SELECT_RED : MUTED, TextAlign::Left}, display_font_);
}

}  // namespace kh
