// The match details card: the battle log, both sides' team attributes with their sources, and
// both line-ups. Read-only, built from the state at the moment it is opened or a tab changes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle_state.hpp"
#include "core/json_read.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/stat_row.hpp"
#include "kit/touch_scroll.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/battle/battle_frame.hpp"
#include "screens/battle/battle_palette.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/battle/battle_wording.hpp"
#include "screens/shared/rival_row.hpp"

namespace kh {

using namespace card_palette;
using namespace battle_wording;
using namespace battle_palette;

namespace {

constexpr Rect CARD{80, 360, 920, 1200};
constexpr int CARD_RADIUS = 40;
// The tabs end at 116 + 72 = 188 and a rule 4 high follows, so the list starts at 192. It ends
// FOOT above the card's lower edge, which makes it 1200 - 40 - 192 = 968 high.
constexpr double TITLE_Y = 36, TITLE_H = 64, TABS_Y = 116, TABS_H = 72, FOOT = 40;
// The position in this array is the tab's index, and the switch in _build_details picks the
// content by the same number; reorder both together.
constexpr std::array<const char*, 4> TABS = {"战斗日志", "双方属性", "敌方阵容", "我方阵容"};
constexpr double PILL_H = 32, PILL_RADIUS = 6;
constexpr double LABEL_COLUMN = 216;
// The line-up rows: the shared rival row in its own measures, the stats in smaller type.
constexpr RivalRowLook LINEUP_ROW{.stats = {.tag_w = 72, .tag_size = 22, .glyph_size = 24, .value_size = 28}};

}  // namespace

// Rows are stacked down the list's content; each adds itself below the last.
class DetailsStack {
 public:
  // Keeps references to the content and the font, so it must not outlive either. cell and line
  // draw at the current y and leave it there, which lets several texts share a line; the caller
  // then moves on with space. paragraph and divider move y themselves.
  DetailsStack(Control& content, double width, const Font& font) : content_(content), width_(width), font_(font) {}
  double width() const { return width_; }
  double y() const { return y_; }
  void space(double h) { y_ += h; }
  // A one-line cell of the current line that cuts off whatever of its text does not fit.
  Label* cell(std::string text, double x, double w, double h, TextLook look) {
    auto* cell = content_.add<Control>("DetailsCell");
    cell->set_rect(_even_rect({x, y_, w, h}));
    cell->set_mouse_filter(MouseFilter::Ignore);
    // Clipping is done by this holder, since the label inside may be longer than its column.
    cell->set_clip_children(true);
    return add_label(*cell, std::move(text), {0, 0, cell->size().x, cell->size().y}, look, font_);
  }
  Label* line(std::string text, double x, double w, double h, TextLook look, bool wrap = false) {
    Label* label = add_label(content_, std::move(text), {x, y_, w, h}, look, font_);
    if (wrap) {
      // Wrapped text starts at the top, so that its lines fill the box downwards once paragraph
      // has set the height.
      label->set_wrap(true);
      label->set_vertical_align(VerticalAlign::Top);
    }
    return label;
  }
  // A text wrapped across the width, as high as its lines, then `after` of space.
  void paragraph(std::string text, TextLook look, double after) {
    // The height of 2 is a placeholder: how many lines there are is known only after the label has
    // its width and its wrapping.
    Label* label = line(std::move(text), 0, width_, 2, look, true);
    // The added 1 makes up for rounding down to even. A text 53 high gives 54 and stays 54, where
    // 53 alone would become 52 and lose part of the last line.
    label->set_size({width_, _even(std::ceil(label->content_height()) + 1)});
    y_ += label->size().y + after;
  }
  void divider(double h, double inset) {
    content_.add<ColorRect>(ROW_DIVIDER)->set_rect(_even_rect({inset, y_, width_ - 2 * inset, h}));
    y_ += h;
  }
  // The content's height is known only when the last row is in, and the scroll range rests on it,
  // so this must follow the filling.
  void finish() { content_.set_size({width_, y_}); }
  Control& content() { return content_; }

