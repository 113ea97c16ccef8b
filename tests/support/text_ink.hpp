#pragma once
// Looks over what a screen shows for text that a player could not read: the ink of two texts
// running into each other (or coming within kInkGap pixels of it), or a text whose ink leaves
// the frame or card that holds it.
//
// Texts are the visible labels of the tree with some opacity. Their ink is the glyphs as the
// label rasterises them at the window's scale (outline included; the faint edge of each glyph
// left out), placed where the label draws them and cut by every clipping ancestor (a scrolled
// list), so what is hidden does not count. When a dimming scrim is shown, only the texts drawn
// above the topmost one count: the rest lie under the pop-up. A scrim is a control named
// "DimScrim" or holding a layer named "Dim", as the kit's scrim does.
//
// The holder of a text is its nearest ancestor that frames what it holds: a paper-framed card
// (the text stays inside the rail's inner line), a control carrying a line frame, or a panel
// drawing its own outer line. A text without one stays inside the window.
#include <string>
#include <vector>

#include "engine/control.hpp"

namespace kh::testing {

class Harness;

struct TextFault {
  std::string description;  // which texts, where, and what is wrong, in words for a report
};

// Two texts keep their ink more than kInkGap pixels apart, or they read as one ("力+0.9技");
// a few pixels are forgiven, where the rims of two glyphs happen to meet.
inline constexpr int kInkGap = 2;
inline constexpr int kInkOverlapPixels = 4;

std::vector<TextFault> text_faults(const Control& root);

// A text of the game's own colour on the game's own paper that still reads below the contrast a
// text needs: kept as it is, for the reason given, as long as it reaches `at_least`. It matches
// a text of that fill whose words or node path hold `where`.
struct ContrastExemption {
  Color fill;
  std::string_view where;
  double at_least;
  std::string_view reason;
};

// Contrast, as the web's accessibility guidelines measure it: 4.5:1 for a text, 3:1 for a
// text of kLargeTextSize window pixels and more.
inline constexpr double kMinContrast = 4.5, kMinLargeContrast = 3.0;
inline constexpr int kLargeTextSize = 40;

// Draws the window once with every shown text hidden, and measures each text's fill (at its
// opacity) against that ground around its glyphs; where a text has an outline of another
// colour, against the outline. Nine in ten of the pixels around the glyphs must reach the
// contrast.
std::vector<TextFault> contrast_faults(Harness& harness, const std::vector<ContrastExemption>& exempt = {});

// A picture (a glyph, an icon, an orb) whose own ink lies over or under a shown text's ink,
// unless the picture holds the whole text: then it is the text's ground (a plate, a card).
std::vector<TextFault> picture_faults(const Control& root);

// The faults, one per line, for a failure message.
std::string describe(const std::vector<TextFault>& faults);

}  // namespace kh::testing
