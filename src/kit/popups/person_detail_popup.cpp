/*
 * Builds a scrolling card from a JSON person record that is fetched through a callback, so the
 * pop-up keeps no copy of the record. Opening stores the source, font and surname and then
 * rebuilds everything except the inner skill pop-up, which lives as long as this control. The body
 * is laid out top to bottom with a shared cursor: the block builders draw at cursor_y, and the
 * cursor is moved on by the height used. Their order in the rebuild is therefore the order on
 * screen, and the width members must be set before the first of them runs.
 */
#include "kit/popups/person_detail_popup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/popups/follow_star.hpp"
#include "kit/renew_content.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/skill_icon.hpp"
#include "kit/stat_row.hpp"
#include "kit/touch_scroll.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"

namespace kh {

using namespace card_palette;

namespace {

// Card and body, in the card's units.
constexpr double kTitleTop = 36, kTitleH = 90;
// The body is 920 - 2 × 48 = 824 wide and 1640 - 138 - 48 = 1454 high. With the inset of 20 on
// both sides, the content column is 784 wide.
constexpr double kBodyTop = 138, kBodyBottomGap = 48, kBodySide = 48;
constexpr double kColumnInset = 20;
// Blocks of the body.
constexpr double kIdentityH = 288, kIdentityOverlap = 20;
constexpr double kNameX = 312, kNameH = 60, kAgeGap = 20, kAgeH = 40;
// The right column starts at 824 - 16 - 200 = 608, which leaves the name and age 608 - 312 = 296.
constexpr double kRightColumnW = 200, kRightColumnGap = 16;
constexpr double kChipH = 48, kChipSide = 10, kChipTopBottom = 6, kToggleGap = 12, kToggleH = 44;
constexpr double kStatRowH = 48, kStatRowGap = 18, kStatTagW = 120;
constexpr double kSectionH = 44, kSectionGap = 16, kBodyLineH = 40;
constexpr double kDividerSpace = 16, kDividerH = 4;
constexpr double kSkillCardH = 88, kSkillIcon = 64, kSkillIconInset = 12, kSkillCardGap = 12;
constexpr double kSkillTextGap = 16, kSeparatorH = 28;
constexpr double kEmptyBoxH = 80, kEmptyRing = 56;
constexpr double kLifeEntryH = 52, kLifeExtra = 8;

// Antialiasing is switched on just for rounded corners; a radius of 0 gives a plain square frame.
std::shared_ptr<const StyleBox> outline(Color color, double radius = 0) {
  return flat_style({.border = color, .border_width = 2, .corner_radius = radius, .antialiased = radius > 0});
}

// The panel starts out ignoring the mouse, so decoration does not swallow presses or drags meant
// for what lies beneath. Skill cards get their press handling afterwards, from
// TouchScroll::bind_row.
Panel* add_panel(Control& parent, const Rect& rect, std::shared_ptr<const StyleBox> style) {
  auto* panel = parent.add<Panel>(std::move(style));
  panel->set_rect(_even_rect(rect));
  panel->set_mouse_filter(MouseFilter::Ignore);
  return panel;
}

// A value stored as text or as a number, as text; anything else is empty.
std::string text_or_number(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return dump_compact(value);
  if (value.is_number()) {
    const double v = to_real(value, 0);
    // A whole real loses its fraction, so 3.0 reads "3" while 3.5 is written as JSON. The 1e15
    // bound keeps the cast within int64_t and within the range where a double holds whole numbers
    // exactly.
    return v == std::trunc(v) && std::abs(v) < 1e15 ? std::to_string(static_cast<int64_t>(v)) : dump_compact(value);
  }
  return {};
}

// The first of the keys whose value is text or a number.
std::string first_text(const Json& object, std::initializer_list<std::string_view> keys) {
  // The type decides, not the content: an empty string under the first key is returned as it is,
  // and the later keys are not tried.
  for (std::string_view key : keys)
    if (const Json& v = value_at(object, key); v.is_string() || v.is_number()) return text_or_number(v);
  return {};
}

}  // namespace

PersonDetailPopup::PersonDetailPopup() : Control("PersonDetailPopup") {
  set_fill_parent(true);
  set_mouse_filter(MouseFilter::Ignore);
  set_z_index(LAYER);
  hide();
  // Added once here and kept outside content_, so a rebuild does not destroy it.
  skill_popup_ = add<SkillDetailPopup>();
}

// The source, font and surname are stored before _rebuild(), which reads all three. The inner
// pop-up is closed first, since it may still show a skill of the previous person.
void PersonDetailPopup::open(PersonSource person, const Font& font, std::string family_surname) {
  person_ = std::move(person);
  display_font = font;
  clan_surname_ = std::move(family_surname);
  skill_popup_->close();
  set_z_index(LAYER);
  _raise_layer(*this);
  _rebuild();
}

void PersonDetailPopup::open(Json& person, const Font& font, std::string family_surname) {
  // Wraps the record's address as a source. Unlike a source that looks the member up, this one
  // cannot answer null when the record is gone.
  open([record = &person] { return record; }, font, std::move(family_surname));
}

// The signal comes last, so listeners find the layer already lowered. There is no test for being
// open: a call on a hidden pop-up emits closed as well.
void PersonDetailPopup::close() {
  skill_popup_->close();
  _lower_layer(*this);
  closed.emit();
}

bool PersonDetailPopup::handle_escape() { return _escape_inner_first(*this, *skill_popup_); }

void PersonDetailPopup::_on_dim_pressed() {
  // While the skill detail is visible a press on this scrim does nothing, so one press cannot
  // dismiss both layers.
  if (!skill_popup_->visible()) close();
}

void PersonDetailPopup::_open_skill_detail(const Json& skill) { skill_popup_->open(skill, display_font); }

void PersonDetailPopup::on_follow_pressed() {
  // The source is asked again at the press instead of keeping the pointer from the build, because
  // the member list may have changed in between. With no source or no record, nothing is emitted.
  if (Json* person = person_ ? person_() : nullptr) follow_toggled.emit(*person);
}

// The action may be an object, whose type is used, or a bare value, which is read as text. An
// empty result and "idle" both turn into the label for a free person.
std::string PersonDetailPopup::_action_chip_text(const Json& action) {
  std::string chip;
  if (action.is_object()) {
    chip = save_record::action_type(action);
  } else {
    chip = to_text(action);
  }
  return chip.empty() || chip == "idle" ? "可行动" : chip;
}

std::string PersonDetailPopup::_action_body_text(const Json& action) {
  const std::string chip = _action_chip_text(action);
  // The free state is recognised by the chip's own label, so this string must stay identical to
  // the one _action_chip_text() returns. For a busy person with 3 years left the line is the chip
  // text followed by " · 剩3年"; with 0 or fewer the chip text stands alone.
  if (chip == "可行动") return "暂无行动，可安排";
  const int64_t years_left = save_record::action_years_left(action);
  return years_left > 0 ? chip + " · 剩" + std::to_string(years_left) + "年" : chip;
}

std::vector<PersonDetailPopup::LifeEntry> PersonDetailPopup::biography(const Json& person) {
  std::vector<LifeEntry> entries;
  for (const Json& entry : save_record::biography(person)) {
    if (entry.is_object()) {
      entries.push_back({first_text(entry, {"year", "year_label"}), first_text(entry, {"text", "event"})});
    } else {
      // An entry that is not an object has no year. Text and numbers are shown plainly, while an
      // array, a boolean or null appears as its JSON instead of being dropped.
      entries.push_back({"", entry.is_string() || entry.is_number() ? text_or_number(entry) : dump_compact(entry)});
    }
  }
  return entries;
}


void PersonDetailPopup::_rebuild() {
  renew_content(*this, content_);
  // The scrim goes in before the card, so the card is drawn over it and gets presses first.
  content_->add_child(DimScrim::button([this] { _on_dim_pressed(); }));
  // Static because person may be bound to it below. A missing or non-object record is then drawn
  // as an empty one, and the blocks need no null checks.
  static const Json no_person = Json::object();
  const Json* found = person_ ? person_() : nullptr;
  const Json& person = found != nullptr && found->is_object() ? *found : no_person;

  auto* card = content_->add<Control>("Card");
  card->set_rect(_even_rect({CARD_POSITION, CARD_SIZE}));
  // Stops presses on the card's empty parts from reaching the scrim behind, which would close the
  // pop-up.
  card->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*card);
  Label* title = add_label(*card, "人物详情", {0, kTitleTop, CARD_SIZE.x, kTitleH}, {40, INK_DEEP}, display_font);
  title->set_outline_size(2);
  title->set_align(TextAlign::Center);
  // The close mark keeps the pop-up corner's x and sits centred on the title band.
  _add_close(*card, {_close_corner(CARD_SIZE.x).x, _even(kTitleTop + (kTitleH - CLOSE_SIZE) / 2)}, [this] { close(); });

