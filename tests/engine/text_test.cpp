/*
 * Checks text from line breaking through rasterising to the texture cache. A TextStyle and a
 * string go into layout_text, whose lines, widths and byte offsets then feed rasterise_text;
 * TextCache does both steps and keeps the result under a key. Expected widths rest on Chinese
 * characters being one em wide, so a wrap width of 28 times n holds n characters at size 28. Latin
 * widths depend on the face, so those tests measure a word first and derive the wrap width from
 * it.
 */
#include "engine/text.hpp"

#include <gtest/gtest.h>

#include "engine/font_library.hpp"
#include "engine/text_cache.hpp"

namespace kh {
namespace {

// The Chinese face fontconfig offers; its ideographs are one em wide.
Font chinese_font() {
  // With no such face the Font is empty, so tests that count on Chinese widths assert the face
  // first to fail with a clear reason.
  auto face = system_fonts::find_chinese();
  return face ? Font({*face}, "zh") : Font();
}

// A wrap of 0 means no wrapping: only line breaks in the text then start a new line.
TextStyle style(double wrap, int size = 28) {
  TextStyle s;
  s.font = chinese_font();
  s.size = size;
  s.wrap_width = wrap;
  return s;
}

// Line breaks are not put back, so this equals the source only for text without them; it shows
// that wrapping neither loses nor repeats a character.
std::string joined(const TextLayout& layout) {
  std::string all;
  for (const std::string& line : layout.lines) all += line;
  return all;
}

TEST(TextLayout, ChineseWrapsBetweenCharactersToAMeasuredHeight) {
  ASSERT_TRUE(system_fonts::find_chinese()) << "a Chinese face must be installed";
  const std::string body = "正式创建家族后将覆盖当前存档。";
  const TextLayout one_line = layout_text(style(0), body);
  ASSERT_EQ(one_line.lines.size(), 1u);
  EXPECT_EQ(one_line.width, 15 * 28);

  // Ten characters take 280 of the 300; an eleventh would need 308, so the break falls after the
  // tenth.
  const TextLayout wrapped = layout_text(style(300), body);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.lines[0], "正式创建家族后将覆盖");
  EXPECT_EQ(wrapped.lines[1], "当前存档。");
  EXPECT_EQ(wrapped.line_height, one_line.line_height);
  EXPECT_EQ(wrapped.height, 2 * wrapped.line_height);
  EXPECT_LE(wrapped.width, 300);

  TextStyle spaced = style(300);
  // The spacing goes between lines and not after the last, so two lines gain 6 once.
  spaced.line_spacing = 6;
  EXPECT_EQ(layout_text(spaced, body).height, 2 * wrapped.line_height + 6);
}

TEST(TextLayout, ClosingPunctuationNeverStartsALine) {
  // Ten characters fill 280 exactly; the full stop takes the last one down with it.
  const TextLayout layout = layout_text(style(280), "正式创建家族后将覆盖。");
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[1], "盖。");
  const TextLayout quoted = layout_text(style(28 * 4), "一二三「四」五");
  EXPECT_EQ(joined(quoted), "一二三「四」五");
  // These characters take three bytes each in UTF-8, so the last three bytes are the last
  // character. An opening bracket must not be left at the end of a line.
  for (const std::string& line : quoted.lines) EXPECT_NE(line.substr(line.size() - 3), "「") << line;
}

TEST(TextLayout, AParagraphsLastLineNeverHoldsOneCharacterAlone) {
  // Five characters fill 140: the sixth would stand alone, so the fifth comes down with it.
  const TextLayout layout = layout_text(style(140), "持续，2回合");
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"持续，2", "回合"}));
  // Starts are byte offsets, not character counts: three characters of 3 bytes and one digit put
  // the second line at 10.
  EXPECT_EQ(layout.line_starts, (std::vector<size_t>{0, std::string("持续，2").size()}));
  // Each paragraph on its own, words with their spaces, and never past the width.
  EXPECT_EQ(layout_text(style(140), "一二三四五六\n一").lines, (std::vector<std::string>{"一二三四", "五六", "一"}));
  TextStyle words = style(0, 20);
  // The extra 1 lets both words fit for certain. The x would then stand alone on the last line, so
  // the second word comes down whole with it.
  words.wrap_width = layout_text(words, "abcd abcd").width + 1;
  EXPECT_EQ(layout_text(words, "abcd abcd x").lines, (std::vector<std::string>{"abcd", "abcd x"}));
  EXPECT_EQ(layout_text(style(28), "顾氏").lines, (std::vector<std::string>{"顾", "氏"}));  // one to a line
}

