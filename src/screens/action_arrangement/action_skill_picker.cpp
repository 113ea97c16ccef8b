/*
 * Builds the pop-up list of skills for one person and reports the one tapped. open() stores the
 * person source, font and library, chooses the starting tab and has _rebuild() make the card, the
 * four tabs and the scroll area. A tab press goes through _set_filter(), which recolours the tabs
 * and refills the list but keeps the card. Row order and statuses come from the skill_rows
 * functions and are worked out from the live person at each refill, so a row's look and its tap
 * handler are as old as that refill.
 */
#include "screens/action_arrangement/action_skill_picker.hpp"

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/color_rect.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_icon.hpp"
#include "kit/touch_scroll.hpp"
#include "kit/tune_files.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "screens/action_arrangement/skill_rows.hpp"

namespace kh {

using namespace card_palette;
using namespace action_arrangement;

namespace {
constexpr double kTabH = 64;
constexpr double kTabGap = 16;
constexpr double kIcon = 64;
constexpr double kPad = 12;
constexpr double kStatusW = 240;
constexpr double kDividerH = 4;
const Color kBlocked = MUTED.with_alpha(0.72f);
}  // namespace

ActionSkillPicker::ActionSkillPicker()
    : PickerPopup("action_skill_picker"), library_ids_(std::make_unique<Json>(Json::object())) {}

// Defined here, where Json is a complete type: the header only forward-declares it, and
// unique_ptr<Json> needs the full type to delete it.
ActionSkillPicker::~ActionSkillPicker() = default;

// Asks the source again on every call and returns a reference to its record, not a copy. With no
// source set, or a null result, an empty object stands in, so callers need no null check.
const Json& ActionSkillPicker::person() const {
  static const Json nobody = Json::object();
  const Json* live = person_ ? person_() : nullptr;
  return live != nullptr ? *live : nobody;
}

void ActionSkillPicker::open(PersonSource person, const Font& font, const Json& owned) {
  person_ = std::move(person);
  display_font_ = font;
  *library_ids_ = owned.is_object() ? owned : Json::object();
  // Must follow the assignments of person_ and library_ids_, since both are read here. `this->` is
  // needed because the parameter `person` hides the method.
  filter_stat_ = _default_filter_stat(SkillCatalog::all_skills(), this->person(), *library_ids_);
  show_on_top();
  _rebuild();
}

void ActionSkillPicker::_rebuild() {
  Control* card = rebuild_card(CARD_RECT, "选择技能", display_font_);
  _add_tabs(*card);

  const double margin = _even(_roster_frame_fill_inset() + 20);
  const double top = TITLE_Y + TITLE_H + kTabGap + kTabH + kTabGap;
  list_ = card->add<ScrollContainer>();
  // As far in from the bottom as from the sides, so the rows scroll inside the frame's inner
  // line.
  list_->set_rect(_even_rect({margin, top, CARD_RECT.w - 2 * margin, CARD_RECT.h - margin - top}));
  TouchScroll::setup(list_);
  // The last two steps depend on the earlier ones: painting needs the frames from _add_tabs(), and
  // the rows take their width from the rectangle just given to list_.
  _paint_tabs();
  _refresh_list();
}

void ActionSkillPicker::_add_tabs(Control& card) {
  // Each open() runs this again. Without the clear, the earlier frames would keep indexes 0 to 3
  // and _paint_tabs() would match the chosen tab against those instead of the new ones.
  tab_frames_.clear();
  const double margin = _even(_roster_frame_fill_inset() + 20);
  // Four tabs share what two margins and three gaps leave: with a margin of 36, (920 - 72 - 48) /
  // 4 = 200.
  const double tab_w = _even((CARD_RECT.w - 2 * margin - 3 * kTabGap) / 4);
  const double y = TITLE_Y + TITLE_H + kTabGap;
  for (int i = 0; i < 4; ++i) {
    FramedButton tab = add_framed_button(card, {margin + i * (tab_w + kTabGap), y, tab_w, kTabH}, 6,
                                         [this, i] { _set_filter(i); });
    tab.button->set_name(std::string("skill_tab_") + std::string(StatFourRow::NAMES[i]));
    add_label(*tab.button, std::string(StatFourRow::NAMES[i]), {0, 0, tab_w, kTabH}, {32, STAT_COLORS[i], TextAlign::Center, 2}, display_font_);
    tab_frames_.push_back(tab.frame);
  }
}

void ActionSkillPicker::_set_filter(int stat_index) {
  // Out-of-range indexes go to the nearest tab, -1 to 0 and 7 to 3. Set first, because both calls
  // below read filter_stat_.
  filter_stat_ = std::clamp(stat_index, 0, 3);
  _paint_tabs();
  _refresh_list();
}

void ActionSkillPicker::_paint_tabs() {
  for (int i = 0; i < static_cast<int>(tab_frames_.size()); ++i) paint_selected(*tab_frames_[i], i == filter_stat_);
}

void ActionSkillPicker::_refresh_list() {
  if (list_ == nullptr) return;
  discard_children(list_->content());
  const std::vector<Json> rows = _sorted_rows(SkillCatalog::all_skills(), filter_stat_, person(), *library_ids_);
  for (size_t i = 0; i < rows.size(); ++i) _make_row(rows[i], static_cast<double>(i) * ROW_H, i + 1 == rows.size());
  // Rows are placed by hand at multiples of ROW_H, so the content height must be set to match: 3
  // rows give 444. An empty tab gives height 0.
  list_->content().set_size({list_->size().x, static_cast<double>(rows.size()) * ROW_H});
  list_->set_scroll_vertical(0);
}

void ActionSkillPicker::_make_row(const Json& skill, double y, bool last) {
  const RowStatus status = _row_status(skill, person(), *library_ids_);
  const bool learnable = status.learnable();
  const double width = list_->size().x;

  auto* row = list_->content().add<Control>();
  row->set_rect(_even_rect({0, y, width, ROW_H}));
  row->set_mouse_filter(MouseFilter::Ignore);
  auto* tap = row->add<Control>();
  tap->set_name("skill_row");
  tap->set_rect(_even_rect({0, 0, width, ROW_H - kDividerH}));
  // The entry and its learnable flag are captured by value, because the vector that `skill` refers
  // to ends with _refresh_list(). A tap on a blocked row does nothing and leaves the picker open.
  TouchScroll::bind_row(tap, [this, skill, learnable] {
    if (!learnable) return;
    const Json chosen = skill;
    picked.emit(chosen);
    close();
  });

  const std::string icon = read_text(skill, "icon");
  // Without a picture the icon column stays blank; the text keeps its place because text_x does
  // not depend on the icon.
  if (SkillIcon::exists(icon)) {
    auto* picture = row->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(kIcon)), StretchMode::KeepAspectCentered);
    picture->set_rect(_even_rect({kPad, (ROW_H - kIcon) / 2, kIcon, kIcon}));
    picture->set_mouse_filter(MouseFilter::Ignore);
    if (!learnable) picture->set_modulate(Color::white().with_alpha(0.45f));
  }

  // Three lines from the top, the effect's two (58 high) ending above the divider.
  const double text_x = kPad + kIcon + 20;
  // The status column is reserved in learnable rows too, so text wraps alike in both kinds: a 848
  // wide list leaves 848 - 96 - 240 - 24 = 488.
  const double text_w = width - text_x - kStatusW - 2 * kPad;
  add_label(*row, SkillCatalog::display_name(skill), {text_x, 8, text_w, 42}, {32, learnable ? INK_DEEP : kBlocked, TextAlign::Left}, display_font_);
  Label* kind_label = add_label(*row, kind_ap_line(skill), {text_x, 50, text_w, 30}, {24, learnable ? INK : kBlocked, TextAlign::Left}, display_font_);
  const std::string threshold =
      SkillCatalog::threshold_stat(skill) + " " + std::to_string(SkillCatalog::threshold_value(skill));
  // Starts 16 after the measured end of the kind text, so the kind label has to be made first.
  add_label(*row, threshold, {text_x + kind_label->content_width() + 16, 50, 120, 30}, {24, Color::rgb(SkillCatalog::type_color(skill)), TextAlign::Left, 2}, display_font_);
  Label* effect = add_label(*row, SkillCatalog::effect_line(skill), {text_x, 82, text_w, 58}, {24, MUTED, TextAlign::Left}, display_font_);
  effect->set_wrap(true);
  effect->set_max_lines(2);
  effect->set_vertical_align(VerticalAlign::Top);

  if (!learnable)
    add_label(*row, status.text, {width - kPad - kStatusW, 0, kStatusW, ROW_H - kDividerH}, {24, status.condition ? SELECT_RED : MUTED, TextAlign::Right}, display_font_);
  if (!last) {
    auto* divider = row->add<ColorRect>(ROW_DIVIDER);
    divider->set_rect(_even_rect({8, ROW_H - kDividerH, width - 16, kDividerH}));
    divider->set_mouse_filter(MouseFilter::Ignore);
  }
}

}  // namespace kh
