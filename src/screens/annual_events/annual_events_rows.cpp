// What the events screen draws: backdrop, title plaque, back link, the year bar's caption,
// the paper-framed list of the year's events, the call-to-action and the skill detail.
#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/skill_icon.hpp"
#include "kit/touch_scroll.hpp"
#include "screens/annual_events/annual_events_screen.hpp"
#include "screens/shared/name_and_age.hpp"
#include "screens/shared/year_status_bar.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr const char* kBackdrop = "assets/ui/annual-events/annual-events-scene.png";
constexpr double kMargin = 40;
constexpr double kYearY = 196;
constexpr Rect kListRect{40, 292, 1000, 1432};
constexpr double kSectionTitleH = 56;
// 56 of title and 16 of gap put the list 72 below the top of the panel's content.
constexpr double kListTop = kSectionTitleH + 16;
constexpr double kEntryGap = 16;
constexpr double kBlockPad = 8;
constexpr double kSkillIcon = 40;
constexpr double kSkillRoom = 48;  // the text column gives this up for a row with a skill

}  // namespace

// Needs year_, tag_, display_font_ and both event arrays filled beforehand, since the rows are
// made here once from what those hold; on_enter_tree keeps that order. It also sets skill_popup_,
// which layers() hands out and a tapped row opens.
void AnnualEventsScreen::_build_ui() {
  canvas_ = _add_design_root(*this);
  _add_texture(*canvas_, kBackdrop, {0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y});
  _add_title_plaque(*canvas_, "年度事件", PlaqueFit::ScaledTitle);
  _add_back_button(*canvas_, HEADER_BACK_LINK, [this] { _go_back(); });
  YearStatusBar::add(*canvas_, {kMargin, kYearY}, display_font_)
      ->show_caption("第 " + std::to_string(year_) + " 年 · 年终", YearStatusBar::caption_font_size());
  _add_list_panel();
  _add_confirm_button();
  skill_popup_ = canvas_->add<SkillDetailPopup>();
}

double AnnualEventsScreen::_event_box_w(double list_w) const { return _even(list_w * 0.9); }

// Entries are stacked by hand: each is made at y 0, then moved to the running y. Two person events
// make a block of 2 * 180 + 2 * 8 = 376, so the first death row starts at 376 + 16 = 392.
void AnnualEventsScreen::_add_list_panel() {
  Control* content = add_panel_content(*add_paper_panel(*canvas_, kListRect, "list_panel"), _content_gap(), "list_content");
  const double w = content->size().x;
  add_label(*content, "本年纪事", {0, 0, w, kSectionTitleH}, {40, INK_DEEP, TextAlign::Center, 2}, display_font_);

  list_ = content->add<ScrollContainer>();
  list_->set_name("event_list");
  list_->set_rect(_even_rect({0, kListTop, w, content->size().y - kListTop}));
  TouchScroll::setup(list_);
  Control& rows = list_->content();
  // A year without entries shows one line of text and ends here, so the stacking below has at
  // least one entry to place.
  if (person_events_->empty() && death_events_->empty()) {
    add_label(rows, "本年无事件", {0, 0, w, 80}, {32, MUTED, TextAlign::Center}, display_font_);
    return;
  }
  double y = 0;
  if (!person_events_->empty()) {
    Control* block = _make_person_block(w);
    // Only y changes: the block was made with the x that centres it, and that x must be carried
    // over.
    block->set_position(_even_vec({block->position().x, y}));
    y += block->size().y + kEntryGap;
  }
  for (const Json& event : *death_events_) {
    Control* row = _make_death_row(w, event);
    row->set_position(_even_vec({0, y}));
    y += row->size().y + kEntryGap;
  }
  // Comes after the loop, when the rows and their children are all in place.
  TouchScroll::pass_through_content(&rows);
}

// One frame holds all person events, at nine tenths of the list's width. With a list 900 wide the
// block is 810 wide and stands at (900 - 810) / 2 = 45. The caller must have checked that there is
// at least one event, or an empty frame 16 high would be drawn.
Control* AnnualEventsScreen::_make_person_block(double list_w) {
  const double box_w = _event_box_w(list_w);
  const size_t n = person_events_->size();
  Control* block =
      add_area(list_->content(), {(list_w - box_w) / 2, 0, box_w, n * ROW_H + 2 * kBlockPad}, "person_block");
  auto* frame = block->add<LineFrame>();
  frame->set_outer_width(2);
  frame->set_inner_width(0);
  frame->set_corner_radius(5);
  // The last row gets no divider, as the frame's own edge closes the block.
  for (size_t i = 0; i < n; ++i)
    _make_person_row(*block, (*person_events_)[i], {kBlockPad, kBlockPad + i * ROW_H, box_w - 2 * kBlockPad, ROW_H},
                     i + 1 < n);
  return block;
}

