// What the action screen draws: backdrop, title plaque and back link, its own year status
// bar, the person panel, the three action cards, the option panel and the call-to-action,
// then the pop-up layers. Every refresh discards the content it built before and builds it
// again from the state.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/color_rect.hpp"
#include "engine/picture.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/preview_config.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_icon.hpp"
#include "kit/skill_place.hpp"
#include "kit/stat_row.hpp"
#include "kit/tune_files.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "screens/action_arrangement/action_arrangement_screen.hpp"
#include "screens/action_arrangement/action_character_picker.hpp"
#include "screens/action_arrangement/action_rules.hpp"
#include "screens/action_arrangement/action_skill_picker.hpp"
#include "screens/action_arrangement/skill_rows.hpp"
#include "screens/shared/year_status_bar.hpp"

namespace kh {

using namespace card_palette;
using namespace action_arrangement;

namespace {
constexpr const char* kBackdrop = "assets/ui/action-arrangement/action-arrangement-scene.png";
constexpr const char* kPersonColTune = "action-person-col-tune.json";
constexpr const char* kCardArtTune = "action-card-art-tune.json";
// The 3 rewards and 5% repeat YearEnd::EXPEDITION_ROLLS and EXPEDITION_SKILL_CHANCE by hand, so a
// change to either rule needs this text changed too.
constexpr const char* kExpeditionText =
    "结束时结算 3 次奖励。每次有 5% 概率获得库中未有的新技能（最多 1 个），其余为随机四维 +1。";

constexpr double kMargin = 40;
constexpr double kYearY = 200;
constexpr double kYearH = 80;
// The fixed blocks stack with gaps of 20: this panel ends at 300 + 400 = 700, the cards run from
// 720 to 1060, and the option panel starts at 1080. Changing one height means moving everything
// below it.
constexpr Rect kPersonRect{40, 300, 1000, 400};
constexpr Rect kSecondaryRect{40, 1080, 1000, 460};
constexpr double kCardsY = 720;
constexpr Vec2 kCardSize{322, 340};
constexpr double kCardGap = 16;


// Fallback places for the person panel's columns, used where the tuning file sets none. The middle
// column then starts at 20 + 316 + 20 = 356 and the right one at 356 + 220 + 12 = 588.
constexpr double PORTRAIT_LEFT = 20;
constexpr double PORTRAIT_SIZE = 316;
constexpr double PERSON_MID_GAP = 20;
constexpr double PERSON_MID_W = 220;
constexpr double PERSON_RIGHT_GAP = 12;
constexpr double kPersonButtonH = 64;
constexpr double kSkillPlace = 56;
constexpr double kStatRowH = 48;
// The right column is narrow: a smaller tag and glyph box leave the values their room, so a
// signed growth or a stat of 10 and more stays clear of the next glyph. The glyphs keep the
// size at which their 2-pixel outline still reads.
constexpr StatRowLook kPanelStatRow{64, 16, 22, 18, 22};

constexpr double kHeadingH = 44;
constexpr Vec2 kStatTile{180, 200};
constexpr double kStatTileGap = 24;
constexpr Vec2 kPickButton{280, 80};
constexpr Vec2 kSkillCard{800, 176};
constexpr double kSkillIcon = 128;

Control* add_rule(Control& parent, const Rect& rect) {
  auto* rule = parent.add<ColorRect>(ROW_DIVIDER);
  rule->set_rect(_even_rect(rect));
  return rule;
}

// Where a paper-framed panel's content goes: the content gap in from every edge.
Rect panel_inner_rect(const Control& panel) {
  const double inset = _content_gap();
  return {inset, inset, panel.size().x - 2 * inset, panel.size().y - 2 * inset};
}
}  // namespace

// The adders run before the refreshers because each refresher fills or paints a control that an
// adder made: _refresh_person needs person_panel_, and _paint_cards needs the cards' frames and
// names. A rebuild replaces canvas_ and these pointers, so none of them may be kept across a call.
void ActionArrangementScreen::_build_ui() {
  discard_children(*this);
  canvas_ = _add_design_root(*this);
  _add_texture(*canvas_, kBackdrop, {0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y});
  _add_title_plaque(*canvas_, "行动安排", PlaqueFit::Centered);
  _add_back_button(*canvas_, HEADER_BACK_LINK, [this] { _go_back(); });
  _add_year_bar();
  _add_person_panel();
  _add_action_cards();
  _add_secondary_panel();
  _add_confirm_button();
  _add_layers();
  _refresh_year();
  _refresh_person();
  _paint_cards();
  _refresh_secondary();
  _refresh_confirm();
}

// Follow toggles from the detail popup and from the character picker go to the same handler, so
// both places change a member in one way. The layers are added after the page's own controls.
void ActionArrangementScreen::_add_layers() {
  person_detail_ = canvas_->add<PersonDetailPopup>();
  person_detail_->follow_toggled.connect(*this, [this](Json& member) { _toggle_follow(member); });
  character_picker_ = canvas_->add<ActionCharacterPicker>();
  character_picker_->picked.connect(*this, [this](Json& member) { _on_person_picked(member); });
  character_picker_->detail_requested.connect(*this, [this](Json& member) { _open_detail(member); });
  character_picker_->follow_toggled.connect(*this, [this](Json& member) { _toggle_follow(member); });
  skill_picker_ = canvas_->add<ActionSkillPicker>();
  skill_picker_->picked.connect(*this, [this](const Json& skill) { _on_skill_picked(skill); });
  skill_detail_ = canvas_->add<SkillDetailPopup>();
  confirm_popup_ = canvas_->add<Overlay>();
  confirm_popup_->set_name("confirm_popup");
}

// ---- Year status bar

Rect ActionArrangementScreen::_year_bar_rect() const {
  // The tuning decides the height, so kYearH is only what it starts from and the bar may end up
  // taller or shorter.
  const YearPlaqueTune tune = year_plaque_tune(DESIGN_SIZE.x - 2 * kMargin, kYearH);
  return _even_rect({kMargin, kYearY, DESIGN_SIZE.x - 2 * kMargin, tune.height});
}

void ActionArrangementScreen::_add_year_bar() {
  const Rect rect = _year_bar_rect();
  year_bar_ = YearStatusBar::add(*canvas_, rect.position(), display_font_, rect.h);
}

void ActionArrangementScreen::_refresh_year() {
  // Only the font size is taken from the tuning here; the bar's place and height were settled when
  // it was added.
  year_bar_->show_status({year_, season_, action_points_, action_points_max_},
                         {year_plaque_tune(0, kYearH).font_size, LINE_STROKE, true});
}

// ---- Person panel

void ActionArrangementScreen::_add_person_panel() {
  person_panel_ = add_paper_panel(*canvas_, kPersonRect, "person_panel");
}

ActionArrangementScreen::PersonColumns ActionArrangementScreen::_person_col_layout(double content_w) const {
  const Json tune = read_tune_file(kPersonColTune);
  PersonColumns cols{};
  cols.portrait_x = tune_even(tune, "portrait_x", PORTRAIT_LEFT);
  // The right column's fallback follows the tuned middle column: with mid_x at 400 and no right_x,
  // it starts at 400 + 220 + 12 = 632. The middle width is not tunable.
  cols.mid_x = tune_even(tune, "mid_x", PORTRAIT_LEFT + PORTRAIT_SIZE + PERSON_MID_GAP);
  cols.mid_w = PERSON_MID_W;
  cols.right_x = tune_even(tune, "right_x", cols.mid_x + PERSON_MID_W + PERSON_RIGHT_GAP);
  // The right column takes what is left, less a gap at the edge: a content width of 960 gives 960
  // - 588 - 12 = 360. The floor of 80 keeps the width positive when a tuned right_x lies too far
  // right.
  cols.right_w = _even(std::max(80.0, content_w - cols.right_x - PERSON_RIGHT_GAP));
  return cols;
}

void ActionArrangementScreen::_refresh_person() {
  Control& content = renew_content(*person_panel_, person_content_, panel_inner_rect(*person_panel_));
  const double cw = content.size().x;
  const double ch = content.size().y;
  const Json* current = person();
  // With nobody to act, the message fills the panel and the refresh ends here, since everything
  // below reads the person's record.
  if (current == nullptr) {
    add_label(content, "暂无可行动人物", {0, 0, cw, ch}, {36, MUTED, TextAlign::Center}, display_font_);
    return;
  }
  const Json& shown = *current;
  const PersonColumns cols = _person_col_layout(cw);
  add_person_portrait(content, {cols.portrait_x, std::max(0.0, (ch - PORTRAIT_SIZE) / 2)}, PORTRAIT_SIZE, shown)
      ->set_name("portrait");

  // The column's height, 256, is summed from the same sizes and gaps that the y steps below use:
  // name 56, gap 4, age 40, gap 16, then two buttons of 64 with 12 between. Change a step and this
  // sum together, or the column is no longer centred.
  const double mid_h = 56 + 4 + 40 + 16 + kPersonButtonH + 12 + kPersonButtonH;
  double y = std::max(0.0, (ch - mid_h) / 2);
  // The name is cut to the middle column so that a long one does not run into the stats.
  add_label(content, _display_name(shown, surname_), {cols.mid_x, y, cols.mid_w, 56}, {44, INK_DEEP, TextAlign::Left}, display_font_)
      ->set_cut_to_width(true);
  y += 60;
  const int64_t age = save_record::age(shown);
  // The age is capped at 1000 before it is narrowed to int, so a huge age from an edited save
  // cannot wrap round to a wrong stage. The number shown is the uncapped one.
  add_label(content, std::to_string(age) + "岁  " + _age_stage(static_cast<int>(std::min<int64_t>(age, 1000))), {cols.mid_x, y, cols.mid_w, 40}, {28, MUTED, TextAlign::Left}, display_font_);
  y += 56;
  // The button keeps the index, not a reference to the record, and looks the member up when
  // pressed. If the index no longer leads to a member, the press does nothing.
  const int index = person_index_;
  _add_text_button(content, {cols.mid_x, y, cols.mid_w, kPersonButtonH}, "查看详情", [this, index] {
    if (Json* member = member_at(index)) _open_detail(*member);
  });
  y += kPersonButtonH + 12;
  _add_text_button(content, {cols.mid_x, y, cols.mid_w, kPersonButtonH}, "更换人物", [this] { _open_character_picker(); });

  // Stats, growth, rule and skill places add up to 96 + 8 + 12 + 2 + 16 + 56 = 190. As in the
  // middle column, this sum has to match the steps below.
  const double right_h = 2 * kStatRowH + 8 + 12 + 2 + 16 + kSkillPlace;
  y = _even(std::max(0.0, (ch - right_h) / 2));
  add_stat_row(content, {cols.right_x, y, cols.right_w, kStatRowH}, save_record::stats(shown), false, display_font_,
               kPanelStatRow);
  y += kStatRowH + 8;
  add_stat_row(content, {cols.right_x, y, cols.right_w, kStatRowH}, ClanPeople::effective_growth(shown), true,
               display_font_, kPanelStatRow);
  y += kStatRowH + 12;
  _add_header_rule(content, cols.right_x, y, cols.right_w);
  y += 2 + 16;
  _add_skill_slots(content, shown, cols.right_x, y, cols.right_w);
}

void ActionArrangementScreen::_add_skill_slots(Control& parent, const Json& data, double x, double y, double w) {
  const Json& skills = save_record::skills(data);
  const double cell = _even(w / SKILL_COUNT);
  for (int i = 0; i < SKILL_COUNT; ++i) {
    // The last cell takes the remainder, so rounding the others does not change the row's total
    // width: in a row 362 wide with five cells of 72, the last is 362 - 288 = 74.
    const double cell_w = i + 1 == SKILL_COUNT ? w - cell * i : cell;
    const Rect place{x + cell * i + (cell_w - kSkillPlace) / 2, y, kSkillPlace, kSkillPlace};
    // A place beyond the person's skills gets a null record, so the row keeps its SKILL_COUNT
    // places. Skills past that count are not shown.
    add_skill_place(parent, static_cast<size_t>(i) < skills.size() ? skills[i] : Json(), place,
                    [this](const Json& entry) { _open_skill_detail(entry); });
  }
}

// ---- Action cards

void ActionArrangementScreen::_add_action_cards() {
  // After a rebuild the old entries point at buttons already discarded, so they go before new ones
  // are added.
  cards_.clear();
  // The row is centred for exactly three cards, 3 * 322 + 2 * 16 = 998 wide, while the loop
  // follows ACTIONS. Adding an action means changing this sum as well.
  const double row_w = 3 * kCardSize.x + 2 * kCardGap;
  const double x0 = _even((DESIGN_SIZE.x - row_w) / 2);
  for (int i = 0; i < static_cast<int>(ACTIONS.size()); ++i) {
    FramedButton card = add_framed_button(*canvas_, {x0 + i * (kCardSize.x + kCardGap), kCardsY, kCardSize.x, kCardSize.y},
                                          _frame_inner_inset(), [this, i] { _set_action(i); });
    card.button->set_name("action_card_" + std::string(ACTIONS[i].id));
    // Art and name stay null until _apply_card_art fills them at the end, which must happen before
    // _paint_cards colours the names.
    Card entry{card.button, card.frame, nullptr, nullptr};
    cards_.push_back(entry);
  }
  _apply_card_art();
}

// Adds new pictures and labels without removing earlier ones, so it is meant to run once for each
// fresh set of cards.
void ActionArrangementScreen::_apply_card_art() {
  const Json tune = read_tune_file(kCardArtTune);
  const double art_y = tune_even(tune, "art_y", 26);
  const double art_w = tune_even(tune, "art_w", kCardSize.x - 32);
  const double art_h = tune_even(tune, "art_h", 236);
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    Card& card = cards_[i];
    card.art = _add_texture(*card.button, ACTIONS[i].art, {(kCardSize.x - art_w) / 2, art_y, art_w, art_h});
    card.art->set_name("card_art");
    // With the fallback values the caption starts at 26 + 236 + 8 = 270 and is 340 - 270 - 16 = 54
    // high. Taller art pushes it down, and its height stops shrinking at 40.
    const double caption_y = art_y + art_h + 8;
    const double caption_h = std::max(40.0, kCardSize.y - caption_y - 16);
    // The name is right-aligned to x = 161 + 24 = 185 and the years start at 161 + 36 = 197, so
    // the two read as one caption with a gap of 12, whatever the name's length.
    card.name = add_label(*card.button, std::string(ACTIONS[i].name), {0, caption_y, kCardSize.x / 2 + 24, caption_h}, {40, INK_DEEP, TextAlign::Right}, display_font_);
    add_label(*card.button, std::to_string(ACTIONS[i].years) + "年", {kCardSize.x / 2 + 36, caption_y, kCardSize.x / 2 - 36, caption_h}, {28, INK_DEEP, TextAlign::Left}, display_font_);
  }
}

