#pragma once
// The texts that the contrast check keeps as they are: the game's own inks on the game's own
// paper that read below 4.5:1, each with the lowest contrast it is kept at and why.
#include <vector>

#include "kit/palettes.hpp"
#include "rules/stat_four_row.hpp"
#include "screens/battle/battle_palette.hpp"
#include "support/text_ink.hpp"

namespace kh::testing {

inline const std::vector<ContrastExemption>& kept_inks() {
  static const std::vector<ContrastExemption> kept = {
      {Color::rgb(StatFourRow::COLORS[3]), "心", 2.5, "心's own colour, 2.6:1 on card paper"},
      {battle_palette::ALLY_BLUE, "", 3.5, "the player's side colour, 3.7:1 on card paper"},
      {card_palette::MUTED, "SkillButton", 1.7, "a battle skill that cannot be used now, MUTED at 55 %"},
      {card_palette::MUTED, "action_skill_picker", 3.1, "a skill the person cannot study yet, dimmed"},
      {Color::rgb(0x7a6e63), "recruited_row", 1.7, "a candidate already recruited, dimmed"},
      {Color::white(), "preset_save", 3.0, "the save button, veiled while the preset has no name"},
      // The selected recruit's deeper fill, d0ae98, under the row's own inks.
      {card_palette::MUTED, "candidate_row", 4.0, "MUTED, 4.1:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[0]), "candidate_row", 3.7, "力's colour, 3.8:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[1]), "candidate_row", 3.2, "技's colour, 3.3:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[2]), "candidate_row", 4.2, "体's colour, 4.2:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[3]), "candidate_row", 1.8, "心's colour, 1.9:1 on the selected recruit's fill"},
  };
  return kept;
}

}  // namespace kh::testing