  auto* list = card->add<ScrollContainer>();
  list->set_name("Body");
  list->set_rect(_even_rect({kBodySide, kBodyTop, CARD_SIZE.x - 2 * kBodySide, CARD_SIZE.y - kBodyTop - kBodyBottomGap}));
  TouchScroll::setup(list);
  body_ = list;
  Control& body = list->content();

  // Read after set_rect(), which gives the list its size.
  inner_w = list->size().x;
  content_x = kColumnInset;
  content_w = inner_w - 2 * kColumnInset;
  cursor_y = 0;
  _add_identity(body, person);
  // Pulls the first divider up into the identity block: the cursor goes from 288 to 268, the line
  // is drawn at 284 and the stats begin at 304.
  cursor_y -= kIdentityOverlap;
  add_divider(body);
  _add_stats(body, person);
  add_divider(body);
  _add_skills(body, person);
  add_divider(body);
  add_section_title(body, "当前行动");
  add_body_line(body, _action_body_text(save_record::action(person)));
  add_divider(body);
  add_section_title(body, "生平");
  add_body_line(body, "出战 " + std::to_string(save_record::battles(person)) + " 次");
  if (const auto entries = biography(person); !entries.empty()) _add_biography(body, entries);
  content_height_ = cursor_y + 8;
  // The content's size is set once the cursor has passed the last block; the extra 8 leaves room
  // below it.
  body.set_size({inner_w, content_height_});

