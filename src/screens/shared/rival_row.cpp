/*
 * Builds one row of a line-up from left to right: portrait, then name and stats as one block, then
 * up to two skill columns measured back from the right edge. The look's measures decide how the
 * middle block and the skills share the width. Taps on a skill column go to the caller's
 * open_skill with the resolved skill record.
 */
#include "screens/shared/rival_row.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/color_rect.hpp"
#include "engine/picture.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/skill_icon.hpp"
#include "kit/touch_scroll.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/shared/name_and_age.hpp"

namespace kh {

using namespace card_palette;

namespace {
constexpr double kPortrait = 152, kBlockGap = 16, kNameH = 36, kStatRowH = 48, kStatsMaxW = 456;
constexpr double kSkillIcon = 72, kSkillH = 112;
}  // namespace

Control* add_rival_row(Control& parent, const Rect& rect, const RivalFighter& fighter, bool with_divider,
                       const RivalRowLook& look, const Font& font, const std::function<void(const Json&)>& open_skill) {
  Control* row = add_area(parent, rect, "rival_row");
  const double width = row->size().x;
  const double h = row->size().y;
  add_person_portrait(*row, {0, (h - kPortrait) / 2}, kPortrait, fighter.portrait);

  const double block_x = kPortrait + kBlockGap;
  // Name, gap and stats are centred as one block: in a row 160 high, 36 + 8 + 48 = 92 leaves 34
  // above.
  const double block_top = _even((h - (kNameH + 8 + kStatRowH)) / 2);
  // A row 1000 wide with skills_room 208 leaves 1000 - 168 - 208 = 624; the stats then stop at
  // 456, while the name may use all but age_room.
  const double room = width - block_x - look.skills_room;
  add_name_and_age(*row, fighter.name, fighter.age, {block_x, block_top, room - look.age_room, kNameH},
                   {.name_size = 32, .age_size = 24, .gap = look.name_gap, .with_stage = true}, font);
  add_stat_row(*row, {block_x, block_top + kNameH + 8, std::min(kStatsMaxW, room), kStatRowH}, fighter.stats, false,
               font, look.stats);

  const size_t shown = std::min<size_t>(2, fighter.skills.size());
  // Counted from the right edge, so a lone skill sits at the far right: with columns of 96 and no
  // margin in a width of 1000, two start at 808 and one at 904.
  const double skills_x = width - look.skills_margin - look.skill_w * static_cast<double>(shown);
  for (size_t k = 0; k < shown; ++k) {
    const Json skill = SkillCatalog::resolve(fighter.skills[k]);
    Control* zone = add_area(*row, {skills_x + look.skill_w * static_cast<double>(k), (h - kSkillH) / 2, look.skill_w, kSkillH},
                             "rival_skill");
    // Without a known icon the column keeps its name, cost text and tap, and only the picture is
    // left out.
    if (const std::string icon = read_text(skill, "icon"); SkillIcon::exists(icon)) {
      auto* picture = zone->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(kSkillIcon)), StretchMode::KeepAspectCentered);
      picture->set_rect({(look.skill_w - kSkillIcon) / 2, 0, kSkillIcon, kSkillIcon});
      picture->set_mouse_filter(MouseFilter::Ignore);
    }
    add_label(*zone, SkillCatalog::display_name(skill), {0, kSkillIcon, look.skill_w, 22}, {20, INK_DEEP, TextAlign::Center},
              font);
    add_label(*zone, SkillCatalog::ap_text(skill), {0, kSkillIcon + 22, look.skill_w, 18}, {18, MUTED, TextAlign::Center},
              font);
    // Both are captured by value because the tap comes after this loop's skill and the caller's
    // open_skill reference may be gone.
    TouchScroll::bind_row(zone, [open_skill, skill] { open_skill(skill); });
  }
  if (with_divider) {
    auto* line = row->add<ColorRect>(ROW_DIVIDER);
    line->set_rect({0, h - 2 - look.divider_lift, width, 2});
    line->set_mouse_filter(MouseFilter::Ignore);
  }
  return row;
}

}  // namespace kh