// Columns run from left to right, each start derived from the one before: portrait at 8, tag at 8
// + 152 + 12 = 172, and text at 172 + 56 + 20 = 248 when the tag has its least width. A wider tag
// pushes the text right and narrows it by the same amount.
void AnnualEventsScreen::_make_person_row(Control& block, const Json& event, const Rect& rect, bool divider) {
  Control* row = add_area(block, rect, "person_row");
  const double w = row->size().x;
  _add_portrait(*row, read_object(event, "person"), {8, (ROW_H - PORTRAIT) / 2});
  const double tag_x = 8 + PORTRAIT + 12;
  _add_kind_tag(*row, event, {tag_x, (ROW_H - tag_.size.y) / 2});

  const Json& skill = read_object(event, "skill");
  const double text_x = tag_x + tag_.size.x + 20;
  // With a skill the text ends at w - 64 and the icon starts at w - 56, so 8 stays clear between
  // them. Without one the text runs on to w - 16.
  const double text_w = w - text_x - 16 - (skill.empty() ? 0 : kSkillRoom);
  // The headline starts with the member's name, which may be of any length in an edited save.
  add_label(*row, read_text(event, "headline"), {text_x, 46, text_w, 44}, {32, INK_DEEP}, display_font_)
      ->set_cut_to_width(true);
  add_label(*row, read_text(event, "detail"), {text_x, 96, text_w, 36}, {24, MUTED}, display_font_);
  if (!skill.empty()) {
    // The handler runs long after this function has returned, so it carries its own copy of the
    // skill instead of a reference into the event array.
    const Json shown = skill;
    TouchScroll::bind_row(row, [this, shown] { _open_skill_detail(shown); });
    const std::string icon = read_text(skill, "icon");
    // A skill whose picture is missing still opens its detail on a tap; the row merely shows no
    // icon, and the text keeps its narrower width.
    if (SkillIcon::exists(icon)) {
      auto* picture = row->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(kSkillIcon)),
                                        StretchMode::KeepAspectCentered);
      picture->set_name("skill_icon");
      picture->set_rect(_even_rect({w - 16 - kSkillIcon, (ROW_H - kSkillIcon) / 2, kSkillIcon, kSkillIcon}));
      // The icon takes no input of its own, leaving the tap to the row that carries the handler.
      picture->set_mouse_filter(MouseFilter::Ignore);
    }
  }
  if (divider) {
    auto* line = row->add<ColorRect>(ROW_DIVIDER);
    line->set_name("row_divider");
    line->set_rect(_even_rect({16, ROW_H - 2, w - 32, 2}));
    line->set_mouse_filter(MouseFilter::Ignore);
  }
}

// The entry is as wide as the list and 180 high, while the framed box inside is narrower and 180 -
// 16 = 164 high. The 8 left above and below add to the list's gap, so two neighbouring death boxes
// stand 8 + 16 + 8 = 32 apart.
Control* AnnualEventsScreen::_make_death_row(double list_w, const Json& event) {
  Control* entry = add_area(list_->content(), {0, 0, list_w, ROW_H}, "death_row");
  const double box_w = _event_box_w(list_w);
  Control* box = add_area(*entry, {(list_w - box_w) / 2, 8, box_w, ROW_H - 16}, "death_box");
  box->add<LineFrame>();  // outer 4, inner 2 at 8, square corners, no fill
  const double box_h = box->size().y;
  _add_portrait(*box, read_object(event, "person"), {16, (box_h - PORTRAIT) / 2});

  const double text_x = 16 + PORTRAIT + 20;
  const double text_w = box_w - text_x - 16;
  // The three lines are 116 high together and are centred as one group: (164 - 116) / 2 = 24 from
  // the top of the box. The offsets 44 and 80 below are the running sums of the line heights, so a
  // changed height must be changed there too.
  const double top = (box_h - (44 + 36 + 36)) / 2;
  add_name_and_age(*box, read_text(event, "headline"), read_int(event, "age", 0, -1'000'000, 1'000'000),
                   {text_x, top, text_w, 44}, {32, 24, 12}, display_font_);
  add_label(*box, "寿终", {text_x, top + 44, text_w, 36}, {28, INK}, display_font_);
  add_label(*box, read_text(event, "detail"), {text_x, top + 80, text_w, 36}, {24, MUTED}, display_font_);
  return entry;
}

void AnnualEventsScreen::_add_portrait(Control& parent, const Json& person, Vec2 position) {
  add_person_portrait(parent, position, PORTRAIT, person);
}

// The caller places the tag by tag_.size, which holds a usable size even when the picture could
// not be loaded. In that case the kind's text is drawn alone on the same rectangle, and the
// columns of the row do not shift.
void AnnualEventsScreen::_add_kind_tag(Control& parent, const Json& event, Vec2 position) {
  const Rect place = _even_rect({position.x, position.y, tag_.size.x, tag_.size.y});
  if (tag_.texture != nullptr) {
    auto* picture = parent.add<Picture>(tag_.texture);
    picture->set_name("kind_tag");
    picture->set_rect(place);
    picture->set_mouse_filter(MouseFilter::Ignore);
  }
  Label* kind = add_label(parent, _vertical_text(read_text(event, "kind")), place, {28, INK_DEEP, TextAlign::Center}, display_font_);
  kind->set_name("kind_text");
}

void AnnualEventsScreen::_add_confirm_button() {
  // The kh:: is needed: inside the class the plain name finds the member function of the same
  // name, which takes no arguments. The caption only announces the coming year, year 3 showing 4;
  // year_ itself is not touched here.
  Button* button = kh::_add_confirm_button(*canvas_, _confirm_rect(CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap),
                                           "进入第 " + std::to_string(year_ + 1) + " 年",
                                           [this] { _enter_next_year(); });
  button->set_name("confirm_button");
}

}  // namespace kh