  // The new content was added after the skill pop-up and would cover it, so the skill pop-up is
  // moved back to the end of the children.
  skill_popup_->move_to_end();
}

void PersonDetailPopup::_add_identity(Control& body, const Json& person) {
  // Both columns are centred on the block's 288: name and age take 60 + 20 + 40 = 120 and start 84
  // down, chip and toggle take 48 + 12 + 44 = 104 and start 92 down.
  const double top = cursor_y;
  // Beside the portrait: the name and, 20 below, the age line, centred on the block.
  const double stack_top = top + (kIdentityH - (kNameH + kAgeGap + kAgeH)) / 2;
  const double right_x = inner_w - kRightColumnGap - kRightColumnW;
  add_person_portrait(body, {0, top}, kIdentityH, person);
  // The clamp comes before the narrowing to int, so a damaged record with a negative or huge age
  // cannot wrap round; -5 is shown as 0.
  const int age = static_cast<int>(std::clamp<int64_t>(save_record::age(person), 0, 100000));
  add_label(body, _display_name(person, clan_surname_), {kNameX, stack_top, right_x - kNameX, kNameH}, {48, INK_DEEP}, display_font)
      ->set_cut_to_width(true);
  add_label(body, std::to_string(age) + "岁·" + _age_stage(age), {kNameX, stack_top + kNameH + kAgeGap, right_x - kNameX, kAgeH}, {32, MUTED}, display_font);

  // The right column: the action chip, then 12 below it the follow toggle.
  const double column_top = top + (kIdentityH - (kChipH + kToggleGap + kToggleH)) / 2;
  Panel* chip = add_panel(body, {right_x, column_top, kRightColumnW, kChipH}, outline(LINE_STROKE));
  chip->set_name("ActionChip");
  Label* chip_text = add_label(*chip, _action_chip_text(save_record::action(person)), {kChipSide, kChipTopBottom, kRightColumnW - 2 * kChipSide, kChipH - 2 * kChipTopBottom}, {32, MUTED}, display_font);
  chip_text->set_align(TextAlign::Center);

  Button* toggle = add_follow_toggle(body, {right_x, column_top + kChipH + kToggleGap, kRightColumnW, kToggleH},
                                     save_record::is_followed(person), display_font, {.star_size = STAR_SIZE});
  toggle->set_name("FollowToggle");
  toggle->pressed.connect(*this, [this] { on_follow_pressed(); });
  cursor_y += kIdentityH;
}

