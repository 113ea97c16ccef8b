/*
 * Builds each kind of kit button in a headless scene, then checks its geometry, its colours and
 * how it answers the pointer. Expected rectangles are in design pixels on a canvas of 1080 by
 * 1920, and the builders round odd numbers down to even ones. Some checks read rendered pixels,
 * because a layer can have the right properties and still be painted over. Presses go through the
 * scene's hit testing, so decorative children must not catch them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/color_rect.hpp"
#include "engine/panel.hpp"
#include "kit/buttons.hpp"
#include "kit/line_frame.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

using Buttons = KitTest;

TEST_F(Buttons, ConfirmRectWithAndWithoutTheTuneFile) {
  struct Case {
    const char* tune;
    Vec2 size;
    ConfirmPlacement placement;
    Rect expected;
  };
  // The width is centred, then rounded down to even: (1080 - 758) / 2 = 161 gives 160. ByBottomGap
  // puts the lower edge at 1880, so 1880 - 226 = 1654, and it ignores a tuned y. ByY uses the
  // tuned y or 1568. In the absurd case the width is cut to 1080, the height raised to 2 and y
  // held at 1920 - 2 = 1918.
  const Case cases[] = {
      {nullptr, CONFIRM_SIZE_LARGE, ConfirmPlacement::ByBottomGap, {160, 1654, 758, 226}},  // pre-battle team
      {nullptr, CONFIRM_SIZE_LARGE, ConfirmPlacement::ByY, {160, 1568, 758, 226}},          // action arrangement
      {nullptr, CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap, {308, 1742, 462, 138}},  // battle
      {R"({"w": 501, "h": 141})", CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap, {290, 1740, 500, 140}},
      {R"({"w": 501, "h": 141})", CONFIRM_SIZE_LARGE, ConfirmPlacement::ByY, {290, 1568, 500, 140}},
      {R"({"y": 1601})", CONFIRM_SIZE_LARGE, ConfirmPlacement::ByY, {160, 1600, 758, 226}},
      {R"({"y": 1601})", CONFIRM_SIZE_LARGE, ConfirmPlacement::ByBottomGap, {160, 1654, 758, 226}},
      {"[1]", CONFIRM_SIZE_SMALL, ConfirmPlacement::ByY, {308, 1568, 462, 138}},
      // Absurd numbers keep the button on the canvas.
      {R"({"w": 1e300, "h": -5, "y": 1e9})", CONFIRM_SIZE_LARGE, ConfirmPlacement::ByY, {0, 1918, 1080, 2}},
      {R"({"w": 900, "h": 5000})", CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap, {90, 0, 900, 1920}},
  };
  for (const Case& c : cases) {
    // A tune file stays on disk for the cases after it, so the cases without one must come first
    // in the table.
    if (c.tune) write_tune("recruit-confirm-tune.json", c.tune);
    EXPECT_EQ(_confirm_rect(c.size, c.placement), c.expected) << (c.tune ? c.tune : "no tune file");
  }
}

TEST_F(Buttons, RedConfirmButtonIsEvenAndPaintedByItsLayers) {
  int presses = 0;
  Button* button = _add_red_confirm_button(h.root(), {193, 287, 235, 79}, "确认", [&] { ++presses; });
  EXPECT_EQ(button->rect(), (Rect{192, 286, 234, 78}));
  EXPECT_EQ(button->text(), "确认");
  EXPECT_EQ(button->caption().font_size(), 28);
  EXPECT_EQ(button->caption().outline_size(), 0);
  // The inner line is inset by 6 on each side: 234 - 12 = 222 and 78 - 12 = 66.
  EXPECT_EQ(button->find_as<Control>("InnerLine")->rect(), (Rect{6, 6, 222, 66}));
  // The three samples step across the left edge: 3 pixels in is the red border, 7 lies on the 2
  // pixel line that starts at 6, and 9 is red again.
  expect_color(h.pixel(192 + 3, 286 + 20), card_palette::SELECT_RED);
  expect_color(h.pixel(192 + 7, 286 + 20), card_palette::CARD_PAPER);  // the inner line
  expect_color(h.pixel(192 + 9, 286 + 20), card_palette::SELECT_RED);
  // Every layer lets the press through to the button, which runs its action once.
  EXPECT_EQ(h.tree().hit_test({192 + 7, 286 + 20}), button);
  h.press(*button);
  EXPECT_EQ(presses, 1);
}

TEST_F(Buttons, PaperTextButtonIsALineFramedCaption) {
  Button* plain = _add_text_button(h.root(), {100, 100, 301, 81}, "随机", nullptr, 32);
  auto* frame = plain->find_as<LineFrame>("LineFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->size(), (Vec2{300, 80}));
  EXPECT_EQ(frame->fill_color(), card_palette::CARD_PAPER);
  EXPECT_EQ(frame->inner_inset(), 6);
  EXPECT_EQ(frame->inner_width(), 2);
  EXPECT_EQ(frame->outer_width(), 4);
  EXPECT_EQ(plain->caption().font_size(), 32);
  EXPECT_EQ(plain->caption().color(), card_palette::INK_DEEP);
  EXPECT_EQ(h.tree().hit_test({250, 140}), plain);

  Button* bare = _add_text_button(h.root(), {100, 300, 300, 80}, "全部", nullptr, 28, TextButtonLook::OuterLine);
  EXPECT_EQ(bare->find_as<LineFrame>("LineFrame")->inner_width(), 0);
  EXPECT_FALSE(bare->find_as<Control>("InnerLine")->visible());

  Button* quiet = _add_text_button(h.root(), {100, 500, 80, 48}, "删除", nullptr, 28, TextButtonLook::RedText);
  // The quiet look hides its frame rather than leaving it out, and the whole rectangle must still
  // take presses, as the hit test below shows.
  EXPECT_FALSE(quiet->find_as<Control>("LineFrame")->visible());
  EXPECT_EQ(quiet->caption().color(), card_palette::SELECT_RED);
  EXPECT_EQ(h.tree().hit_test({140, 524}), quiet);
}

TEST_F(Buttons, DisabledCallToActionKeepsItsPictureAndDimsItsText) {
  // Written before the button is built, in a colour none of the fallback checks use, so the pixel
  // read below can only come from the picture.
  write_picture(std::string(CONFIRM_BTN_PATH), Image(40, 20, Rgba{150, 40, 30, 255}));
  int presses = 0;
  Button* cta = _add_confirm_button(h.root(), _confirm_rect(CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap),
                                    "结束本回合", [&] { ++presses; });
  EXPECT_EQ(cta->rect(), (Rect{308, 1742, 462, 138}));
  EXPECT_EQ(cta->caption().font_size(), 52);
  EXPECT_EQ(cta->caption().outline_size(), 2);
  EXPECT_EQ(cta->caption().outline_color(), Color::rgb(0x5c140d));
  EXPECT_EQ(cta->caption().color(), Color::white());
  cta->set_disabled(true);
  // Only the caption fades when disabled; the pixel sampled next still has the picture's full
  // colour.
  EXPECT_EQ(cta->caption().color(), Color::white().with_alpha(0.45f));
  expect_color(h.pixel(320, 1750), Color::rgb8(150, 40, 30));
  h.press(*cta);
  EXPECT_EQ(presses, 0);
  cta->set_disabled(false);
  h.press(*cta);
  EXPECT_EQ(presses, 1);
}

// No picture is written here, so the button has to keep its caption and action without one.
TEST_F(Buttons, CallToActionWithoutItsPictureStillWorks) {
  int presses = 0;
  Button* cta = _add_confirm_button(h.root(), {160, 1568, 758, 226}, "确认安排", [&] { ++presses; });
  EXPECT_EQ(h.find_text("确认安排"), cta);
  h.press(*cta);
  EXPECT_EQ(presses, 1);
}

TEST_F(Buttons, BackLinksShowTheirVariantsText) {
  int backs = 0;
  struct Case {
    const BackLink& link;
    Rect rect;
  };
  for (const Case& c : {Case{HEADER_BACK_LINK, {36, 30, 140, 84}}, Case{FOUNDING_BACK_LINK, {290, 1534, 500, 84}},
                        Case{RETREAT_LINK, {36, 30, 140, 84}}}) {
    Button* back = _add_back_button(h.root(), c.link, [&] { ++backs; });
    EXPECT_EQ(back->rect(), c.rect);
    EXPECT_EQ(back->text(), c.link.text);
    EXPECT_EQ(back->caption().font_size(), c.link.font_size);
    EXPECT_EQ(back->caption().color(), c.link.color);
    EXPECT_TRUE(back->focusable());
    h.pointer_move(back->rect().center());
    EXPECT_EQ(back->caption().color(), c.link.hover);
    // Down and up are sent apart, because the pressed colour shows only between them; the release
    // then runs the action.
    h.pointer_down(back->rect().center());
    EXPECT_EQ(back->caption().color(), c.link.pressed);
    h.pointer_up(back->rect().center());
    // The header and retreat links share a rectangle, so each link is hidden before the next one
    // is built and the pointer meets only the one under test.
    back->hide();
  }
  EXPECT_EQ(backs, 3);
  EXPECT_EQ(RETREAT_LINK.text, "< 撤退");
}

// Relative luminance and the contrast of two luminances, as for readable text on screens.
double luminance(Rgba p) {
  // Undoes the sRGB curve, since luminance has to be summed from linear light: byte 128 is 0.50 of
  // the range but only about 0.22 of the light.
  auto lin = [](std::uint8_t byte) {
    const double v = byte / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}

TEST_F(Buttons, TheWhiteHeaderLinkReadsEvenOnAPaleBackdrop) {
  // The glyphs' white against what rims them: on pale art a white link without its own dark
  // edge fades into the picture.
  auto* backdrop = h.root().add<ColorRect>(Color::rgb(0xe0d1b9));
  backdrop->set_fill_parent(true);
  Button* back = _add_back_button(h.root(), HEADER_BACK_LINK, [] {});
  EXPECT_EQ(back->caption().color(), Color::white());
  const Image shot = h.capture();
  const Rect area = back->global_rect();
  // The 0.9 limit lies well above the backdrop's 0.65, so only solid glyph pixels count, not their
  // blended edges.
  auto white = [&](int x, int y) { return luminance(shot.pixel(x, y)) > 0.9; };
  double rim_sum = 0;
  int rim = 0;
  for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y)
    for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x) {
      if (white(x, y)) continue;
      bool next_to_glyph = false;  // within 2 pixels of a white glyph pixel
      // Both loops stop at the first white neighbour. The search may look 2 pixels past the link's
      // area, which stays inside the picture because the link starts at 36, 30.
      for (int dy = -2; dy <= 2 && !next_to_glyph; ++dy)
        for (int dx = -2; dx <= 2 && !next_to_glyph; ++dx) next_to_glyph = white(x + dx, y + dy);
      if (!next_to_glyph) continue;
      rim_sum += luminance(shot.pixel(x, y));
      ++rim;
    }
  // Guards the division below, and fails if the caption was hardly drawn at all.
  ASSERT_GT(rim, 50);
  // White has luminance 1.0, so a ratio of 4.5 needs an average rim of at most 1.05 / 4.5 - 0.05,
  // about 0.18.
  EXPECT_GE((1.0 + 0.05) / (rim_sum / rim + 0.05), 4.5);
}

TEST_F(Buttons, CloseMarkSitsInTheCornerOfItsCard) {
  // The mark is 84 wide and keeps the same inset from the right and the top: 620 - 84 - 26 = 510,
  // and 840 - 84 - 36 = 720.
  EXPECT_EQ(_close_dialog_corner(620), (Vec2{510, 26}));
  EXPECT_EQ(_close_corner(840), (Vec2{720, 36}));
  EXPECT_EQ(_close_corner(840, 26), (Vec2{730, 26}));
  auto* card = h.root().add<Control>();
  card->set_rect({120, 400, 840, 900});
  int closes = 0;
  Button* close = _add_close(*card, _close_corner(840), [&] { ++closes; });
  EXPECT_EQ(close->rect(), (Rect{720, 36, 84, 84}));
  EXPECT_EQ(close->text(), "×");
  EXPECT_EQ(close->caption().font_size(), 60);
  EXPECT_EQ(close->caption().color(), card_palette::MUTED);
  // The centre of the mark in canvas coordinates: the card's origin plus 720 + 42 and 36 + 42.
  h.pointer_move({120 + 762, 400 + 78});
  EXPECT_EQ(close->caption().color(), card_palette::INK_DEEP);
  h.press(*close);
  EXPECT_EQ(closes, 1);

  // Without a hover colour the mark keeps its normal one under the pointer.
  Button* steady = _add_close(*card, {0, 0}, nullptr, CloseColors{card_palette::INK_DEEP, std::nullopt});
  h.pointer_move({122, 402});
  EXPECT_EQ(steady->caption().color(), card_palette::INK_DEEP);
}

TEST_F(Buttons, TextureStyleStretchesATintedPictureWithMargins) {
  write_picture("assets/ui/public/btn-primary.png", Image(8, 8, Rgba{255, 255, 255, 255}));
  auto look = _texture_style("assets/ui/public/btn-primary.png", Color::rgb(0x808080));
  auto* box = dynamic_cast<const TextureStyleBox*>(look.get());
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->texture(), nullptr);
  EXPECT_EQ(box->tint(), Color::rgb(0x808080));
  EXPECT_EQ(look->content_margins().left, 48);
  EXPECT_EQ(look->content_margins().top, 28);
  auto* button = h.root().add<Button>();
  button->set_rect({0, 0, 200, 100});
  button->set_all_styles(_texture_style("assets/ui/public/btn-primary.png", Color::rgb(0x808080), {70, 42, 70, 42}));
  button->set_text("开始");
  // The margins are taken from both sides: 200 - 140 = 60 wide and 100 - 84 = 16 high.
  EXPECT_EQ(button->caption().rect(), (Rect{70, 42, 60, 16}));
  // The tint multiplies the picture, so a white picture shows the tint itself.
  expect_color(h.pixel(5, 5), Color::rgb(0x808080));
}

// A handler may rebuild the card that holds its own button: the old button is freed only at
// the end of the frame, after its handler has returned.
TEST_F(Buttons, AHandlerMayRebuildTheCardHoldingItsButton) {
  auto* card = h.root().add<Control>("card");
  card->set_rect({0, 0, 600, 600});
  int builds = 0;
  // A std::function, so that the lambda can refer to itself and hand itself to the buttons it
  // builds.
  std::function<void()> build = [&] {
    // Runs before the new buttons are added, so that only the old ones are queued for freeing.
    card->queue_free_children();
    ++builds;
    _add_text_button(*card, {100, 100, 300, 80}, "第" + std::to_string(builds) + "次", build);
    _add_red_confirm_button(*card, {100, 300, 234, 78}, "确认", build);
  };
  build();
  // The caption carries the build number, so each round has to find the button made by the round
  // before.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.press(*h.find_text("第" + std::to_string(builds) + "次")));
  ASSERT_TRUE(h.press(*h.find_text("确认")));
  h.frame();
  // One direct build, three presses of the numbered button and one of the red button. Only the
  // last pair of buttons is left after the frame.
  EXPECT_EQ(builds, 5);
  EXPECT_EQ(card->child_count(), 2u);
}

}  // namespace
}  // namespace kh
