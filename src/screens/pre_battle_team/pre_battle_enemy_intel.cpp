#include "screens/pre_battle_team/pre_battle_enemy_intel.hpp"

#include <algorithm>

#include "engine/scroll_container.hpp"
#include "kit/buttons.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/renew_content.hpp"
#include "kit/touch_scroll.hpp"
#include "kit/tune_files.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/rival_row.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr double kListTop = 24 + PreBattleEnemyIntel::TITLE_H + 8;
constexpr double kListBottom = 56;
// The age further from the name, which leaves the age its room, the stat glyphs moved into
// their columns, two skills of 120 in a block of 248 kept at the right.
constexpr RivalRowLook kRow{.name_gap = 16,
                            .age_room = 208,
                            .stats = {.tag_w = 72, .tag_size = 22, .glyph_size = 24,
                                      .value_size = 28, .glyph_nudge = 20},
                            .skills_room = 256, .skill_w = 120, .skills_margin = 8, .divider_lift = 2};

// The hint's 36-high line stands 48 above the card's bottom edge, or higher where the frame's
// rail reaches further in (to the panels' content gap), so that its text stays on the paper;
// the list ends at its top at the latest.
double hint_from_bottom() { return std::max(48.0, _content_gap() + 4 + 36); }
double list_from_bottom() { return std::max(kListBottom, hint_from_bottom()); }

}  // namespace

PreBattleEnemyIntel::PreBattleEnemyIntel() : Control("pre_battle_enemy_intel") {}

void PreBattleEnemyIntel::on_enter_tree() {
  set_fill_parent(true);
  set_z_index(LAYER);
  set_mouse_filter(MouseFilter::Ignore);
  hide();
}

void PreBattleEnemyIntel::open(const Json& enemy, const Font& font) {
  enemy_ = enemy.is_object() ? enemy : Json::object();
  display_font_ = font;
  set_z_index(LAYER);
  _raise_layer(*this);
  _rebuild();
}

void PreBattleEnemyIntel::close() {
  if (skill_popup_ != nullptr) skill_popup_->close();
  _lower_layer(*this);
  closed.emit();
}

bool PreBattleEnemyIntel::handle_escape() {
  return skill_popup_ != nullptr ? _escape_inner_first(*this, *skill_popup_) : Layer::handle_escape();
}

void PreBattleEnemyIntel::_rebuild() {
  renew_content(*this, content_);
  content_->add_child(DimScrim::button([this] { close(); }));
  auto* card = content_->add<Control>();
  card->set_name("intel_card");
  card->set_rect(CARD_RECT);
  card->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*card);
  _add_close(*card, _close_corner(CARD_RECT.w), [this] { close(); })->set_name("intel_close");
  add_label(*card, "敌方情报", {0, 24, CARD_RECT.w, TITLE_H}, {40, INK_DEEP, TextAlign::Center, 2}, display_font_);

  const double margin = _card_margin();
  const double width = CARD_RECT.w - 2 * margin;
  list_ = card->add<ScrollContainer>();
  list_->set_name("intel_list");
  list_->set_rect(_even_rect({margin, kListTop, width, CARD_RECT.h - kListTop - list_from_bottom()}));
  TouchScroll::setup(list_);
  std::vector<const Json*> members;
  const Json& list = save_record::members(enemy_);
  for (const Json& entry : list)
    if (entry.is_object()) members.push_back(&entry);
  // The last entry of the list carries no divider, whatever entries were skipped.
  const bool last_is_record = !list.empty() && list.back().is_object();
  double y = 0;
  for (size_t i = 0; i < members.size(); ++i, y += RIVAL_ROW_H)
    _make_row(*members[i], y, width, !(i + 1 == members.size() && last_is_record));
  list_->content().set_size({width, y});
  TouchScroll::pass_through_content(&list_->content());

  add_label(*card, "点击技能图标查看详情", {margin, CARD_RECT.h - hint_from_bottom(), width, 36}, {24, MUTED, TextAlign::Center},
            display_font_);
  skill_popup_ = content_->add<SkillDetailPopup>();
}

void PreBattleEnemyIntel::_make_row(const Json& member, double y, double width, bool with_divider) {
  add_rival_row(list_->content(), {0, y, width, RIVAL_ROW_H},
                {member, save_record::own_surname(member).value_or("") + save_record::given_name(member),
                 save_record::age(member), save_record::stats(member), save_record::skills(member)},
                with_divider, kRow, display_font_, [this](const Json& skill) { skill_popup_->open(skill, display_font_); });
}

}  // namespace kh