void PersonDetailPopup::_add_stats(Control& body, const Json& person) {
  const StatRowLook look{kStatTagW, 28, 32, 28};
  add_stat_row(body, {content_x, cursor_y, content_w, kStatRowH}, save_record::stats(person), false, display_font, look);
  add_stat_row(body, {content_x, cursor_y + kStatRowH + kStatRowGap, content_w, kStatRowH},
               ClanPeople::effective_growth(person), true, display_font, look);
  // The rule in the middle of the gap between the two rows.
  add_panel(body, {content_x, cursor_y + kStatRowH + (kStatRowGap - 2) / 2, content_w, 2}, flat_style({.fill = ROW_DIVIDER}));
  // Two rows and the gap between them: 2 × 48 + 18 = 114.
  cursor_y += 2 * kStatRowH + kStatRowGap;
}

void PersonDetailPopup::_add_skills(Control& body, const Json& person) {
  const Json& skills = save_record::skills(person);
  // A record may hold more skills than the cap. Six are then drawn in full under the title "6/5",
  // and no box of empty slots follows.
  const int count = static_cast<int>(skills.size());
  add_section_title(body, "已会技能  " + std::to_string(count) + "/" + std::to_string(SKILL_CAP));
  for (int i = 0; i < count; ++i) {
    _add_skill_card(body, SkillCatalog::resolve(skills[static_cast<std::size_t>(i)]));
    cursor_y += kSkillCardH;
    // A gap follows a card when another card or the empty box comes after it. With 2 skills both
    // cards have one; with 5 the last card has none, so the skills take 5 × 88 + 4 × 12 = 488.
    if (i + 1 < count || count < SKILL_CAP) cursor_y += kSkillCardGap;
  }
  // The test also guarantees missing >= 1, which _add_empty_slots() needs because it divides by
  // it.
  if (count < SKILL_CAP) _add_empty_slots(body, SKILL_CAP - count);
}

void PersonDetailPopup::_add_skill_card(Control& body, const Json& entry) {
  Panel* card = add_panel(body, {content_x, cursor_y, content_w, kSkillCardH}, outline(LINE_STROKE));
  card->set_name("SkillCard");
  // The entry is captured by value: the press comes long after this call, when the reference may
  // no longer be valid.
  TouchScroll::bind_row(card, [this, entry] { _open_skill_detail(entry); });
  const Rect icon_rect(kSkillIconInset, (kSkillCardH - kSkillIcon) / 2, kSkillIcon, kSkillIcon);
  const std::string icon = read_text(entry, "icon");
  if (SkillIcon::exists(icon)) {
    auto* picture = card->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(kSkillIcon)), StretchMode::KeepAspectCentered);
    picture->set_rect(_even_rect(icon_rect));
  } else {
    // Without an icon, a radius of half the side turns the square into a ring of the same size,
    // and the texts keep their place.
    add_panel(*card, icon_rect, outline(LINE_STROKE, kSkillIcon / 2));
  }
  // Three text columns from 16 after the icon to 16 before the right edge.
  const double texts_x = kSkillIconInset + kSkillIcon + kSkillTextGap;
  const double texts_w = content_w - kSkillTextGap - texts_x;
  // The texts start at 12 + 64 + 16 = 92 and span 784 - 16 - 92 = 676. The last edge is taken from
  // the full span rather than from three thirds, so the third column absorbs what rounding
  // changes.
  const double third = _even(texts_w / 3);
  std::string kind = SkillCatalog::kind_label(entry);
  if (const std::string ap = SkillCatalog::ap_text(entry); !ap.empty()) kind += " · " + ap;
  const std::string coefficient = SkillCatalog::coef_short(entry);
  const std::string texts[] = {SkillCatalog::display_name(entry), kind, coefficient};
  const double xs[] = {texts_x, texts_x + third, texts_x + 2 * third, texts_x + texts_w};
  for (int i = 0; i < 3; ++i) {
    Label* label = add_label(*card, texts[i], {xs[i], 0, xs[i + 1] - xs[i], kSkillCardH}, {28, INK}, display_font);
    label->set_align(TextAlign::Center);
  }
  // The columns stay put when there is no coefficient; just the separator before the empty third
  // one is left out.
  for (int i = 1; i <= (coefficient.empty() ? 1 : 2); ++i)
    add_panel(*card, {xs[i] - 1, (kSkillCardH - kSeparatorH) / 2, 2, kSeparatorH}, flat_style({.fill = MUTED}))
        ->set_name("Separator");
}

