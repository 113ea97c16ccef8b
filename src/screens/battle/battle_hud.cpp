// The battle HUD: both sides' HP rows, rosters with their skill controls, AP bars and status
// chips, and the centre block. A pure view of the engine and of the flow's state, always built
// whole on the HUD layer.
#include <algorithm>
#include <array>
#include <cmath>

#include "battle/battle_state.hpp"
#include "core/json_read.hpp"
#include "engine/button.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/preview_config.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_icon.hpp"
#include "kit/text_width.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/battle/battle_frame.hpp"
#include "screens/battle/battle_palette.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/battle/battle_wording.hpp"

namespace kh {

using namespace card_palette;
using namespace battle_wording;
using namespace battle_palette;

namespace {


// Where the halves stand.
constexpr double ROSTER_H = 212 + 44 + 2 * 56 + 8;
// The player's half is measured upwards from the end-round button, so it moves with that button,
// while the enemy's half has fixed positions from the top.
constexpr double PLAYER_CONFIRM_GAP = 100;
// The three offsets count up from the roster's top and leave small gaps: statuses take 264 to 190
// above it, the AP bar 184 to 64, the HP row 52 to 12. A change of one row's height needs the
// offsets above it changed too.
constexpr double PLAYER_HP_ABOVE_ROSTER = 52;
constexpr double PLAYER_AP_ABOVE_ROSTER = 184;
constexpr double PLAYER_STATUS_ABOVE_ROSTER = 264;
// The enemy AP bar may start inside ROSTER_H because enemy icons are a single row: 208 + 256 + 76
// = 540, 4 px above the bar at 544. The bar ends at 664, the statuses run from 676 to 750, and the
// centre block starts at 820.
constexpr double ENEMY_HP_Y = 156, ENEMY_ROSTER_Y = 208, ENEMY_AP_Y = 544, ENEMY_STATUS_Y = 676;
constexpr double CENTER_Y = 820;

// Rows and columns.
constexpr double ROW_X = 40, ROW_W = 1000, ROW_H = 40, BAR_H = 12;
// Five columns of 212 from x 10 end at 1070, leaving 10 on the right as well. Skills start at 256,
// below the 212 portrait and the 44 name line.
constexpr double COLUMN_X = 10, COLUMN_W = 212, PORTRAIT = 212, SKILLS_TOP = 256;
constexpr double ICON = 76, ICON_GAP = 8;
constexpr Vec2 SKILL_BUTTON{184, 56};
// The two text boxes share the button's width exactly: 110 + 74 = 184.
constexpr double SKILL_NAME_W = 110, SKILL_AP_W = 74;
constexpr int SIDE_FIGHTERS = 5, CARRIED = 2;
constexpr size_t STATUS_SHOWN = 4;

// The AP bar: its picture drawn at 1.5 times its natural 448 × 80, eight rings for the orbs.
constexpr std::string_view AP_BAR_PATH = "assets/ui/battle/ap-bar-empty-8-v3.png";
constexpr std::string_view ORB_ALLY_PATH = "assets/ui/battle/ap-orb-ally-blue-v1.png";
constexpr std::string_view ORB_ENEMY_PATH = "assets/ui/battle/ap-orb-enemy-red-v1.png";
constexpr Vec2 AP_BAR_SIZE{672, 120};
constexpr double AP_BAR_SCALE = 1.5;
constexpr double AP_ORB = 52;
// Ring centres in the picture's natural pixels, to be multiplied by AP_BAR_SCALE. _add_ap_bar
// indexes this by orb up to BattleState::AP_MAX, so that limit must not exceed the eight entries.
constexpr std::array<double, 8> AP_RING_XS = {122, 162, 204, 243, 285, 323, 365, 404};
constexpr double AP_RING_Y = 40;

// Chips.
constexpr double CHIP_H = 74, CHIP_GAP = 12, CHIP_LINE_H = 28;

// The centre block.
constexpr Rect CENTER_RECT{140, CENTER_Y, 800, 160};
// The centre's lines fill the block's 160: 68 for the round, 44 for the caption and 48 for the
// result line.
constexpr double ROUND_H = 68, ROUND_PART_GAP = 8;

Color side_color(bool is_enemy) { return is_enemy ? SELECT_RED : ALLY_BLUE; }

LineFrame* add_frame(Control& parent, Color fill, Color border, double inner_inset) {
  auto* frame = parent.add<LineFrame>();
  frame->set_fill_color(fill);
  frame->set_line_color(border);
  frame->set_outer_width(2);
  frame->set_inner_width(2);
  frame->set_inner_inset(inner_inset);
  frame->set_corner_radius(5);
  return frame;
}

Control* add_box(Control& parent, const char* name, const Rect& rect) {
  auto* box = parent.add<Control>(name);
  box->set_rect(_even_rect(rect));
  box->set_mouse_filter(MouseFilter::Ignore);
  return box;
}

// The name the engine gives a skill in its results: its `name`, else its display name.
std::string engine_skill_name(const Json& skill) {
  // _is_last_used compares this with the "skill" text of a result, so the choice of field must
  // stay in step with what the engine writes there.
  const Json& name = value_at(skill, "name");
  if (name.is_string()) return name.get<std::string>();
  return read_text(skill, "display_name");
}

}  // namespace

double BattleScreen::_measure(std::string_view text, int size) const {
  // Rounded up so that a box made from the measure is not a fraction narrower than its text.
  return std::ceil(text_width(text, font_, size));
}

// Works out the roster's top first and the other rows from it. With the button's top at 1760 the
// roster is at 1760 - 100 - 376 = 1284, the HP row at 1232, the AP bar at 1100 and the statuses at
// 1020. Any other word gives the roster.
double BattleScreen::_player_block_y(std::string_view which) const {
  const double button_top = _confirm_rect(CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap).y;
  const double roster = _even(button_top - PLAYER_CONFIRM_GAP - ROSTER_H);
  if (which == "status") return _even(roster - PLAYER_STATUS_ABOVE_ROSTER);
  if (which == "ap") return _even(roster - PLAYER_AP_ABOVE_ROSTER);
  if (which == "hp") return _even(roster - PLAYER_HP_ABOVE_ROSTER);
  return roster;
}

// Used for the row itself and for placing the floats, so both measure the same text.
std::string BattleScreen::_hp_caption(bool is_enemy) const {
  const int64_t hp = is_enemy ? battle_->enemy_hp : battle_->player_hp;
  const int64_t max = is_enemy ? battle_->enemy_max_hp : battle_->player_max_hp;
  return std::string(is_enemy ? "敌血" : "我血") + "  " + std::to_string(hp) + "/" + std::to_string(max);
}

std::string BattleScreen::_player_ap_text(int fighter_index, int skill_index, const Json& skill) const {
  return _ap_text(skill, battle_->player_skill_cost(fighter_index, skill_index));
}

// Discards everything on the HUD layer and builds it again from the current state, so a change in
// the battle shows only after this call. Before _build_ui there is no host and nothing happens.
void BattleScreen::_refresh_hud() {
  if (hud_host_ == nullptr) return;
  // The map holds plain pointers to the icons about to be discarded, so it is emptied first;
  // building the enemy roster fills it again.
  enemy_skill_slots_.clear();
  discard_children(*hud_host_);
  _add_hp_row(true, ENEMY_HP_Y);
  _add_roster(true, ENEMY_ROSTER_Y);
  _add_ap_bar(true, ENEMY_AP_Y);
  _add_status_row(true, ENEMY_STATUS_Y);
  _add_center();
  _add_status_row(false, _player_block_y("status"));
  _add_ap_bar(false, _player_block_y("ap"));
  _add_hp_row(false, _player_block_y("hp"));
  _add_roster(false, _player_block_y("roster"));
}

// HP floats rise from just above a row, their right end on the caption box's right end.
Vec2 BattleScreen::_hp_float_origin(bool is_enemy) const {
  constexpr double FLOAT_W = 88;
  // Must repeat the width formula and font size of _add_hp_row, or the number no longer ends where
  // the caption does. With a caption box of 200, the enemy's float starts at x 40 + 200 - 88 = 152
  // and y 156 - 26 = 130.
  const double caption_w = _even(_measure(_hp_caption(is_enemy), 28) + 8);
  const double row_top = is_enemy ? ENEMY_HP_Y : _player_block_y("hp");
  return {_even(ROW_X + caption_w - FLOAT_W), _even(row_top - 26)};
}

void BattleScreen::_add_hp_row(bool is_enemy, double y) {
  Control* row = add_box(*hud_host_, is_enemy ? "EnemyHp" : "PlayerHp", {ROW_X, y, ROW_W, ROW_H});
  const Color color = side_color(is_enemy);
  const std::string caption = _hp_caption(is_enemy);
  const double caption_w = _even(_measure(caption, 28) + 8);
  auto label = _label(caption, 28, color, font_);
  label->set_rect({0, 0, caption_w, ROW_H});
  label->set_vertical_align(VerticalAlign::Center);
  row->add_child(std::move(label));
  // The bar takes what the caption leaves, so longer HP figures shorten it: a 200 px caption gives
  // a start at 216 and a width of 784.
  const double bar_x = _even(caption_w + 16);
  const double bar_w = ROW_W - bar_x;
  const double bar_y = (ROW_H - BAR_H) / 2;
  // A pale full-length track, added first so that the solid fill lies over it.
  row->add<ColorRect>(color.with_alpha(0.18f))->set_rect({bar_x, bar_y, bar_w, BAR_H});
  const int64_t hp = is_enemy ? battle_->enemy_hp : battle_->player_hp;
  const int64_t max = is_enemy ? battle_->enemy_max_hp : battle_->player_max_hp;
  // The divisor is at least 1, so a maximum of 0 does not divide by zero, and the clamp keeps the
  // fill inside the track. HP 50 of 200 on a 784 px bar fills 196.
  const double ratio = std::clamp(static_cast<double>(hp) / static_cast<double>(std::max<int64_t>(1, max)), 0.0, 1.0);
  if (const double fill = _even(bar_w * ratio); fill > 0) {
    auto* bar = row->add<ColorRect>(color);
    bar->set_name("HpFill");
    bar->set_rect({bar_x, bar_y, fill, BAR_H});
  }
}

void BattleScreen::_add_roster(bool is_enemy, double y) {
  const Json& team = is_enemy ? battle_->enemy_team : battle_->player_team;
  // The loop index is also the fighter index handed to the battle and used in the slot keys, so
  // columns must follow the team's order without skipping anyone.
  for (int i = 0; i < std::min<int>(SIDE_FIGHTERS, static_cast<int>(team.size())); ++i) {
    const Json& fighter = team[static_cast<size_t>(i)];
    Control* column = add_box(*hud_host_, is_enemy ? "EnemyColumn" : "PlayerColumn",
                              {COLUMN_X + COLUMN_W * i, y, COLUMN_W, ROSTER_H});
    _add_portrait(*column, fighter, {0, 0}, PORTRAIT);
    add_label(*column, read_text(fighter, "name"), {0, PORTRAIT, COLUMN_W, 44}, {28, INK_DEEP, TextAlign::Center},
              font_);
    if (is_enemy) {
      _add_enemy_skills(*column, i, fighter);
    } else {
      _add_player_skills(*column, i, fighter);
    }
  }
}

void BattleScreen::_add_enemy_skills(Control& column, int fighter_index, const Json& fighter) {
  const Json& skills = read_array(fighter, "skills");
  const int n = std::min<int>(CARRIED, static_cast<int>(skills.size()));
  // Centres however many icons there are: two take 160 and start at 26 in the column, one takes 76
  // and starts at 68. With no skills the loop does not run and the value is unused.
  const double group = n * ICON + (n - 1) * ICON_GAP;
  for (int k = 0; k < n; ++k) {
    const Json skill = skills[static_cast<size_t>(k)];
    auto* icon = column.add<Button>();
    icon->set_name("EnemySkill");
    icon->set_rect(_even_rect({(COLUMN_W - group) / 2 + k * (ICON + ICON_GAP), SKILLS_TOP, ICON, ICON}));
    icon->set_focusable(false);
    if (const std::string path = read_text(skill, "icon"); !path.empty()) {
      auto* picture =
          icon->add<Picture>(SkillIcon::fitted(path, static_cast<int>(ICON)), StretchMode::KeepAspectCentered);
      picture->set_fill_parent(true);
      picture->set_mouse_filter(MouseFilter::Ignore);
    }
    // The handler keeps its own copy of the skill, so it does not depend on the team's data
    // staying in place.
    icon->pressed.connect([this, skill] { _open_skill(skill); });
    // Lets _spawn_enemy_skill_ring find the icon from a result's fighter and skill indices.
    enemy_skill_slots_[std::to_string(fighter_index) + ":" + std::to_string(k)] = icon;
  }
}

bool BattleScreen::_is_last_used(const Json& fighter, const Json& skill) const {
  // Before the first action there is no result, and then no skill is marked.
  if (!last_result_.is_object() || last_result_.empty()) return false;
  // The match goes by side, fighter name and skill name together, as the result's own texts give
  // them.
  return _result_side(last_result_) == "player" && read_text(last_result_, "fighter") == read_text(fighter, "name") &&
         read_text(last_result_, "skill") == engine_skill_name(skill);
}

void BattleScreen::_add_player_skills(Control& column, int fighter_index, const Json& fighter) {
  const Json& skills = read_array(fighter, "skills");
  const int n = std::min<int>(CARRIED, static_cast<int>(skills.size()));
  for (int k = 0; k < n; ++k) {
    const Json& skill = skills[static_cast<size_t>(k)];
    const bool ok = read_bool(battle_->can_player_use(fighter_index, k), "ok", false);
    const bool marked = _is_last_used(fighter, skill);
    // Usable and pressable are kept apart: `ok` alone sets the colours, while `wired` also needs
    // an open battle and the player's turn. During the enemy's turn a usable skill keeps its
    // normal colours but is disabled.
    const bool wired = ok && battle_->winner.empty() && !enemy_turn_;
    auto* button = column.add<Button>();
    button->set_name("SkillButton");
    // Buttons follow every 64 px, at 256 and 320; the second ends at 376, exactly the roster's
    // height.
    button->set_rect(_even_rect(
        {(COLUMN_W - SKILL_BUTTON.x) / 2, SKILLS_TOP + k * (SKILL_BUTTON.y + 8), SKILL_BUTTON.x, SKILL_BUTTON.y}));
    button->set_focusable(false);
    add_frame(*button, marked ? SELECT_RED : CARD_PAPER, marked ? SELECT_RED : FRAME_BORDER, 4);
    // The mark comes before usability: white text is needed on the red fill even if the skill
    // can't be used again now.
    const Color name_color = marked ? Color::white() : (ok ? INK_DEEP : MUTED_SOFT);
    const Color ap_color = marked ? Color::white() : (ok ? SELECT_RED : MUTED_SOFT);
    add_label(*button, SkillCatalog::display_name(skill), {0, 0, SKILL_NAME_W, SKILL_BUTTON.y},
              {26, name_color, TextAlign::Center}, font_)
        ->set_name("SkillName");
    add_label(*button, _player_ap_text(fighter_index, k, skill), {SKILL_NAME_W, 0, SKILL_AP_W, SKILL_BUTTON.y},
              {24, ap_color, TextAlign::Center}, font_)
        ->set_name("SkillAp");
    if (marked) button->set_tag("last_used");
    button->set_disabled(!wired);
    // Only the indices are captured, so the press acts on the battle as it is at that moment.
    if (wired) button->pressed.connect([this, fighter_index, k] { _ask_use_skill(fighter_index, k); });
  }
}

void BattleScreen::_add_ap_bar(bool is_enemy, double y) {
  Control* bar = add_box(*hud_host_, is_enemy ? "EnemyAp" : "PlayerAp",
                         {(DESIGN_SIZE.x - AP_BAR_SIZE.x) / 2, y, AP_BAR_SIZE.x, AP_BAR_SIZE.y});
  auto* picture = bar->add<Picture>(_scaled_texture(AP_BAR_PATH, AP_BAR_SIZE));
  picture->set_fill_parent(true);
  picture->set_mouse_filter(MouseFilter::Ignore);
  const int ap = is_enemy ? battle_->enemy_ap : battle_->player_ap;
  // The text box ends at x 154, just short of the first orb, whose left edge is near 157. The
  // figure is the raw AP, while the orbs below stop at AP_MAX.
  add_label(*bar, "AP " + std::to_string(ap) + "/" + std::to_string(BattleState::AP_MAX), {6, 0, 148, AP_BAR_SIZE.y},
            {28, LIGHT_TEXT, TextAlign::Center}, font_);
  const TexturePtr orb = _scaled_texture(is_enemy ? ORB_ENEMY_PATH : ORB_ALLY_PATH, {AP_ORB, AP_ORB});
  for (int i = 0; i < std::min(ap, BattleState::AP_MAX); ++i) {
    auto* dot = bar->add<Picture>(orb);
    dot->set_name("ApOrb");
    // The first ring's centre is 122 × 1.5 = 183 and 40 × 1.5 = 60, which puts the 52 px orb at
    // 157, 34 before rounding to even.
    const Vec2 centre{AP_RING_XS[static_cast<size_t>(i)] * AP_BAR_SCALE, AP_RING_Y * AP_BAR_SCALE};
    dot->set_rect({_even_vec(centre - Vec2{AP_ORB / 2, AP_ORB / 2}), {AP_ORB, AP_ORB}});
    dot->set_mouse_filter(MouseFilter::Ignore);
  }
}

void BattleScreen::_add_status_row(bool is_enemy, double y) {
  std::vector<Json> chips;
  for (const Json& status : is_enemy ? battle_->enemy_statuses : battle_->player_statuses) chips.push_back(status);
  // Transient statuses come after the battle's own, so they are the first to be cut when there are
  // more than four.
  for (const Json& status : transient_statuses_[is_enemy ? "enemy" : "player"]) chips.push_back(status);
  if (chips.size() > STATUS_SHOWN) chips.resize(STATUS_SHOWN);
  if (chips.empty()) return;

  struct Chip {
    std::string title, rounds;
    double width;
  };
  // Every chip is measured before any is placed, because the row's centred start depends on the
  // total width.
  std::vector<Chip> shown;
  double total = 0;
  for (const Json& status : chips) {
    const int64_t duration = read_int(status, "duration", 0);
    // A negative duration means permanent; a missing one reads as 0 and shows as 0 rounds left.
    Chip chip{_status_title(status), duration < 0 ? "常驻" : "剩余 " + std::to_string(duration) + " 回合", 0};
    // The wider of the two lines plus 20 px on each side: a title of 90 and a rounds line of 110
    // give a chip of 150.
    chip.width = _even(std::max(_measure(chip.title, 24), _measure(chip.rounds, 20)) + 40);
    // The gap is counted only between chips: two of 150 make 312, so on a 1080 canvas the first
    // starts at 384.
    total += chip.width + (shown.empty() ? 0 : CHIP_GAP);
    shown.push_back(std::move(chip));
  }
  Control* row = add_box(*hud_host_, is_enemy ? "EnemyStatuses" : "PlayerStatuses", {0, y, DESIGN_SIZE.x, CHIP_H});
  double x = (DESIGN_SIZE.x - total) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    // `shown` was filled in the order of `chips`, so one index serves both; neither may be sorted
    // or filtered alone.
    const Json status = chips[i];
    // A status without a kind is treated as a buff; any other kind gets the red border.
    const bool buff = read_text(status, "kind", "buff") == "buff";
    const Color border = !buff ? SELECT_RED : (is_enemy ? GOLD : ALLY_BLUE);
    auto* chip = row->add<Button>();
    chip->set_name("StatusChip");
    chip->set_rect(_even_rect({x, 0, shown[i].width, CHIP_H}));
    chip->set_focusable(false);
    add_frame(*chip, border.with_alpha(0.22f), border, 6);
    const double top = (CHIP_H - 2 * CHIP_LINE_H) / 2;
    add_label(*chip, shown[i].title, {0, top, shown[i].width, CHIP_LINE_H}, {24, INK_DEEP, TextAlign::Center}, font_);
    add_label(*chip, shown[i].rounds, {0, top + CHIP_LINE_H, shown[i].width, CHIP_LINE_H},
              {20, MUTED, TextAlign::Center}, font_);
    chip->pressed.connect([this, status] { _open_status_skill(status); });
    x += shown[i].width + CHIP_GAP;
  }
}

