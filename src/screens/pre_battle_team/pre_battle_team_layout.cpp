// What the team selection screen draws: backdrop, title plaque and back link, the opponent
// bar, the line-up panel of five columns, the roster with its filter bar and rows, the preset
// cards, the readiness hint and "出战", and the layers over them.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/utf8.hpp"
#include "engine/button.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/line_edit.hpp"
#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_place.hpp"
#include "kit/stat_row.hpp"
#include "kit/text_width.hpp"
#include "kit/touch_scroll.hpp"
#include "rules/clan_people.hpp"
#include "rules/decade_clock.hpp"
#include "rules/save_record.hpp"
#include "rules/team_slots.hpp"
#include "screens/pre_battle_team/pre_battle_enemy_intel.hpp"
#include "screens/pre_battle_team/pre_battle_loadout.hpp"
#include "screens/pre_battle_team/pre_battle_team_screen.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/name_and_age.hpp"
#include "screens/shared/skill_slot_row.hpp"

namespace kh {

using namespace card_palette;

namespace {
// The three panels share the left edge and width and stack downwards: the opponent bar ends at
// 270, the line-up runs from 278 to 710, the roster from 726 to 1682. A taller one has to push
// those below it.
constexpr Rect kOpponentRect{40, 190, 1000, 80};
constexpr int kBarFont = 38;  // every text of the opponent bar
constexpr Rect kTeamRect{40, 278, 1000, 432};
constexpr Rect kListRect{40, 726, 1000, 956};
// The line-up columns and the roster rows both use this skill size and the portrait size below, so
// a change shows in both panels and moves the offsets computed from them.
constexpr double kTeamSkill = 58;
constexpr double kPortrait = 152;
constexpr double kRowH = 168;
constexpr double kRightW = 160;
constexpr Vec2 kPanelButton{160, 54};
// Lies over the save button while the preset name is blank; its alpha lets the button show
// through.
constexpr Color kVeil = Color::rgb(0xc4b7a2, 0.62f);
constexpr Color kClearedTint{0.58f, 0.56f, 0.52f, 1.0f};
// The roster opens on 全部, sorted by the current 体, high to low.
const std::vector<std::string> kTabs = {"全部", "关注"};
constexpr MemberView kStartView{TAB_ALL, MemberSort{.sort_mode = 1, .sort_stat = 2, .sort_order = 0}};

// A label's width for its text, with room to spare, taken down to even.
double padded_width(const std::string& text, int size, const Font& font, double pad) {
  return _even(text_width(text, font, size) + pad);
}
// A paper-framed panel that takes the presses it does not pass on; gives its content area,
// inset by the content gap.
Control* add_framed_panel(Control& canvas, const Rect& rect, const char* name, const char* content_name) {
  return add_panel_content(*add_paper_panel(canvas, rect, name), _content_gap(), content_name);
}
}  // namespace

// Builds the fixed parts once and leaves the count, the columns, the rows and the hint empty for
// _refresh. The order matters twice: the filter bar has to exist before _add_list_panel places it,
// and later children of the canvas lie above earlier ones, which is why the menus, cards and
// pop-ups come last.
void PreBattleTeamScreen::_build_ui() {
  canvas_ = _add_design_root(*this);
  filter_bar_ = std::make_unique<MemberFilterBar>(TEAM_FILTER_FORM, kTabs, kStartView, display_font_,
                                                  [this] { return member_list(); }, [this] { _refresh_list(); });
  _add_texture(*canvas_, BACKDROP, {0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y})->set_mouse_filter(MouseFilter::Ignore);
  _add_title_plaque(*canvas_, "战前组队", PlaqueFit::Centered);
  _add_back_button(*canvas_, HEADER_BACK_LINK, [this] { _go_back(); })->set_name("back_link");
  _add_opponent();
  _add_team_panel();
  _add_list_panel();
  hint_ = add_label(*canvas_, "", HINT_RECT, {28, Color::white(), TextAlign::Center, 2}, display_font_);
  // Under "出战" the hint lies on the scene's near ridge: an ink outline keeps the white readable.
  hint_->set_outline_color(INK_DEEP);
  hint_->set_name("readiness_hint");
  _add_confirm_button();

  // The sort menus open above the panels and "出战", below the preset cards and the pop-ups.
  popup_layer_ = canvas_->add<DropDownMenu>();
  popup_layer_->set_name("popup_layer");
  filter_bar_->set_popup_layer(popup_layer_);
  cards_ = canvas_->add<Overlay>();
  cards_->set_name("preset_cards");
  loadout_ = canvas_->add<PreBattleLoadout>();
  // The model takes the picks first, because _refresh paints the skill places from its slots. A
  // cancel, below, goes to the model alone: nothing is persisted or painted again.
  loadout_->confirmed.connect([this](const Json& ids) {
    model_._on_loadout_confirmed(ids);
    _persist();
    _refresh();
  });
  loadout_->cancelled.connect([this] { model_._on_loadout_cancelled(); });
  intel_ = canvas_->add<PreBattleEnemyIntel>();
  detail_ = canvas_->add<PersonDetailPopup>();
  detail_->follow_toggled.connect([this](Json& person) { _toggle_follow(person); });
}

// Repaints everything that depends on the save or the line-up. Columns and rows are thrown away
// and made anew, so no pointer to one may be kept across this call. Only a cleared round disables
// "出战"; a line-up that is not ready merely shows in the hint, and the press still reaches _on_cta.
void PreBattleTeamScreen::_refresh() {
  _refresh_team();
  _refresh_list();
  _paint_opponent();
  const bool is_cleared = cleared();
  hint_->set_text(model_.readiness_hint(record()));
  cta_->set_disabled(is_cleared);
  cta_->set_modulate(is_cleared ? kClearedTint : Color::white());
}

// ---- opponent bar ----

void PreBattleTeamScreen::_add_opponent() {
  opponent_ = add_area(*canvas_, kOpponentRect, "opponent_bar");
  _add_paper_frame(*opponent_, SLIM_BAR_FRAME);
}

// Replaces the content inside the bar's lasting frame. A cleared round shows one centred line and
// returns early, so there is no rival name and no way to the intel card until the round is open
// again.
void PreBattleTeamScreen::_paint_opponent() {
  const double gap = _content_gap();
  const Rect inner{gap, 0, kOpponentRect.w - 2 * gap, kOpponentRect.h};
  Control& content = renew_content(*opponent_, opponent_content_, inner);
  if (cleared()) {
    const int64_t year = save_record::progress_year(record());
    const std::string text = "已击败本轮对手，下轮对手将在" + std::to_string(decade_clock::years_until_next_opponent(year)) +
                             "年后刷新";
    add_label(content, text, {0, 0, inner.w, inner.h}, {kBarFont, INK_DEEP, TextAlign::Center}, display_font_);
    return;
  }
  const std::string clan = save_record::rival_clan_name(model_.enemy());
  const double w1 = padded_width("本轮对手", kBarFont, display_font_, 4);
  const double w2 = padded_width(clan, kBarFont, display_font_, 8);
  // Label, clan and button are centred as one group. With widths 156 and 116 in an inner width of
  // 900 the total is 156 + 12 + 116 + 24 + 160 = 468, so the group starts at 216, the clan at 384
  // and the button at 524, which ends 216 from the right.
  const double total = w1 + 12 + w2 + 24 + kPanelButton.x;
  double x = _even((inner.w - total) / 2);
  add_label(content, "本轮对手", {x, 0, w1, inner.h}, {kBarFont, INK_DEEP}, display_font_);
  x += w1 + 12;
  add_label(content, clan, {x, 0, w2, inner.h}, {kBarFont, SELECT_RED, TextAlign::Left, 2}, display_font_)
      ->set_name("rival_name");
  x += w2 + 24;
  _add_text_button(content, {x, (inner.h - kPanelButton.y) / 2, kPanelButton.x, kPanelButton.y}, "查看敌情",
                   [this] { _open_intel(); })
      ->set_name("intel_button");
}

// ---- line-up panel ----

void PreBattleTeamScreen::_add_team_panel() {
  Control* inner = add_framed_panel(*canvas_, kTeamRect, "team_panel", "team_content");
  const double w = inner->size().x;
  const double h = inner->size().y;
  team_count_ = add_label(*inner, "", {40, 20, 300, 54}, {32, INK_DEEP, TextAlign::Left, 1}, display_font_);
  team_count_->set_name("team_count");
  // The two buttons are placed from the right: "载入预设" ends 40 before the edge, at w - 200, and
  // "保存预设" stands 12 to its left, at w - 372.
  const double load_x = w - 40 - kPanelButton.x;
  _add_text_button(*inner, {load_x - 12 - kPanelButton.x, 20, kPanelButton.x, kPanelButton.y}, "保存预设",
                   [this] { _open_save_preset(); })
      ->set_name("save_preset_button");
  _add_text_button(*inner, {load_x, 20, kPanelButton.x, kPanelButton.y}, "载入预设", [this] { _open_load_preset(); })
      ->set_name("load_preset_button");
  _add_header_rule(*inner, 20, 20 + 54 + 6, w - 40);
  // Repeats the rule's place, 20 + 54 + 6 = 80, and adds 12, so the columns start at 92 and take
  // the rest of the height. A change to the header row must be made in both sums.
  const double top = 20 + 54 + 6 + 12;
  columns_ = add_area(*inner, {0, top, w, h - top}, "team_columns");
  columns_->set_mouse_filter(MouseFilter::Pass);
}

// Makes all TEAM_CAP columns on every call, filled or not, so the places never shift with the size
// of the team.
void PreBattleTeamScreen::_refresh_team() {
  const Json& slots = model_.slots();
  team_count_->set_text("出战队伍 " + std::to_string(slots.size()) + "/" + std::to_string(TeamSelection::TEAM_CAP));
  discard_children(*columns_);
  const double col_w = _even(columns_->size().x / TeamSelection::TEAM_CAP);
  const double col_h = columns_->size().y;
  for (int i = 0; i < TeamSelection::TEAM_CAP; ++i) {
    Control* column = add_area(*columns_, {i * col_w, 0, col_w, col_h}, "team_column");
    column->set_mouse_filter(MouseFilter::Pass);
    const Json* member = i < static_cast<int>(slots.size())
                             ? team_slots::_member_from_slot(members(), slots[static_cast<size_t>(i)])
                             : nullptr;
    // No member means either a column past the last slot or a slot whose member was not found;
    // both show the bare portrait frame.
    if (member != nullptr) {
      _fill_slot(*column, i, *member);
    } else {
      // 276 is the height of a filled column: name 0 to 32, portrait 34 to 186, skills 186 to 244,
      // "移除" 248 to 276. Using the same sum and the same 34 here keeps empty frames level with the
      // portraits beside them.
      const double top = _even((col_h - 276) / 2);
      _add_texture(*column, PORTRAIT_FRAME_PATH, {_even((col_w - kPortrait) / 2), top + 34, kPortrait, kPortrait})
          ->set_mouse_filter(MouseFilter::Ignore);
    }
  }
}

// The handlers hold the slot's index, not the member. An index is right only until the slots
// change, so any change to them has to be followed by _refresh_team, which binds new columns.
void PreBattleTeamScreen::_fill_slot(Control& column, int index, const Json& member) {
  const double w = column.size().x;
  const double top = _even((column.size().y - 276) / 2);
  Label* name = add_label(column, _display_name(member, surname_), {0, top, w, 32}, {28, INK_DEEP, TextAlign::Center},
                          display_font_);
  name->set_name("slot_name");
  name->set_cut_to_width(true);
  const auto edit = [this, index] { _edit_slot(index); };
  const Vec2 at{_even((w - kPortrait) / 2), top + 34};
  add_person_portrait(column, at, kPortrait, member);
  Control* portrait_tap = add_area(column, {at.x, at.y, kPortrait, kPortrait}, "slot_portrait");
  TouchScroll::bind_row(portrait_tap, edit);
  const Json& ids = save_record::slot_skill_ids(model_.slots()[static_cast<size_t>(index)]);
  // Centres two places with 8 between them, 124 in all: a column 180 wide puts them at 28 and 94.
  // The 2 is written out here while the loop runs to CARRIED_SKILLS, so the two must change
  // together.
  const double spots_x = _even((w - (2 * kTeamSkill + 8)) / 2);
  for (int s = 0; s < team_slots::CARRIED_SKILLS; ++s) {
    const Rect rect{spots_x + s * (kTeamSkill + 8), top + 186, kTeamSkill, kTeamSkill};
    // The slot stores bare ids, so each is wrapped as an object with an "id" for the skill place.
    // A place without a carried skill gets a null reference, yet still opens the loadout when
    // tapped.
    const Json ref = s < static_cast<int>(ids.size()) ? Json{{"id", ids[static_cast<size_t>(s)]}} : Json();
    add_skill_place(column, ref, rect);
    Control* spot_tap = add_area(column, rect, "slot_skill");
    TouchScroll::bind_row(spot_tap, edit);
  }
  _add_text_button(column, {(w - 80) / 2, top + 248, 80, 28}, "移除", [this, index] { _remove_slot(index); }, 24,
                   TextButtonLook::RedText)
      ->set_name("remove_button");
}

// ---- roster ----

void PreBattleTeamScreen::_add_list_panel() {
  Control* inner = add_framed_panel(*canvas_, kListRect, "roster_panel", "roster_content");
  filter_bar_->_add_filter_bar(*inner, 0);
  // The bar itself says where the list may begin, so the list follows it and fills the panel down
  // to its end.
  const double top = filter_bar_->_filter_scroll_y();
  list_ = inner->add<ScrollContainer>();
  list_->set_name("roster_list");
  list_->set_rect(_even_rect({0, top, inner->size().x, inner->size().y - top}));
  TouchScroll::setup(list_);
}

// The bar walks the members and calls back with each person and the row's y; the last row gets no
// divider.
void PreBattleTeamScreen::_refresh_list() {
  filter_bar_->_fill_list(*list_, kRowH, [this](Json& person, double y, bool last) {
    _make_row(list_->content(), person, y, !last);
  });
}

void PreBattleTeamScreen::_make_row(Control& list, Json& person, double y, bool with_divider) {
  // Falls back to the scroll container's width while its content has none, since all columns below
  // are measured from the right edge.
  const double w = list.size().x > 0 ? list.size().x : list_->size().x;
  const double right_x = _even(w - 16 - kRightW);
  const double body_h = kRowH - (with_divider ? 2 : 0);
  Control* row = add_area(list, {0, y, w, kRowH}, "roster_row");
  // With w 960 the button column starts at 784, this zone ends at 764 and the join zone runs from
  // there to 960. They meet without overlapping, so a press means either details or joining, not
  // both.
  Control* tap = add_area(*row, {0, 0, right_x - 20, body_h}, "row_tap");
  const int64_t id = save_record::person_id(person);
  const std::string gender = save_record::gender(person);
  // Holds id and gender instead of a reference to the person, and looks the member up among the
  // living at the moment of the tap. The record may have moved or gone since the row was painted;
  // if it is not found, the tap does nothing.
  TouchScroll::bind_row(tap, [this, id, gender] {
    if (Json* found = ClanPeople::find_living(members(), id, gender)) _open_detail(*found);
  });
  add_person_portrait(*row, {16, (kRowH - kPortrait) / 2}, kPortrait, person);

  const double mid_x = _even(16 + kPortrait + 16);
  const double mid_w = std::max(80.0, right_x - 16 - mid_x);
  // 114 is the name line of 58, a gap of 8 and the stat line of 48; the block is centred in the
  // row.
  const double top = _even((kRowH - 114) / 2);
  add_name_and_age(*row, _display_name(person, surname_), save_record::age(person), {mid_x, top, mid_w, 58},
                   {.name_size = 36, .age_size = 24, .gap = 16}, display_font_)
      ->set_name("row_name");
  // Aligned to the right: the skill places end 20 before the middle column does, whatever the
  // length of the name.
  _add_skill_slots(*row, person, mid_x + mid_w - 20 - skill_slots_width(kTeamSkill), top, kTeamSkill);
  add_stat_row(*row, {mid_x, top + 58 + 8, mid_w, 48}, save_record::stats(person), false, display_font_,
               {.tag_w = 72, .tag_size = 24, .glyph_size = 26, .value_size = 28, .glyph_nudge = 20});

  const Rect place{right_x, (kRowH - 54) / 2, kRightW, 54};
  if (team_slots::_is_on_team(model_.slots(), person)) {
    add_label(*row, "已选择", place, {28, MUTED, TextAlign::Center}, display_font_)->set_name("row_chosen");
  } else {
    // Widens the target around the 160 by 54 button to the full row height and the right edge;
    // both run the same join. A member already in the team gets neither, while the rest of the row
    // still opens the details.
    Control* zone = add_area(*row, {right_x - 20, 0, w - right_x + 20, body_h}, "join_zone");
    const auto join = [this, id, gender] {
      if (Json* found = ClanPeople::find_living(members(), id, gender)) _try_join(*found);
    };
    TouchScroll::bind_row(zone, join);
    _add_text_button(*row, place, "加入", join)->set_name("join_button");
  }
  if (with_divider) _add_header_rule(*row, 20, kRowH - 2, w - 40);
  TouchScroll::pass_through_content(row);  // presses reach the tap and join zones only
}

// ---- preset cards ----

Control& PreBattleTeamScreen::_overlay_card(Vec2 size, const std::string& title) {
  // Shows one preset card at a time: the earlier one is cleared first, so preset_field_,
  // preset_counter_ and save_veil_ must not be used once another card has replaced theirs. cards_
  // takes ownership, and the reference returned lets the caller fill the card after it has been
  // opened.
  cards_->clear();
  auto card = std::make_unique<Control>("preset_card");
  card->set_rect(_even_rect({(DESIGN_SIZE.x - size.x) / 2, (DESIGN_SIZE.y - size.y) / 2, size.x, size.y}));
  card->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*card);
  _add_close(*card, _close_corner(size.x), [this] { cards_->close(); })->set_name("card_close");
  add_label(*card, title, {40, 46, size.x - 80, 52}, {40, INK_DEEP, TextAlign::Center, 2}, display_font_);
  Control* added = cards_->add_card(std::move(card));
  cards_->open(added);
  return *added;
}

