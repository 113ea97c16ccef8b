#include "engine/text.hpp"

#include <algorithm>
#include <cmath>

#include "core/utf8.hpp"
#include "engine/font_library.hpp"

namespace kh {

namespace {

// ---- Faces: which face draws which character ----

std::vector<FontFace> face_chain(const Font& font) {
  std::vector<FontFace> chain = font.faces();
  for (const FontFace& face : system_fonts::fallback_faces()) {
    if (std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
  }
  return chain;
}

bool is_blank(char32_t c) { return c == U' ' || c == U'\t' || c < 0x20; }

// The first face of the chain that has the character, else any installed face that has it,
// else the chain's first face (which then shows its missing-glyph box).
const FontFace* face_for(char32_t c, const std::vector<FontFace>& chain,
                         std::vector<FontFace>& extra) {
  for (const FontFace& face : chain) {
    if (font_library::has_glyph(face, c)) return &face;
  }
  for (const FontFace& face : extra) {
    if (font_library::has_glyph(face, c)) return &face;
  }
  if (auto found = system_fonts::find_for_char(c)) {
    extra.push_back(*found);
    return &extra.back();
  }
  return chain.empty() ? nullptr : &chain.front();
}

struct Run {
  FontFace face;
  std::string text;
};

// Cuts text into runs of one face each. Blanks stay with the run before them.
class RunSplitter {
 public:
  explicit RunSplitter(const Font& font) : chain_(face_chain(font)) {}

  std::vector<Run> split(std::string_view text) {
    std::vector<Run> runs;
    for (char32_t c : utf8::View(text)) {
      const FontFace* face = nullptr;
      if (is_blank(c) && !runs.empty()) {
        face = &runs.back().face;
      } else {
        face = face_for(c, chain_, extra_);
      }
      if (!face) return {};
      if (runs.empty() || runs.back().face != *face) runs.push_back({*face, {}});
      utf8::append(runs.back().text, c);
    }
    return runs;
  }

  const std::vector<FontFace>& chain() const { return chain_; }

 private:
  std::vector<FontFace> chain_;
  std::vector<FontFace> extra_;  // faces found for characters the chain lacks
};

double runs_width(const std::vector<Run>& runs, int size) {
  double width = 0;
  for (const Run& run : runs) {
    int w = 0, h = 0;
    if (TTF_Font* font = font_library::open(run.face, size); font && !run.text.empty()) {
      TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
    }
    width += w;
  }
  return width;
}

// ---- Line breaking ----

bool is_cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that may not start a line, and punctuation that may not end one.
bool no_break_before(char32_t c) {
  static constexpr std::u32string_view closing =
      U"，。、；：！？）》」』】〕〉〗”’…—·％,.;:!?)]}%";
  return closing.find(c) != std::u32string_view::npos;
}
bool no_break_after(char32_t c) {
  static constexpr std::u32string_view opening = U"（《「『【〔〈〖“‘([{";
  return opening.find(c) != std::u32string_view::npos;
}

bool is_space(char32_t c) { return c == U' ' || c == U'\t'; }

// A file path may break after each of its separators, so it wraps between its parts.
bool is_path_separator(char32_t c) { return c == U'/' || c == U'\\'; }

// A paragraph cut at its break opportunities: words, single CJK characters (with the
// punctuation that clings to them), the parts of a path and runs of spaces.
struct Piece {
  std::string text;
  bool space = false;
};

std::vector<Piece> pieces_of(std::string_view paragraph) {
  std::vector<Piece> pieces;
  char32_t previous = 0;
  for (char32_t c : utf8::View(paragraph)) {
    const bool space = is_space(c);
    bool start_new = pieces.empty() || pieces.back().space != space;
    if (!start_new && !space) {
      start_new = (is_cjk(previous) || is_cjk(c)) && !no_break_before(c) && !no_break_after(previous);
      start_new = start_new || (is_path_separator(previous) && !is_path_separator(c));
    }
    if (start_new) pieces.push_back({{}, space});
    utf8::append(pieces.back().text, c);
    previous = c;
  }
  return pieces;
}

class LineBreaker {
 public:
  LineBreaker(RunSplitter& splitter, int size, double wrap_width)
      : splitter_(splitter), size_(size), wrap_(wrap_width) {}

  void paragraph(std::string_view text, std::vector<std::string>& out) {
    line_.clear();
    width_ = 0;
    std::string pending;  // spaces between the line so far and the next piece
    double pending_width = 0;
    for (const Piece& piece : pieces_of(text)) {
      const double w = measure(piece.text);
      if (piece.space) {
        if (line_.empty() && out_count_ == 0) {  // leading spaces of a paragraph stay
          line_ += piece.text;
          width_ += w;
        } else if (!line_.empty()) {
          pending += piece.text;
          pending_width += w;
        }
        continue;
      }
      if (!line_.empty() && width_ + pending_width + w > wrap_ + 1e-6) {
        finish(out, pending);
      } else {
        gap_at_ = line_.size();
        line_ += pending;
        width_ += pending_width;
      }
      pending.clear();
      pending_width = 0;
      if (line_.empty() && w > wrap_) {
        place_by_characters(piece.text, out);
      } else {
        if (line_.empty()) gap_at_ = 0;
        piece_at_ = line_.size();
        line_ += piece.text;
        width_ += w;
      }
    }
    keep_last_character_company(out);
    out.push_back(line_);
    out_count_ = 0;
  }

 private:
  double measure(std::string_view text) { return runs_width(splitter_.split(text), size_); }

  // Ends the line; `dropped` are the spaces between it and the next, which no line shows.
  void finish(std::vector<std::string>& out, const std::string& dropped = {}) {
    out.push_back(line_);
    ++out_count_;
    above_piece_at_ = piece_at_;
    above_gap_at_ = gap_at_;
    break_gap_ = dropped;
    line_.clear();
    width_ = 0;
  }

  // A word wider than the whole line is broken wherever it must be.
  void place_by_characters(std::string_view word, std::vector<std::string>& out) {
    for (const std::string& ch : utf8::chars(word)) {
      const double w = measure(ch);
      if (!line_.empty() && width_ + w > wrap_ + 1e-6) finish(out);
      gap_at_ = piece_at_ = line_.size();
      line_ += ch;
      width_ += w;
    }
  }

  // A paragraph's last line never holds one character alone: the last piece of the line above
  // comes down to keep it company, when the two fit together and something stays above.
  void keep_last_character_company(std::vector<std::string>& out) {
    if (out_count_ == 0 || above_piece_at_ == 0 || utf8::chars(line_).size() != 1) return;
    std::string& above = out.back();
    std::string last = above.substr(above_piece_at_) + break_gap_ + line_;
    if (measure(last) > wrap_ + 1e-6) return;
    above.resize(above_gap_at_);
    line_ = std::move(last);
  }

  RunSplitter& splitter_;
  int size_;
  double wrap_;
  std::string line_;
  double width_ = 0;
  int out_count_ = 0;  // lines already given for this paragraph
  // Where the line's last piece starts, and the spaces before it; the same of the line above.
  size_t piece_at_ = 0, gap_at_ = 0, above_piece_at_ = 0, above_gap_at_ = 0;
  std::string break_gap_;  // the spaces dropped between the line above and this one
};

std::vector<std::string> split_paragraphs(std::string_view text) {
  std::vector<std::string> paragraphs(1);
  for (char c : text) {
    if (c == '\n') {
      paragraphs.emplace_back();
    } else if (c != '\r') {
      paragraphs.back() += c;
    }
  }
  return paragraphs;
}

// Tallest line and highest ascent among the faces the text uses, at one pixel size.
struct LineMetrics {
  int skip = 0;
  int ascent = 0;
};

LineMetrics metrics_of(const std::vector<FontFace>& faces, int size) {
  LineMetrics m;
  for (const FontFace& face : faces) {
    if (TTF_Font* font = font_library::open(face, size)) {
      m.skip = std::max(m.skip, TTF_FontLineSkip(font));
      m.ascent = std::max(m.ascent, TTF_FontAscent(font));
    }
  }
  if (m.skip == 0) m.skip = size;
  return m;
}

std::vector<FontFace> faces_used(RunSplitter& splitter, const std::vector<std::string>& lines) {
  std::vector<FontFace> used;
  if (!splitter.chain().empty()) used.push_back(splitter.chain().front());
  for (const std::string& line : lines) {
    for (const Run& run : splitter.split(line)) {
      if (std::find(used.begin(), used.end(), run.face) == used.end()) used.push_back(run.face);
    }
  }
  return used;
}

// ---- Drawing ----

std::optional<Image> render_run(const Run& run, int size, int outline, Rgba color) {
  TTF_Font* font = font_library::open(run.face, size, outline);
  if (!font || run.text.empty()) return std::nullopt;
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
  if (!surface) return std::nullopt;
  std::optional<Image> image = Image::from_surface(surface);
  SDL_FreeSurface(surface);
  return image;
}

double align_offset(TextAlign align, double room) {
  switch (align) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return room / 2;
    case TextAlign::Right: return room;
  }
  return 0;
}

// Where each line starts in the source: the breaker keeps every line a contiguous piece of its
// paragraph and drops only blanks and line ends between lines.
std::vector<size_t> line_starts_in(std::string_view text, const std::vector<std::string>& lines) {
  std::vector<size_t> starts;
  size_t cursor = 0;
  for (const std::string& line : lines) {
    const size_t at = text.find(line, cursor);
    cursor = at == std::string_view::npos ? cursor : at;
    starts.push_back(cursor);
    cursor += line.size();
  }
  return starts;
}

// A line cut where its colour changes: (text, colour) pieces covering it in order.
std::vector<std::pair<std::string, Rgba>> coloured_pieces(const TextStyle& style, const std::string& line,
                                                          size_t start) {
  std::vector<std::pair<std::string, Rgba>> pieces;
  const auto colour_at = [&style](size_t offset) {
    std::optional<Rgba> color;
    for (const ColorSpan& span : style.spans)
      if (span.start <= offset) color = span.color;
    return color.value_or(style.color);
  };
  // Cut points: every span start inside the line.
  std::vector<size_t> cuts{0};
  for (const ColorSpan& span : style.spans)
    if (span.start > start && span.start < start + line.size()) cuts.push_back(span.start - start);
  cuts.push_back(line.size());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i + 1] <= cuts[i]) continue;
    pieces.push_back({line.substr(cuts[i], cuts[i + 1] - cuts[i]), colour_at(start + cuts[i])});
  }
  return pieces;
}

}  // namespace