void PersonDetailPopup::_add_empty_slots(Control& body, int missing) {
  Panel* box = add_panel(body, {content_x, cursor_y, content_w, kEmptyBoxH}, outline(LINE_STROKE));
  box->set_name("EmptySlots");
  // For 3 missing skills a cell is about 261.3 wide and its ring sits about 102.7 in from the
  // cell's left edge.
  const double cell_w = content_w / missing;
  for (int i = 0; i < missing; ++i) {
    const Rect ring_rect(i * cell_w + (cell_w - kEmptyRing) / 2, (kEmptyBoxH - kEmptyRing) / 2, kEmptyRing, kEmptyRing);
    Panel* ring = add_panel(*box, ring_rect, outline(LINE_STROKE, kEmptyRing / 2));
    Label* empty = add_label(*ring, "空", {0, 0, kEmptyRing, kEmptyRing}, {26, MUTED}, display_font);
    empty->set_align(TextAlign::Center);
  }
  cursor_y += kEmptyBoxH;
}

void PersonDetailPopup::_add_biography(Control& body, const std::vector<LifeEntry>& entries) {
  const double n = static_cast<double>(entries.size());
  auto* block = body.add<Control>("Biography");
  block->set_rect(_even_rect({content_x, cursor_y, content_w, kLifeEntryH * n + kLifeExtra}));
  block->set_mouse_filter(MouseFilter::Ignore);
  // The rail is added before the dots so that they cover it. Three entries make a block 3 × 52 + 8
  // = 164 high with the rail from 10 to 150; the last dot spans 117 to 131. Rail and dots share
  // the centre line x = 14.
  add_panel(*block, {13, 10, 2, kLifeEntryH * n - 16}, flat_style({.fill = LINE_STROKE}));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const double y = kLifeEntryH * static_cast<double>(i);
    add_panel(*block, {7, y + 13, 14, 14},
              flat_style({.fill = CARD_PAPER, .border = MUTED, .border_width = 2, .corner_radius = 7}));
    if (!entries[i].year.empty()) add_label(*block, "第" + entries[i].year + "年", {36, y, 120, kBodyLineH}, {28, MUTED}, display_font);
    Label* text = add_label(*block, entries[i].text, {160, y, content_w - 8 - 160, kBodyLineH}, {28, INK}, display_font);
    text->set_wrap(true);
  }
  // Must match the block's height above, or the content height would not fit what is drawn.
  cursor_y += kLifeEntryH * n + kLifeExtra;
}

// Takes up 16 + 4 + 16 = 36, and spans the whole body width rather than the inset column.
void PersonDetailPopup::add_divider(Control& body) {
  cursor_y += kDividerSpace;
  add_panel(body, {0, cursor_y, inner_w, kDividerH}, flat_style({.fill = ROW_DIVIDER}))->set_name("Divider");
  cursor_y += kDividerH + kDividerSpace;
}

void PersonDetailPopup::add_section_title(Control& body, std::string text) {
  add_label(body, std::move(text), {content_x, cursor_y, content_w, kSectionH}, {36, INK_DEEP}, display_font);
  cursor_y += kSectionH + kSectionGap;
}

void PersonDetailPopup::add_body_line(Control& body, std::string text) {
  Label* line = add_label(body, std::move(text), {content_x, cursor_y, content_w, kBodyLineH}, {28, INK}, display_font);
  line->set_wrap(true);
  cursor_y += kBodyLineH;
}

}  // namespace kh