TEST(TextLayout, WordsBreakAtSpacesAndOverlongWordsAnywhere) {
  const TextStyle s = style(0, 20);
  const double word = layout_text(s, "abcd").width;
  TextStyle narrow = s;
  // Two words and a space fit in two and a half word widths, but a third word does not.
  narrow.wrap_width = word * 2.5;
  const TextLayout words = layout_text(narrow, "abcd abcd abcd");
  ASSERT_EQ(words.lines.size(), 2u);
  EXPECT_EQ(words.lines[0], "abcd abcd");
  EXPECT_EQ(words.lines[1], "abcd");

  // The text is two words wide, which is four times this width, so at least four lines are needed.
  narrow.wrap_width = word / 2;
  const TextLayout broken = layout_text(narrow, "abcdabcd");
  EXPECT_GE(broken.lines.size(), 4u);
  EXPECT_EQ(joined(broken), "abcdabcd");
  for (double w : broken.line_widths) EXPECT_LE(w, narrow.wrap_width);

  // Mixed text: Latin words stay whole, Chinese breaks by character.
  narrow.wrap_width = 20 * 6;
  const TextLayout mixed = layout_text(narrow, "AP值为 12 点整数");
  EXPECT_EQ(joined(mixed), "AP值为 12 点整数");
  for (double w : mixed.line_widths) EXPECT_LE(w, narrow.wrap_width);
}

TEST(TextLayout, APathWrapsBetweenItsParts) {
  const std::string path = "/home/player/.local/share/kinhall/save/slot0.json";
  TextStyle narrow = style(0, 20);
  narrow.wrap_width = layout_text(narrow, "/home/player/.local/").width + 1;
  const TextLayout layout = layout_text(narrow, "无法写入存档文件：" + path);
  EXPECT_EQ(joined(layout), "无法写入存档文件：" + path);
  ASSERT_GE(layout.lines.size(), 3u);
  // The first line is left out because it holds the Chinese message, and the last because it ends
  // with the file name; each line between must break just after a slash.
  for (size_t i = 1; i + 1 < layout.lines.size(); ++i) EXPECT_EQ(layout.lines[i].back(), '/') << layout.lines[i];
  EXPECT_TRUE(layout.lines.back().ends_with("/slot0.json") || layout.lines.back() == "slot0.json");
}

TEST(TextLayout, TextCutToItsLinesEndsInAnEllipsisThatFits) {
  TextStyle two = style(28 * 6);
  // Two lines of six hold 12 of the 21 characters. The ellipsis needs room of its own, so the
  // second line keeps five characters and gives up its sixth.
  two.max_lines = 2;
  const TextLayout cut = layout_text(two, "对敌方造成力量一倍半的伤害并使其眩晕一回合");
  ASSERT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.lines[0], "对敌方造成力");
  EXPECT_EQ(cut.lines[1], "量一倍半的…");
  for (double w : cut.line_widths) EXPECT_LE(w, two.wrap_width);
  EXPECT_EQ(cut.height, 2 * cut.line_height);
  // What fits is left alone.
  EXPECT_EQ(layout_text(two, "造成伤害").lines, std::vector<std::string>{"造成伤害"});
}

TEST(TextLayout, LineBreaksEmptyTextAndBlankLines) {
  const TextStyle s = style(0);
  const TextLayout empty = layout_text(s, "");
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.height, 0);
  // The empty paragraph keeps its place as a line of full height, whereas empty text has no lines
  // at all.
  const TextLayout vertical = layout_text(s, "顾\n\n氏");
  ASSERT_EQ(vertical.lines.size(), 3u);
  EXPECT_EQ(vertical.lines[1], "");
  EXPECT_EQ(vertical.height, 3 * vertical.line_height);
}

TEST(TextFallback, CharactersAFaceLacksComeFromAFaceThatHasThem) {
  auto latin = system_fonts::find_family("DejaVu Sans");
  if (!latin) GTEST_SKIP() << "DejaVu Sans not installed";
  // The comparison means something only if the Latin face really lacks the character; otherwise no
  // fallback would take place.
  ASSERT_FALSE(font_library::has_glyph(*latin, U'宗'));
  TextStyle only_latin;
  only_latin.font = Font({*latin}, "latin");
  only_latin.size = 32;
  TextStyle chinese = only_latin;
  chinese.font = chinese_font();

  // The ideograph drawn through the Latin font is the Chinese face's glyph, not a box.
  const TextRaster through_latin = rasterise_text(only_latin, layout_text(only_latin, "宗"), 1.0);
  const TextRaster direct = rasterise_text(chinese, layout_text(chinese, "宗"), 1.0);
  ASSERT_FALSE(through_latin.image.empty());
  EXPECT_EQ(through_latin.image.visible_bounds(0.5), direct.image.visible_bounds(0.5));
  EXPECT_EQ(layout_text(only_latin, "宗").width, 32);
}

