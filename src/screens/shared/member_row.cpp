/*
 * Builds the row that member lists share and the middle block that goes into it.
 * add_member_list_row makes the row with its tap area and optional divider and returns it, so that
 * the caller can put add_member_middle's block and its own controls on top. The block is placed
 * from its top down, with the skill slots sized last in the name line because they depend on the
 * measured age.
 */
#include "screens/shared/member_row.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/color_rect.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/touch_scroll.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/skill_slot_row.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr double kDividerH = 2;
constexpr double kDividerSide = 20;
constexpr double kNameLineH = 52;
constexpr double kAgeW = 80;
constexpr double kSlotsTop = 4;
constexpr double kSlotMin = 24;
constexpr double kAgeToSlots = 8;
constexpr double kStatRowH = 48;
constexpr double kRuleGap = 8;
}  // namespace

Control* add_member_list_row(Control& content, double y, Vec2 size, std::function<void()> on_tap, bool divider) {
  Control* row = add_area(content, {0, y, size.x, size.y}, "member_row");
  // The tap area stops 2 short of the foot even when no divider is drawn, so both kinds of row
  // respond alike.
  TouchScroll::bind_row(add_area(*row, {0, 0, size.x, size.y - kDividerH}, "row_tap"), std::move(on_tap));
  if (divider) {
    auto* line = row->add<ColorRect>(ROW_DIVIDER);
    line->set_rect(_even_rect({kDividerSide, size.y - kDividerH, size.x - 2 * kDividerSide, kDividerH}));
  }
  return row;
}

Control* add_member_middle(Control& row, const Json& person, const Rect& rect, std::string_view clan_surname,
                           const Font& font, const MemberMiddleLook& look) {
  Control* middle = add_area(row, rect, "row_middle");
  const double w = middle->size().x;
  // The name's box ends where the age begins, so a long name is cut there.
  add_label(*middle, _display_name(person, clan_surname), {0, 0, look.age_x, kNameLineH}, {40, INK_DEEP}, font)
      ->set_cut_to_width(true);
  const Label* age = add_label(*middle, std::to_string(save_record::age(person)) + "岁",
                               {look.age_x, 0, kAgeW, kNameLineH}, {24, MUTED}, font);
  const double slots_end = w - look.slots_end_gap;
  // Uses the measured age text, not its 80-wide box.
  const double room = slots_end - (look.age_x + std::ceil(age->content_width()) + kAgeToSlots);
  // Solves the row's width for one slot, then limits it; look.slot_side must be at least 24 for
  // the clamp.
  const double side = std::clamp(_even((room - (SKILL_COUNT - 1) * SKILL_SLOT_GAP) / SKILL_COUNT), kSlotMin,
                                 look.slot_side);
  // Smaller slots stay centred on the full-size ones: a side of 30 under 46 starts at 4 + 8 = 12.
  _add_skill_slots(*middle, person, slots_end - skill_slots_width(side),
                   _even(kSlotsTop + (look.slot_side - side) / 2), side);

  double y = kNameLineH;
  // Each pass adds 2 + 8 + 48 = 58, so the block ends at 52 + 116 = 168, which MEMBER_MIDDLE_H
  // must match.
  for (const bool growth : {false, true}) {
    _add_mid_rule(*middle, {0, y}, w);
    y += 2 + kRuleGap;
    add_stat_row(*middle, {0, y, w, kStatRowH}, growth ? ClanPeople::effective_growth(person) : save_record::stats(person),
                 growth, font, look.stat_look);
    y += kStatRowH;
  }
  return middle;
}

}  // namespace kh