void PreBattleTeamScreen::_open_save_preset() {
  // An empty line-up opens no card, so it cannot be saved as a preset from here.
  if (model_.slots().empty()) return;
  Control& card = _overlay_card({800, 340}, "保存预设");
  add_label(card, "预设名称", {48, 108, 300, 32}, {26, MUTED}, display_font_);
  Control* box = add_area(card, {48, 144, 800 - 96, 64}, "name_box");
  auto* frame = box->add<LineFrame>();
  frame->set_fill_parent(true);
  frame->set_fill_color(CARD_PAPER.with_alpha(0.55f));
  frame->set_outer_width(2);
  frame->set_inner_width(2);
  frame->set_inner_inset(4);
  preset_field_ = box->add<LineEdit>();
  preset_field_->set_name("preset_name_field");
  preset_field_->set_rect({16, 0, box->size().x - 16 - 88, 64});
  preset_field_->set_max_length(TeamSelection::PRESET_NAME_MAX);
  for (Label* label : {&preset_field_->text_label(), &preset_field_->placeholder_label()}) {
    label->set_font(display_font_);
    label->set_font_size(30);
  }
  preset_field_->text_label().set_color(INK_DEEP);
  preset_field_->placeholder_label().set_color(MUTED);
  preset_field_->set_caret_color(INK_DEEP);
  preset_field_->set_placeholder("请输入预设名称");
  preset_counter_ = add_label(*box, "", {box->size().x - 16 - 80, 0, 80, 64}, {26, MUTED, TextAlign::Right}, display_font_);
  preset_counter_->set_name("preset_counter");
  _add_red_confirm_button(card, {(800 - 160) / 2, 236, 160, 54}, "保存", [this] { _save_preset(); })
      ->set_name("preset_save");
  // Added after the button and with the same rect, so that it covers it, and with Stop, so that it
  // takes the presses. If the button moves, this rect has to move along.
  auto* veil = card.add<ColorRect>(kVeil);
  veil->set_name("preset_save_veil");
  veil->set_rect(_even_rect({(800 - 160) / 2, 236, 160, 54}));
  veil->set_mouse_filter(MouseFilter::Stop);
  save_veil_ = veil;
  preset_field_->text_changed.connect([this](const std::string&) { _update_save_card(); });
  // Called once by hand, since no text has changed yet: it writes the first count and sets the
  // veil.
  _update_save_card();
}