TEST(TextRaster, OutlineSurroundsTheGlyphsAndScaleSharpensThem) {
  TextStyle s = style(0, 48);
  // One layout serves the three rasters, so their differences come from the outline, colour and
  // scale alone.
  const TextLayout layout = layout_text(s, "中文");
  const TextRaster plain = rasterise_text(s, layout, 1.0);
  s.outline = 4;
  s.color = {0, 0, 0, 0};  // the ring alone
  const TextRaster ring = rasterise_text(s, layout, 1.0);
  EXPECT_EQ(ring.padding, 4);
  const auto inner = plain.image.visible_bounds(0.5);
  const auto outer = ring.image.visible_bounds(0.5);
  ASSERT_TRUE(inner && outer);
  EXPECT_NEAR(outer->x, inner->x, 1);  // the ring starts where the padded glyphs did, less 4
  EXPECT_NEAR(outer->y, inner->y, 1);
  // An outline of 4 on both sides adds 8 to the width and the height.
  EXPECT_NEAR(outer->w, inner->w + 8, 1);
  EXPECT_NEAR(outer->h, inner->h + 8, 1);

  s.outline = 0;
  s.color = {255, 255, 255, 255};
  const TextRaster doubled = rasterise_text(s, layout, 2.0);
  EXPECT_NEAR(doubled.image.width(), 2 * plain.image.width(), 2);
  EXPECT_NEAR(doubled.image.height(), 2 * plain.image.height(), 2);
}

TEST(TextCacheTest, OneTexturePerKeyCutToTheInkAndTrimmedToItsBudget) {
  TextCache cache;
  TextStyle s = style(0, 40);
  const auto first = cache.get(s, "宗脉", 1.0);
  EXPECT_EQ(cache.get(s, "宗脉", 1.0), first);
  ASSERT_TRUE(first->texture);
  // The texture holds only ink: it starts inside the block and is no larger than it.
  EXPECT_GE(first->offset.x, 0);
  EXPECT_GE(first->offset.y, 0);
  EXPECT_LE(first->offset.x + first->texture->width(), first->layout.width + 1);
  EXPECT_LE(first->offset.y + first->texture->height(), first->layout.height + 1);
  // With a threshold of 0 the visible bounds equal the whole image only if no clear row or column
  // is left at its border.
  EXPECT_TRUE(first->texture->image().visible_bounds(0.0) == first->texture->image().bounds());

  s.color = {200, 0, 0, 255};
  EXPECT_NE(cache.get(s, "宗脉", 1.0), first);
  EXPECT_NE(cache.get(s, "宗脉", 2.0)->texture->width(), first->texture->width());
  // The three entries are the first style, the same text in red, and the red text at scale 2:
  // colour and scale both belong to the key.
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.get(s, " ", 1.0)->texture);  // nothing to draw

  cache.set_budget(1, 1u << 30);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(first->texture);  // a holder keeps its entry alive
  // This is the same key as first, yet a new entry is made, since the old one was dropped from the
  // cache. Because first is still held, its address cannot be reused and the comparison holds.
  EXPECT_NE(cache.get(style(0, 40), "宗脉", 1.0), first);
}

TEST(TextRaster, ColourRunsPaintTheirOwnPartsAcrossWrappedLines) {
  ASSERT_TRUE(system_fonts::find_chinese()) << "a Chinese face must be installed";
  // Six characters at 28 wrap three to a line; the red run starts on the first line and ends
  // on the second.
  const RichText rich = join_runs({{"一二", {}}, {"三四", Rgba{200, 0, 0, 255}}, {"五六", {}}});
  EXPECT_EQ(rich.text, "一二三四五六");
  ASSERT_EQ(rich.spans.size(), 2u);
  // Span offsets count bytes of the joined text: four characters of 3 bytes end at 12, where
  // nullopt goes back to the style's own colour. The leading run without a colour adds no span.
  EXPECT_EQ(rich.spans[1], (ColorSpan{12, std::nullopt}));
  TextStyle s = style(28 * 3);
  s.color = {0, 0, 200, 255};
  s.spans = rich.spans;
  const TextLayout layout = layout_text(s, rich.text);
  ASSERT_EQ(layout.lines.size(), 2u);
  // The second line starts at byte 9, inside the red run, so its first character must be red
  // although no span begins there.
  EXPECT_EQ(layout.line_starts, (std::vector<size_t>{0, 9}));
  const Image image = rasterise_text(s, layout, 1).image;
  // Which colours each character cell holds: blue, blue, red / red, blue, blue.
  const auto cell = [&](int line, int column) {
    int red = 0, blue = 0;
    const int top = static_cast<int>(line * layout.line_height);
    for (int y = top; y < top + static_cast<int>(layout.line_height) && y < image.height(); ++y)
      for (int x = column * 28; x < column * 28 + 28 && x < image.width(); ++x) {
        const Rgba p = image.pixel(x, y);
        // Faint pixels at the glyph edges are skipped so that only solid ink is counted.
        if (p.a < 128) continue;
        red += p.r > 150 && p.b < 100;
        blue += p.b > 150 && p.r < 100;
      }
    // The more frequent colour names the cell, and '-' marks one with no ink of either colour, so
    // a missing glyph fails the test too.
    return red > blue ? 'r' : (blue > 0 ? 'b' : '-');
  };
  EXPECT_EQ(std::string({cell(0, 0), cell(0, 1), cell(0, 2)}), "bbr");
  EXPECT_EQ(std::string({cell(1, 0), cell(1, 1), cell(1, 2)}), "rbb");
  // Spans are part of what the cache keys on.
  TextStyle plain = s;
  plain.spans.clear();
  EXPECT_NE(plain.key(), s.key());
}

}  // namespace
}  // namespace kh
