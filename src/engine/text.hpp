#pragma once
// Text: laying a string out in lines (wrapping between words and between CJK characters),
// measuring it in design pixels, and rasterising it at a given scale. Each character is drawn
// with the first face of the font's chain that has it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.hpp"
#include "engine/image.hpp"

namespace kh {

enum class TextAlign { Left, Center, Right };

// Rich text: the text from byte `start` of the source on (up to the next span) is drawn in
// `color`, or in the style's colour when it has none. Spans are kept in order of their starts.
struct ColorSpan {
  size_t start = 0;
  std::optional<Rgba> color;
  friend bool operator==(const ColorSpan&, const ColorSpan&) = default;
};

// One styled run of rich text, and the runs joined: the plain text and its colour spans. A run
// without a colour takes the style's.
struct StyledRun {
  std::string text;
  std::optional<Rgba> color;
};
struct RichText {
  std::string text;
  std::vector<ColorSpan> spans;
};
RichText join_runs(const std::vector<StyledRun>& runs);

struct TextStyle {
  Font font;
  int size = 16;                     // pixel size at scale 1 (design pixels)
  Rgba color{255, 255, 255, 255};
  int outline = 0;                   // outline thickness in design pixels, 0 for none
  Rgba outline_color{0, 0, 0, 255};
  TextAlign align = TextAlign::Left;  // of the lines within the text's block
  double line_spacing = 0;           // extra space between lines
  double wrap_width = 0;             // lines break to fit this width; 0 or less: no wrapping
  std::vector<ColorSpan> spans;      // colour runs over the text; none: all in `color`
  // At most this many lines (0: any number). Text cut short ends its last line with "…",
  // taking off characters until the line with the ellipsis fits the wrap width.
  int max_lines = 0;
  // Everything above, for cache keys.
  std::string key() const;
};

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<double> line_widths;
  std::vector<size_t> line_starts;  // byte offset of each line in the source text
  double line_height = 0;  // of one line
  double width = 0;        // of the widest line
  double height = 0;       // of all lines with the spacing between them; 0 for no text
};

// Breaks and measures; an explicit "\n" always ends a line.
TextLayout layout_text(const TextStyle& style, std::string_view text);

// The first line of `text` as it fits `width` at the style's font and size: whole when it fits,
// else cut at the last character that leaves room for "…", which then ends it. Measured a
// character at a time and only as far as the width reaches, so a text of any length costs
// what fits of it.
std::string cut_to_width(const TextStyle& style, std::string_view text, double width);

// The layout drawn at `scale` (output pixels per design pixel): lines aligned within the
// layout's width, the outline inside a margin of `padding` design pixels on every side.
struct TextRaster {
  Image image;
  double scale = 1;
  double padding = 0;
};
TextRaster rasterise_text(const TextStyle& style, const TextLayout& layout, double scale);

}  // namespace kh