RichText join_runs(const std::vector<StyledRun>& runs) {
  RichText out;
  std::optional<Rgba> current;  // the style's colour to begin with
  for (const StyledRun& run : runs) {
    if (run.text.empty()) continue;
    if (run.color != current) out.spans.push_back({out.text.size(), run.color});
    current = run.color;
    out.text += run.text;
  }
  return out;
}

std::string TextStyle::key() const {
  auto rgba = [](Rgba c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
  };
  std::string out = font.key() + "/" + std::to_string(size) + "/" + rgba(color) + "/" +
                    std::to_string(outline) + "/" + rgba(outline_color) + "/" +
                    std::to_string(static_cast<int>(align)) + "/" + std::to_string(line_spacing) + "/" +
                    std::to_string(wrap_width) + "/" + std::to_string(max_lines);
  for (const ColorSpan& span : spans)
    out += "/" + std::to_string(span.start) + ":" + (span.color ? rgba(*span.color) : "-");
  return out;
}

TextLayout layout_text(const TextStyle& style, std::string_view text) {
  TextLayout layout;
  if (text.empty()) return layout;
  RunSplitter splitter(style.font);
  const int size = std::max(1, style.size);
  if (style.wrap_width > 0) {
    LineBreaker breaker(splitter, size, style.wrap_width);
    for (const std::string& paragraph : split_paragraphs(text)) breaker.paragraph(paragraph, layout.lines);
  } else {
    layout.lines = split_paragraphs(text);
  }
  if (style.max_lines > 0 && layout.lines.size() > static_cast<size_t>(style.max_lines)) {
    layout.lines.resize(static_cast<size_t>(style.max_lines));
    std::vector<std::string> kept = utf8::chars(layout.lines.back());
    auto with_ellipsis = [&] {
      std::string line;
      for (const std::string& ch : kept) line += ch;
      return line + "…";
    };
    while (!kept.empty() && style.wrap_width > 0 &&
           runs_width(splitter.split(with_ellipsis()), size) > style.wrap_width + 1e-6)
      kept.pop_back();
    layout.lines.back() = with_ellipsis();
  }
  layout.line_starts = line_starts_in(text, layout.lines);
  for (const std::string& line : layout.lines) {
    layout.line_widths.push_back(runs_width(splitter.split(line), size));
    layout.width = std::max(layout.width, layout.line_widths.back());
  }
  layout.line_height = metrics_of(faces_used(splitter, layout.lines), size).skip;
  const double n = static_cast<double>(layout.lines.size());
  layout.height = n * layout.line_height + (n - 1) * style.line_spacing;
  return layout;
}