 private:
  Control& content_;
  double width_;
  const Font& font_;
  double y_ = 0;
};

namespace {

// The tolerance grows with a but never falls below 0.00001: around 100 it is 0.001, so 100 and
// 100.0005 count as equal while 100 and 100.01 do not.
bool nearly_equal(double a, double b) { return std::abs(a - b) < std::max(1e-5, 1e-5 * std::abs(a)); }

// Whole values lose their decimals and others keep one: 12.000001 reads "12" and 12.34 reads
// "12.3".
std::string number_text(double value) {
  char buffer[64];
  if (nearly_equal(value, std::round(value))) std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
  else std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

}  // namespace

std::string BattleScreen::_attribute_number(double value) { return number_text(value); }

std::string BattleScreen::_attribute_value_text(const BattleState& battle, std::string_view side,
                                                std::string_view attribute) {
  const double current = read_real(battle.team_attributes(side), attribute, 0);
  const double base = read_real(battle.initial_attributes(side), attribute, 0);
  std::string text = number_text(current);
  // The opening value is added only when it differs from the current one, so 120 against an
  // initial 100 reads "120（基100）" and an unchanged 100 reads "100".
  if (!nearly_equal(base, current)) text += "（基" + number_text(base) + "）";
  return text;
}

void BattleScreen::_open_details() {
  // The chosen tab is a member of the screen and would survive a closed card; resetting it makes
  // each opening start at the log.
  details_tab_ = 0;
  _rebuild_overlay(OverlayKind::Details, [this](Overlay& overlay) { _build_details(overlay); });
}

void BattleScreen::_set_details_tab(int index) {
  details_tab_ = index;
  // A tab change builds the whole card again instead of swapping the list, so the new tab also
  // reads the battle's state afresh.
  _rebuild_overlay(OverlayKind::Details, [this](Overlay& overlay) { _build_details(overlay); });
}

// The card is put together while this function still owns it and goes to the overlay in the last
// line. After that move card is empty, so anything to be added must come before it.
void BattleScreen::_build_details(Overlay& overlay) {
  auto card = _make_paper_card("DetailsCard", CARD, CARD_RADIUS);
  _add_close(*card, {CARD.w - 26 - CLOSE_SIZE, 20}, [this] { _close_overlay(); });
  add_label(*card, "对局详情", {0, TITLE_Y, CARD.w, TITLE_H}, {44, INK_DEEP, TextAlign::Center, 2}, font_);

  const double margin = _card_margin();
  const double inner_w = CARD.w - 2 * margin;
  // Rounding each tab down to even can leave a little room at the right: an inner width of 806
  // gives 201.5 and so 200 for each of the four.
  const double tab_w = _even(inner_w / TABS.size());
  for (size_t i = 0; i < TABS.size(); ++i) {
    const bool selected = static_cast<int>(i) == details_tab_;
    const double x = margin + tab_w * static_cast<double>(i);
    add_label(*card, TABS[i], {x, TABS_Y, tab_w, TABS_H - 8}, {30, selected ? SELECT_RED : MUTED, TextAlign::Center},
              font_);
    if (selected) card->add<ColorRect>(SELECT_RED)->set_rect(_even_rect({x + 40, TABS_Y + TABS_H - 8, tab_w - 80, 4}));
    if (i > 0) card->add<ColorRect>(ROW_DIVIDER)->set_rect(_even_rect({x - 1, TABS_Y + 18, 2, 28}));
    // The captions above are plain labels; this button spans the tab's full 72 of height and takes
    // the press.
    auto* tab = card->add<Button>();
    tab->set_name("DetailsTab");
    tab->set_rect(_even_rect({x, TABS_Y, tab_w, TABS_H}));
    // The index is captured by value because the handler runs after the loop has ended.
    tab->pressed.connect([this, i] { _set_details_tab(static_cast<int>(i)); });
  }
  card->add<ColorRect>(ROW_DIVIDER)->set_rect(_even_rect({margin, TABS_Y + TABS_H, inner_w, 4}));

  const double list_y = TABS_Y + TABS_H + 4;
  auto* list = card->add<ScrollContainer>();
  list->set_name("DetailsList");
  list->set_rect(_even_rect({margin, list_y, inner_w, CARD.h - FOOT - list_y}));
  TouchScroll::setup(list);
  DetailsStack stack(list->content(), inner_w, font_);
  // The log is index 0, as _open_details expects. The last tab, index 3, is served by the default
  // branch, so another tab needs a case of its own.
  switch (details_tab_) {
    case 0: _fill_log(stack); break;
    case 1: _fill_attribute_comparison(stack); break;
    case 2: _fill_lineup(stack, battle_->enemy_team); break;
    default: _fill_lineup(stack, battle_->player_team); break;
  }
  stack.finish();
  TouchScroll::pass_through_content(&list->content());
  overlay.open(overlay.add_card(std::move(card)));
}

// The log rows are of two sorts: a round heading, which ends its pass with continue, and one
// fighter's action. An action always has its name and skill line; the hp line, the status pills
// and the extra text take up height only when present, so entries differ in height.
void BattleScreen::_fill_log(DetailsStack& stack) {
  const double w = stack.width();
  for (size_t i = 0; i < log_rows_.size(); ++i) {
    const Json& row = log_rows_[i];
    if (read_text(row, "kind") == "round") {
      // The first heading needs no line above it, only a small space; a later one is set off from
      // the round before by a thick divider.
      if (i == 0) stack.space(10);
      else {
        stack.divider(4, 8);
        stack.space(24);
      }
      const std::string number = std::to_string(read_int(row, "round", 1));
      // Adding 4 before rounding down keeps each box wider than its text: a measured 41.5 becomes
      // 45.5 and then 44.
      const double a = _even(_measure("第", 42) + 4), b = _even(_measure(number, 56) + 4),
                   c = _even(_measure("回合", 42) + 4);
      // The three boxes and the two gaps of 8 are centred as one. With w 800 and widths 44, 36 and
      // 88, x is (800 - 168 - 16) / 2 = 308, the number follows at 308 + 52 = 360 and the last
      // word at 360 + 44 = 404.
      double x = _even((w - a - b - c - 16) / 2);
      stack.line("第", x, a, 68, {42, INK_DEEP, TextAlign::Center});
      stack.line(number, x += a + 8, b, 68, {56, SELECT_RED, TextAlign::Center});
      stack.line("回合", x += b + 8, c, 68, {42, INK_DEEP, TextAlign::Center});
      stack.space(68);
      continue;
    }
    stack.space(8);
    const std::string fighter = read_text(row, "fighter");
    // The name is measured at the same size 28 it is drawn in, because the skill's text starts
    // right behind it. That text begins at the name's width + 16 and its width is cut so that it
    // ends 8 before the right edge.
    const double fighter_w = _measure(fighter, 28);
    stack.line(fighter, 8, fighter_w + 4, 40, {28, read_text(row, "side") == "enemy" ? SELECT_RED : INK_DEEP});
    stack.line("使用 " + read_text(row, "skill"), 8 + fighter_w + 8, w - fighter_w - 24, 40, {28, INK});
    stack.space(40);
    if (const std::string hp = read_text(row, "hp_line"); !hp.empty()) {
      const std::string kind = read_text(row, "hp_kind");
      // Damage is red and healing blue; any other kind falls to the muted colour.
      stack.line(hp, 8, w - 16, 36, {24, kind == "dmg" ? SELECT_RED : kind == "heal" ? ALLY_BLUE : MUTED});
      stack.space(36);
    }
    if (const Json& statuses = read_array(row, "statuses"); !statuses.empty()) {
      double x = 8;
      for (const Json& status : statuses) {
        const std::string text = to_text(status);
        // Each pill is as wide as its text, 12 spare at either side, so x has to advance by the
        // measured width. Its 32 of height with 4 above and 4 below fills the 40 that the stack
        // moves on.
        const double pill_w = _even(_measure(text, 22) + 24);
        auto* pill = stack.content().add<Panel>(FlatStyle{.fill = STATUS_PILL, .corner_radius = PILL_RADIUS});
        pill->set_name("StatusPill");
        pill->set_rect(_even_rect({x, stack.y() + 4, pill_w, PILL_H}));
        add_label(*pill, text, {0, 0, pill_w, PILL_H}, {22, INK, TextAlign::Center}, font_);
        x += pill_w + 8;
      }
      stack.space(40);
    }
    if (const std::string extra = read_text(row, "extra"); !extra.empty()) {
      stack.line(extra, 8, w - 16, 36, {24, MUTED});
      stack.space(36);
    }
    stack.space(8);
    // A round heading brings its own thick divider, so the thin one is left out just before it.
    // The last entry of the log has no follower and does get one.
    const bool next_is_round = i + 1 < log_rows_.size() && read_text(log_rows_[i + 1], "kind") == "round";
    if (!next_is_round) stack.divider(2, 8);
  }
}

void BattleScreen::_fill_attribute_comparison(DetailsStack& stack) {
  const double w = stack.width();
  // What the label column leaves is split evenly: a width of 800 gives (800 - 216) / 2 = 292 for
  // each side.
  const double side_w = _even((w - LABEL_COLUMN) / 2);
  stack.paragraph("当前有效值已包含常驻被动与临时状态；括号内为开战初始值。", {22, MUTED}, 16);
  stack.line("属性", 0, LABEL_COLUMN, 44, {24, INK_DEEP});
  stack.line("我方", LABEL_COLUMN, side_w, 44, {24, ALLY_BLUE, TextAlign::Center});
  stack.line("敌方", LABEL_COLUMN + side_w, side_w, 44, {24, SELECT_RED, TextAlign::Center});
  stack.space(44);
  for (const auto& [key, label] : ATTRIBUTE_COMPARE_ROWS) {
    // Cells are used here and not lines, so that a long value is cut at its column instead of
    // running into the next side's. The three share one y, and space is called after the last.
    stack.cell(std::string(label), 0, LABEL_COLUMN, 44, {23, INK});
    stack.cell(_attribute_value_text(*battle_, "player", key), LABEL_COLUMN, side_w, 44,
               {23, ALLY_BLUE, TextAlign::Center});
    stack.cell(_attribute_value_text(*battle_, "enemy", key), LABEL_COLUMN + side_w, side_w, 44,
               {23, SELECT_RED, TextAlign::Center});
    stack.space(44);
    stack.divider(2, 0);
  }
  stack.space(12);
  stack.paragraph("对抗关系：物命中 / 法命中 → 闪避；暴击点 → 爆抗；物穿 → 物抗；法穿 → 魔抗；治疗穿透 → 治疗抗性。",
                  {22, MUTED}, 24);
  _append_attribute_sources(stack, "player", "我方属性来源", ALLY_BLUE);
  stack.space(16);
  _append_attribute_sources(stack, "enemy", "敌方属性来源", SELECT_RED);
}

void BattleScreen::_append_attribute_sources(DetailsStack& stack, std::string_view side, const char* title, Color color) {
  stack.line(title, 0, stack.width(), 48, {28, color, TextAlign::Left, 2});
  stack.space(48);
  bool any = false;
  for (const auto& [key, label] : ATTRIBUTE_COMPARE_ROWS) {
    // An attribute without sources is skipped entirely, so the list names only those that
    // something has changed.
    const Json sources = battle_->attribute_sources(side, key);
    if (!sources.is_array() || sources.empty()) continue;
    any = true;
    std::string text = std::string(label) + "：";
    for (size_t i = 0; i < sources.size(); ++i) {
      const Json& source = sources[i];
      char amount[48];
      // The sign is always written, so a gain reads +5.0 and a loss -2.5.
      std::snprintf(amount, sizeof amount, "%+.1f", read_real(source, "amount", 0));
      // A permanent source is marked 常驻 and its duration is not read; a temporary one shows its
      // rounds, as "3 回合". Several sources of one attribute are joined by "；" into a single
      // wrapped paragraph.
      const std::string lasting = read_bool(source, "permanent", false)
                                      ? "常驻"
                                      : std::to_string(read_int(source, "duration", 0)) + " 回合";
      if (i > 0) text += "；";
      text += read_text(source, "name") + " " + amount + "（" + lasting + "）";
    }
    stack.paragraph(std::move(text), {22, INK}, 8);
  }
  // With no source on any attribute the title would stand over nothing, so a line says so.
  if (!any) {
    stack.line("暂无常驻被动或临时属性来源。", 0, stack.width(), 34, {22, MUTED});
    stack.space(38);
  }
}

void BattleScreen::_fill_lineup(DetailsStack& stack, const Json& team) {
  // A team that is no array leaves the tab empty; finish then still runs and sets the content's
  // height to 0.
  if (!team.is_array()) return;
  for (size_t i = 0; i < team.size(); ++i) {
    const Json& fighter = team[i];
    const Json portrait = _portrait_record(fighter);
    // The row is placed by the stack's y, but adding it does not move the stack; the space call
    // after it must use the same RIVAL_ROW_H, or rows would overlap or drift apart. The last
    // fighter gets no divider, and a tapped skill opens through the screen's own _open_skill.
    add_rival_row(stack.content(), {0, stack.y(), stack.width(), RIVAL_ROW_H},
                  {portrait, read_text(fighter, "name"), read_int(fighter, "age", save_record::DEFAULT_AGE),
                   value_at(fighter, "stats"), read_array(fighter, "skills")},
                  i + 1 < team.size(), LINEUP_ROW, font_, [this](const Json& skill) { _open_skill(skill); });
    stack.space(RIVAL_ROW_H);
  }
}

}  // namespace kh
