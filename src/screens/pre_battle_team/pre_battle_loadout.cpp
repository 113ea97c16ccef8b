/*
 * Keeps a copy of one member and of the picked skill ids, and draws the card from those two.
 * Opening fills both, raises the layer and rebuilds the whole card; a tap on a row edits the picks
 * and then replaces just the rows and the count. The picks live in one JSON array in the order
 * they were made, and the rows are a throwaway view of it. Confirming hands the host a copy of the
 * picks, closing leaves them unreported, and both lower the layer before they emit anything.
 */
#include "screens/pre_battle_team/pre_battle_loadout.hpp"

#include <algorithm>
#include <cmath>

#include "core/json_read.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "engine/text.hpp"
#include "kit/buttons.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_icon.hpp"
#include "kit/stat_row.hpp"
#include "kit/text_width.hpp"
#include "kit/touch_scroll.hpp"
#include "kit/tune_files.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr std::string_view kCheckPath = "assets/ui/public/recruitment-selected-check-88.png";
// The heights chain down the card: the title ends at 24 + 90 = 114, the portrait runs from 122 to
// 302, and the heading at 314 with its lines of 36 and 32 ends at 382, where the list starts.
// Moving one means moving those below it.
constexpr double kTop = 24;
constexpr double kIdentityTop = 122;
constexpr double kAgeRoom = 208;  // kept beside the name for the age line
constexpr double kHeadingTop = 314;
constexpr double kListTop = 382;
constexpr double kBottom = 122;  // 16 + the button + 28
constexpr double kTextX = 74;    // the icon at 10, 52 wide, then 12
constexpr double kCheck = 40;

}  // namespace

PreBattleLoadout::PreBattleLoadout() : Control("pre_battle_loadout") {}

void PreBattleLoadout::on_enter_tree() {
  set_fill_parent(true);
  set_z_index(LAYER);
  set_mouse_filter(MouseFilter::Ignore);
  hide();
}

// Counts each row at its least height. Three skills give 3 * 128 + 2 * 8 = 400, so a card 382 +
// 400 + 122 = 904 high at y 508; none gives 504; nine would need 1720 and stop at 1600. What does
// not fit, rows grown by long effect texts included, is reached by scrolling.
Rect PreBattleLoadout::_card_rect(int skill_count) {
  const int n = std::max(0, skill_count);
  const double list_h = n == 0 ? 0 : ROW_H * n + ROW_GAP * (n - 1);
  const double h = std::min(1600.0, _even(kListTop + list_h + kBottom));
  return _even_rect({(1080 - CARD_W) / 2, (1920 - h) / 2, CARD_W, h});
}

// Shared by the scroll container and its rows, so that the two widths cannot drift apart.
double PreBattleLoadout::_list_inner_w() const { return CARD_W - 2 * _card_margin(); }

void PreBattleLoadout::open(const Json& person, const Json& selected_ids, const Font& font) {
  display_font_ = font;
  person_ = person.is_object() ? person : Json::object();
  // Ids are compared as text. The picks must be complete before the rebuild below, which paints
  // the marks and the count from them.
  picked_ = Json::array();
  if (selected_ids.is_array()) {
    for (const Json& raw : selected_ids) {
      const std::string id = to_text(raw);
      if (id.empty() || std::find(picked_.begin(), picked_.end(), Json(id)) != picked_.end()) continue;
      picked_.push_back(id);
    }
  }
  while (picked_.size() > static_cast<size_t>(MAX_PICK)) picked_.erase(picked_.end() - 1);
  _raise_layer(*this);
  _rebuild();
}

void PreBattleLoadout::close() {
  _lower_layer(*this);
  cancelled.emit();
  closed.emit();
}