// The counter counts characters, not bytes: "家族" is 2, though it takes 6 bytes. It counts the text
// as typed, while the veil goes by the trimmed text, so a name of two spaces counts 2 and still
// cannot be saved.
void PreBattleTeamScreen::_update_save_card() {
  const std::string& text = preset_field_->text();
  preset_counter_->set_text(std::to_string(utf8::length(text)) + "/" + std::to_string(TeamSelection::PRESET_NAME_MAX));
  save_veil_->set_visible(TeamSelection::trimmed(text).empty());
}

void PreBattleTeamScreen::_open_load_preset() { _build_load_preset(); }

void PreBattleTeamScreen::_build_load_preset() {
  const Json& presets = model_.presets();
  const int n = static_cast<int>(presets.size());
  const double w = 920;
  // Three presets give 168 + 240 + 40 = 448. With none the card keeps the height of one row, 288,
  // and shows just the caption.
  Control& card = _overlay_card({w, _even(168 + std::max(n, 1) * 80 + 40)}, "载入预设");
  add_label(card, "预设队伍 " + std::to_string(n) + "/" + std::to_string(TeamSelection::PRESET_CAP), {48, 112, w - 96, 36},
            {26, MUTED}, display_font_)
      ->set_name("preset_caption");
  const double row_w = w - 96;
  for (int i = 0; i < n; ++i) {
    const Json& preset = presets[static_cast<size_t>(i)];
    Control* row = add_area(card, {48, 156.0 + i * 80, row_w, 72}, "preset_row");
    row->set_mouse_filter(MouseFilter::Pass);
    const std::string name = save_record::preset_name(preset);
    add_label(*row, name.empty() ? "未名" : name, {0, 0, row_w - 300, 72}, {30, INK_DEEP}, display_font_);
    const int count = static_cast<int>(save_record::preset_slots(preset).size());
    add_label(*row, std::to_string(count) + "人", {row_w - 332, 0, 72, 72}, {26, MUTED}, display_font_);
    // Both handlers hold the preset's index, so the card has to be built again once the list of
    // presets changes.
    _add_text_button(*row, {row_w - 212, 12, 120, 48}, "载入", [this, i] { _apply_preset(i); })->set_name("preset_load");
    _add_text_button(*row, {row_w - 80, 12, 80, 48}, "删除", [this, i] { _delete_preset(i); }, 28, TextButtonLook::RedText)
        ->set_name("preset_delete");
  }
}

// ---- call to action ----

void PreBattleTeamScreen::_add_confirm_button() {
  // The kh:: is needed: inside this class the plain name finds the member function itself, which
  // takes no arguments and hides the free function of the same name.
  cta_ = kh::_add_confirm_button(*canvas_, _confirm_rect(CONFIRM_SIZE_LARGE, ConfirmPlacement::ByBottomGap), "出战",
                                 [this] { _on_cta(); });
  cta_->set_name("cta_button");
  cta_->set_focusable(true);
}

}  // namespace kh
