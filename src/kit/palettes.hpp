#pragma once
// The game's two palettes and the stat colours. The same names stand for different colours in
// the two palettes: a screen uses the one its look calls for and never mixes them under one
// name (`using namespace card_palette;` or `paper_palette::INK`).
#include <array>
#include <optional>
#include <string_view>

#include "engine/color.hpp"

namespace kh {

// Cards, lists, pop-ups and the title screen's cards.
namespace card_palette {
inline constexpr Color CARD_PAPER = Color::rgb(0xe0d1b9);
inline constexpr Color INK_DEEP = Color::rgb(0x1c1714);
inline constexpr Color INK = Color::rgb(0x2c241c);
inline constexpr Color MUTED = Color::rgb(0x594b3c);
inline constexpr Color SELECT_RED = Color::rgb(0x9e3428);
inline constexpr Color LINE_BTN = Color::rgb(0x92816b);
inline constexpr Color LINE_STROKE = Color::rgb(0xcbb89a);
inline constexpr Color ROW_DIVIDER = Color::rgb(0x8a7b6b, 0.46f);
}  // namespace card_palette

// The founding and home screens (the title screen takes PAPER, MUTED and RED from it).
namespace paper_palette {
inline constexpr Color PAPER = Color::rgb(0xf3eddf);
inline constexpr Color INK = Color::rgb(0x2a2520);
inline constexpr Color INK_DEEP = Color::rgb(0x161310);
inline constexpr Color MUTED = Color::rgb(0x6f665b);
inline constexpr Color RED = Color::rgb(0x934a40);
}  // namespace paper_palette

// Light text on the game's dark pictures, in either palette: the title's and the picture
// buttons' captions, the home's countdown and call to action, the battle's banner and AP bar.
inline constexpr Color LIGHT_TEXT = Color::rgb(0xf5ecdc);

// In stat order 力 技 体 心.
inline constexpr std::array<std::string_view, 4> STAT_GLYPHS = {"力", "技", "体", "心"};
inline constexpr std::array<Color, 4> STAT_COLORS = {Color::rgb(0x833f22), Color::rgb(0x456063),
                                                      Color::rgb(0x415034), Color::rgb(0x987e52)};
// The colour of a stat by its glyph; nothing for any other text.
inline std::optional<Color> stat_color(std::string_view glyph) {
  for (std::size_t i = 0; i < STAT_GLYPHS.size(); ++i)
    if (STAT_GLYPHS[i] == glyph) return STAT_COLORS[i];
  return std::nullopt;
}

}  // namespace kh