// The number is larger and in another colour, so the line is three labels, measured first and then
// set side by side around the middle. Widths of 48, 40 and 92 with two gaps of 8 make 196 and
// start at (800 - 196) / 2 = 302.
void BattleScreen::_add_center_round(Control& block) {
  const std::array<std::pair<std::string, bool>, 3> parts = {
      {{"第", false}, {std::to_string(battle_->round_number), true}, {"回合", false}}};
  std::array<double, 3> widths{};
  double total = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The sizes 64 and 44 must match those given to the labels below, or the boxes no longer fit
    // their text.
    widths[i] = _even(_measure(parts[i].first, parts[i].second ? 64 : 44) + 4);
    total += widths[i] + (i > 0 ? ROUND_PART_GAP : 0);
  }
  double x = (CENTER_RECT.w - total) / 2;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool number = parts[i].second;
    add_label(block, parts[i].first, {x, 0, widths[i], ROUND_H},
              {number ? 64 : 44, number ? SELECT_RED : INK_DEEP, TextAlign::Center, 2}, font_);
    x += widths[i] + ROUND_PART_GAP;
  }
}

void BattleScreen::_add_center() {
  Control* block = add_box(*hud_host_, "Center", CENTER_RECT);
  _add_center_round(*block);
  // Without a successful result, which includes the start of the battle, the block shows only the
  // round and the prompt.
  if (!_result_ok(last_result_)) {
    add_label(*block, "—— 请选择行动 ——", {0, ROUND_H, CENTER_RECT.w, 44}, {28, MUTED, TextAlign::Center}, font_);
    return;
  }
  add_label(*block, _result_caption(last_result_), {0, ROUND_H, CENTER_RECT.w, 44},
            {36, INK_DEEP, TextAlign::Center, 2}, font_)
      ->set_name("CenterCaption");
  const std::string line = _result_center_line(last_result_);
  if (line.empty()) return;
  // Damage is tested first, so an action that both hurts and heals shows its line in red.
  const Color color = read_int(last_result_, "damage", 0) > 0    ? SELECT_RED
                      : read_int(last_result_, "healing", 0) > 0 ? ALLY_BLUE
                                                                 : INK;
  add_label(*block, line, {0, ROUND_H + 44, CENTER_RECT.w, 48}, {48, color, TextAlign::Center, 2}, font_)
      ->set_name("CenterLine");
}

}  // namespace kh