std::string cut_to_width(const TextStyle& style, std::string_view text, double width) {
  // No box shows more characters than this, however narrow they are (characters that take no
  // room would otherwise be measured to the end).
  constexpr size_t kMostShown = 512;
  RunSplitter splitter(style.font);
  const int size = std::max(1, style.size);
  const auto measure = [&](std::string_view piece) { return runs_width(splitter.split(piece), size); };
  std::vector<size_t> ends;     // the byte after each character that fits
  std::vector<double> widths;   // the room taken up to there
  double used = 0;
  for (size_t pos = 0; pos < text.size() && text[pos] != '\n' && ends.size() < kMostShown;) {
    const size_t start = pos;
    utf8::decode(text, pos);
    used += measure(text.substr(start, pos - start));
    if (used > width + 1e-6) break;
    ends.push_back(pos);
    widths.push_back(used);
  }
  const size_t taken = ends.empty() ? 0 : ends.back();
  if (taken == text.size()) return std::string(text);
  const double ellipsis = measure("…");
  while (!widths.empty() && widths.back() + ellipsis > width + 1e-6) {
    widths.pop_back();
    ends.pop_back();
  }
  return std::string(text.substr(0, ends.empty() ? 0 : ends.back())) + "…";
}

TextRaster rasterise_text(const TextStyle& style, const TextLayout& layout, double scale) {
  TextRaster out;
  out.scale = scale;
  if (layout.lines.empty() || scale <= 0) return out;
  RunSplitter splitter(style.font);
  const int size = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  const int outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * scale))) : 0;
  out.padding = outline / scale;
  const LineMetrics metrics = metrics_of(faces_used(splitter, layout.lines), size);
  const double step = (layout.line_height + style.line_spacing) * scale;

  // Each line drawn on its own, then the lines placed into one picture.
  struct DrawnLine {
    Image image;
    double top = 0;
  };
  std::vector<DrawnLine> drawn;
  int widest = static_cast<int>(std::ceil(layout.width * scale));
  int bottom = static_cast<int>(std::ceil(layout.height * scale));
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    struct Glyphs {
      Run run;
      Image image;
      int shift;  // from the line's top to this face's top, so baselines meet
    };
    std::vector<Glyphs> pieces;
    int line_width = 0;
    const size_t start = i < layout.line_starts.size() ? layout.line_starts[i] : 0;
    for (const auto& [text, color] : coloured_pieces(style, layout.lines[i], start)) {
      for (Run& run : splitter.split(text)) {
        std::optional<Image> glyphs = render_run(run, size, 0, color);
        if (!glyphs) continue;
        line_width += glyphs->width();
        const int shift = metrics.ascent - TTF_FontAscent(font_library::open(run.face, size));
        pieces.push_back({std::move(run), std::move(*glyphs), shift});
      }
    }
    Image line(line_width + 2 * outline, metrics.skip + 2 * outline);
    // The outline ring first, the glyphs over it.
    for (const bool ring : {true, false}) {
      if (ring && outline == 0) continue;
      int x = 0;
      for (const Glyphs& piece : pieces) {
        if (!ring) {
          line.draw_over(piece.image, x + outline, piece.shift + outline);
        } else if (auto drawn_ring = render_run(piece.run, size, outline, style.outline_color)) {
          line.draw_over(*drawn_ring, x, piece.shift);
        }
        x += piece.image.width();
      }
    }
    widest = std::max(widest, line_width);
    bottom = std::max(bottom, static_cast<int>(std::lround(i * step)) + metrics.skip);
    drawn.push_back({std::move(line), i * step});
  }
  out.image = Image(widest + 2 * outline, bottom + 2 * outline);
  for (DrawnLine& line : drawn) {
    const int content = line.image.width() - 2 * outline;
    const int x = static_cast<int>(std::lround(align_offset(style.align, widest - content)));
    out.image.draw_over(line.image, x, static_cast<int>(std::lround(line.top)));
  }
  return out;
}

}  // namespace kh