// The scrim goes in first and so lies under the card, whose Stop filter keeps presses on the paper
// from closing the pop-up. list_ and pick_count_ point into the renewed content, so they are set
// anew here before _refresh_list, the last step, uses them.
void PreBattleLoadout::_rebuild() {
  renew_content(*this, content_);
  content_->add_child(DimScrim::button([this] { close(); }));
  const Json& skills = save_record::skills(person_);
  const Rect rect = _card_rect(static_cast<int>(skills.size()));
  auto* card = content_->add<Control>();
  card->set_name("loadout_card");
  card->set_rect(rect);
  card->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*card);
  _add_close(*card, _close_corner(CARD_W), [this] { close(); });
  add_label(*card, "出战设置", {0, kTop, CARD_W, TITLE_H}, {40, INK_DEEP, TextAlign::Center, 2}, display_font_);
  _add_identity(*card);

  const double margin = _card_margin();
  add_label(*card, "选择携带技能", {margin, kHeadingTop, 400, 36}, {32, INK_DEEP, TextAlign::Left, 2}, display_font_);
  pick_count_ = add_label(*card, "", {CARD_W - margin - 160, kHeadingTop, 160, 36}, {28, MUTED, TextAlign::Right}, display_font_);
  add_label(*card, "最多携带 2 个技能", {margin, kHeadingTop + 36, 400, 32}, {24, MUTED, TextAlign::Left}, display_font_);

  // Measured from the bottom edge, so the list gets rect.h - 504: on the 904-high card of three
  // skills that is 400, just the height of three plain rows.
  const double button_top = rect.h - 28 - CONFIRM_SIZE.y;
  list_ = card->add<ScrollContainer>();
  list_->set_name("loadout_list");
  list_->set_rect(_even_rect({margin, kListTop, _list_inner_w(), button_top - 16 - kListTop}));
  TouchScroll::setup(list_);

  Button* confirm = _add_red_confirm_button(
      *card, {(CARD_W - CONFIRM_SIZE.x) / 2, button_top, CONFIRM_SIZE.x, CONFIRM_SIZE.y}, "确认", [this] { _on_confirm(); });
  confirm->set_name("loadout_confirm");
  _refresh_list();
}

void PreBattleLoadout::_add_identity(Control& card) {
  const double margin = _card_margin();
  add_person_portrait(card, {margin, kIdentityTop}, PORTRAIT_SIZE, person_);
  const double x = margin + PORTRAIT_SIZE + 16;
  const double top = kIdentityTop + (PORTRAIT_SIZE - 100) / 2;
  const TextLook name_look{40, INK_DEEP, TextAlign::Left, 2};
  // The name takes its own width, up to what leaves the age its room.
  Label* name = add_label(card, _display_name(person_, ""), {x, top, CARD_W - 40 - x - kAgeRoom, 44}, name_look, display_font_);
  name->set_cut_to_width(true);
  // Measured after the label has its limited width and the cut is on; the label then shrinks to
  // its text, so that the age follows 8 after the name instead of standing at a fixed column.
  const double name_w = _even(name->content_width() + 8);
  name->set_size({name_w, 44});
  const int age = static_cast<int>(save_record::age(person_));
  add_label(card, std::to_string(age) + "岁 · " + _age_stage(age), {x + name_w + 8, top, CARD_W - 40 - (x + name_w + 8), 44},
            {28, MUTED, TextAlign::Left}, display_font_);
  add_stat_row(card, {x, top + 44 + 8, CARD_W - 40 - x, 48}, save_record::stats(person_), false, display_font_,
               {.tag_w = 72, .tag_size = 24, .glyph_size = 28, .value_size = 32, .glyph_nudge = 20});
}

// Replaces the rows and keeps the card and the scroll container. Runs after the rebuild and after
// each change of the picks.
void PreBattleLoadout::_refresh_list() {
  if (list_ == nullptr) return;
  pick_count_->set_text(std::to_string(picked_.size()) + "/" + std::to_string(MAX_PICK));
  discard_children(list_->content());
  const Json& skills = save_record::skills(person_);
  double y = 0;
  for (size_t i = 0; i < skills.size(); ++i) y += _make_row(skills[i], y, i + 1 < skills.size()) + ROW_GAP;
  // The last row's gap is taken off again: two plain rows sum to 272 and give 264. With no skills
  // the sum is 0, and the max keeps the height from becoming -8.
  list_->content().set_size({list_->size().x, std::max(0.0, y - ROW_GAP)});
}