// Cards outlive a change of choice, so this recolours the existing frames and names instead of
// rebuilding them.
void ActionArrangementScreen::_paint_cards() {
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    const bool selected = i == action_index_;
    paint_selected(*cards_[i].frame, selected);
    cards_[i].name->set_color(selected ? SELECT_RED : INK_DEEP);
  }
}

// ---- Option panel

void ActionArrangementScreen::_add_secondary_panel() {
  secondary_panel_ = add_paper_panel(*canvas_, kSecondaryRect, "option_panel");
}

double ActionArrangementScreen::_add_section_title(Control& parent, const std::string& text_value, double width) {
  // The label is made first because the rules on both sides depend on its measured width. For a
  // width of 900 and a text of 136, each rule is 382 - 24 = 358 long; a text too wide for the
  // panel leaves rules of length 0.
  Label* heading = add_label(parent, text_value, {0, 0, width, kHeadingH}, {34, INK_DEEP, TextAlign::Center}, display_font_);
  const double text_w = std::ceil(heading->content_width());
  const double side = std::max(0.0, (width - text_w) / 2 - 24);
  add_rule(parent, {0, kHeadingH / 2, side, 2});
  add_rule(parent, {width - side, kHeadingH / 2, side, 2});
  // The height used up, gap included, which the caller takes as the top of the remaining band.
  return kHeadingH + 12;
}

