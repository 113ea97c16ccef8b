#pragma once
// The battle's own colours, beside the card palette it draws with (INK, MUTED, SELECT_RED and
// the rest). The enemy's side is SELECT_RED, the player's ALLY_BLUE.
#include "engine/color.hpp"
#include "kit/palettes.hpp"

namespace kh::battle_palette {

inline constexpr Color ALLY_BLUE = Color::rgb(0x3d6a86);      // the player's side; healing
inline constexpr Color GOLD = Color::rgb(0xc47a2c);           // the enemy's buffs; reflected damage
inline constexpr Color RING_GOLD = Color::rgb(0xfae8b8);      // the enemy cast ring
inline constexpr Color STATUS_PILL = Color::rgb(0xd4c2a4);    // the log's status pills
inline constexpr Color MUTED_SOFT = card_palette::MUTED.with_alpha(0.55f);  // a skill that cannot be used
inline constexpr Color FRAME_BORDER = card_palette::LINE_BTN;  // the line buttons' border

}  // namespace kh::battle_palette