double PreBattleLoadout::_make_row(const Json& skill_ref, double y, bool with_divider) {
  const Json skill = SkillCatalog::resolve(skill_ref);
  const std::string id = read_text(skill, "id");
  const bool is_picked = !id.empty() && std::find(picked_.begin(), picked_.end(), Json(id)) != picked_.end();
  const double width = _list_inner_w();
  // The 72 at the right hold the check mark, 40 wide and starting 60 from the edge, picked or not,
  // so a tap never rewraps the text.
  double text_w = _even(width - kTextX - 72);
  if (text_w < 80) text_w = 400;

  // The effect line wraps by words at the text column; the row grows only past 61 pixels of it.
  Label probe(SkillCatalog::effect_line(skill));
  probe.set_font(display_font_);
  probe.set_font_size(22);
  probe.set_wrap(true);
  probe.set_size({text_w, 100});
  // The probe must match the effect label below in font, size, wrap and width, or the row would be
  // sized for other line breaks. A text 90 high gives 98 here and a row of 60 + 98 = 158.
  const double effect_h = _even(std::max(44.0, std::ceil(probe.content_height()) + 8));
  const double row_h = _even(std::max(ROW_H, 60 + effect_h));

  auto* row = list_->content().add<Control>();
  row->set_name("loadout_row");
  row->set_rect(_even_rect({0, y, width, row_h}));
  row->set_mouse_filter(MouseFilter::Ignore);
  auto* tap = row->add<Control>();
  tap->set_name("loadout_row_tap");
  tap->set_rect(_even_rect({0, 0, width, row_h - (with_divider ? 4 : 0)}));
  // The id is captured by value, since the parsed skill ends with this call.
  TouchScroll::bind_row(tap, [this, id] { _toggle(id); });

  auto* frame = tap->add<LineFrame>();
  frame->set_rect(_even_rect({0, 0, width, row_h - (with_divider ? 8 : 0)}));
  paint_selected(*frame, is_picked);
  frame->set_outer_width(2);
  frame->set_inner_width(2);
  frame->set_inner_inset(4);

  const std::string icon = read_text(skill, "icon");
  if (SkillIcon::exists(icon)) {
    auto* picture = row->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(SKILL_ICON)), StretchMode::KeepAspectCentered);
    picture->set_rect(_even_rect({10, (row_h - SKILL_ICON) / 2, SKILL_ICON, SKILL_ICON}));
    picture->set_mouse_filter(MouseFilter::Ignore);
  }
  const std::string name = SkillCatalog::display_name(skill);
  const TextLook name_look{28, INK_DEEP, TextAlign::Left};
  const double name_w = std::min(text_w, _even(text_width(name, display_font_, name_look.size) + 8));
  add_label(*row, name, {kTextX, 8, name_w, 40}, name_look, display_font_);
  add_label(*row, SkillCatalog::kind_ap_text(skill), {kTextX + name_w + 8, 8, std::max(0.0, text_w - name_w - 8), 40},
            {22, MUTED, TextAlign::Left}, display_font_);
  Label* effect = add_label(*row, SkillCatalog::effect_line(skill), {kTextX, 50, text_w, effect_h},
                            {22, INK, TextAlign::Left, 0, VerticalAlign::Top}, display_font_);
  effect->set_wrap(true);
  if (is_picked) {
    Picture* check = _add_texture(*row, kCheckPath, {width - 60, (row_h - kCheck) / 2, kCheck, kCheck});
    check->set_name("loadout_check");
  }
  return row_h;
}

// With a and b picked, a tap on c leaves b, c; a tap on b then leaves c. A skill without an id can
// be tapped but never picked. The reference may lead into the tapped row's own handler, so id is
// not read after the refresh discards the rows.
void PreBattleLoadout::_toggle(const std::string& id) {
  if (id.empty()) return;
  auto found = std::find(picked_.begin(), picked_.end(), Json(id));
  if (found != picked_.end()) {
    picked_.erase(found);
  } else {
    if (picked_.size() >= static_cast<size_t>(MAX_PICK)) picked_.erase(picked_.begin());
    picked_.push_back(id);
  }
  _refresh_list();
}

void PreBattleLoadout::_on_confirm() {
  _lower_layer(*this);
  // A copy, because a listener that opens the pop-up again would reset picked_ while others still
  // read it. An empty choice is confirmed like any other.
  const Json chosen = picked_;
  confirmed.emit(chosen);
  closed.emit();
}

}  // namespace kh