void ActionArrangementScreen::_refresh_secondary() {
  Control& content = renew_content(*secondary_panel_, secondary_content_, panel_inner_rect(*secondary_panel_));
  const double w = content.size().x;
  // Indexed by action_index_, so the headings must stay in the order of ACTIONS and there must be
  // one for each action.
  static constexpr const char* kHeadings[] = {"选择四维", "选择技能", "历练奖励"};
  const double top = _add_section_title(content, kHeadings[action_index_], w);
  const Rect band{0, top, w, content.size().y - top};
  if (action_index_ == CULTIVATE) {
    _add_stat_tiles(content, band);
  } else if (action_index_ == STUDY) {
    _add_study_option(content, band);
  } else {
    Label* text = add_label(content, kExpeditionText, {40, band.y, w - 80, band.h}, {30, INK, TextAlign::Center}, display_font_);
    text->set_wrap(true);
  }
}

// The loop index is at once the stat's index, its name in StatFourRow::NAMES and its colour in
// STAT_COLORS, so the three must keep one order. The row is 4 * 180 + 3 * 24 = 792 wide.
void ActionArrangementScreen::_add_stat_tiles(Control& parent, const Rect& band) {
  const double row_w = 4 * kStatTile.x + 3 * kStatTileGap;
  const double x0 = band.x + (band.w - row_w) / 2;
  const double y = band.y + (band.h - kStatTile.y) / 2;
  for (int i = 0; i < 4; ++i) {
    FramedButton tile = add_framed_button(parent, {x0 + i * (kStatTile.x + kStatTileGap), y, kStatTile.x, kStatTile.y},
                                          _frame_inner_inset(), [this, i] { _set_stat(i); });
    tile.button->set_name(std::string("stat_tile_") + std::string(StatFourRow::NAMES[i]));
    // Tiles are built anew with the panel's content, so the selection is painted as each one is
    // made.
    paint_selected(*tile.frame, i == stat_index_);
    add_label(*tile.button, std::string(StatFourRow::NAMES[i]), {0, 24, kStatTile.x, 100}, {72, STAT_COLORS[i], TextAlign::Center, 2}, display_font_);
    add_label(*tile.button, "+1", {0, 124, kStatTile.x, 50}, {36, INK_DEEP, TextAlign::Center}, display_font_);
  }
}

void ActionArrangementScreen::_add_study_option(Control& parent, const Rect& band) {
  // A null record means that no skill is chosen yet; selected_skill_ itself must point at a
  // record.
  if (selected_skill_->is_null()) {
    _add_text_button(parent, {band.x + (band.w - kPickButton.x) / 2, band.y + (band.h - kPickButton.y) / 2, kPickButton.x,
                              kPickButton.y},
                     "选择技能", [this] { _open_skill_picker(); });
    return;
  }
  // Card, gap and button take 176 + 16 + 80 = 272, so a band 364 high leaves 46 above them. In a
  // shorter band they start at its top instead of climbing over the heading.
  const double item_h = kSkillCard.y + 16 + kPickButton.y;
  const double y = band.y + std::max(0.0, (band.h - item_h) / 2);
  _add_selected_skill_card(parent, y, band.w);
  _add_text_button(parent, {band.x + (band.w - kPickButton.x) / 2, y + kSkillCard.y + 16, kPickButton.x, kPickButton.y},
                   "更换技能", [this] { _open_skill_picker(); });
}

void ActionArrangementScreen::_add_selected_skill_card(Control& parent, double y, double width) {
  const Json& skill = *selected_skill_;
  Control* card = add_area(parent, {(width - kSkillCard.x) / 2, y, kSkillCard.x, kSkillCard.y}, "selected_skill");
  auto* frame = card->add<LineFrame>();
  frame->set_fill_color(CARD_PAPER);
  frame->set_inner_inset(_frame_inner_inset());
  // This card shows the choice already made, so it is always painted as selected and takes no
  // press of its own; changing the skill goes through the button below it.
  paint_selected(*frame, true);
  const double pad = 24;
  const std::string icon = read_text(skill, "icon");
  if (!icon.empty()) {
    auto* picture = card->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(kSkillIcon)), StretchMode::KeepAspectCentered);
    picture->set_rect(_even_rect({pad, (kSkillCard.y - kSkillIcon) / 2, kSkillIcon, kSkillIcon}));
    picture->set_mouse_filter(MouseFilter::Ignore);
  }
  // The text starts at 24 + 128 + 24 = 176 even when the skill has no icon, and 800 - 176 - 24 =
  // 600 is left for its width.
  const double text_x = pad + kSkillIcon + pad;
  const double text_w = kSkillCard.x - text_x - pad;
  add_label(*card, SkillCatalog::display_name(skill), {text_x, 18, text_w, 44}, {36, INK_DEEP, TextAlign::Left}, display_font_);
  add_label(*card, kind_ap_line(skill), {text_x, 64, text_w, 34}, {26, INK, TextAlign::Left}, display_font_);
  Label* effect = add_label(*card, SkillCatalog::effect_line(skill), {text_x, 102, text_w, 60}, {24, MUTED, TextAlign::Left}, display_font_);
  // The effect text may wrap inside its 60 units; aligning it to the top keeps a single line close
  // under the line above.
  effect->set_wrap(true);
  effect->set_vertical_align(VerticalAlign::Top);
}

// ---- Call-to-action

void ActionArrangementScreen::_add_confirm_button() {
  // The kh:: prefix is needed because the method's own name hides the free function inside the
  // class. Pressing the button only opens the confirmation popup.
  confirm_button_ = kh::_add_confirm_button(*canvas_, _confirm_rect(CONFIRM_SIZE_LARGE, ConfirmPlacement::ByY), "确认安排",
                                            [this] { _open_confirm_popup(); });
  confirm_button_->set_name("confirm_button");
}

}  // namespace kh
