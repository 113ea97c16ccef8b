// The text check itself, on small scenes whose faults are known.
#include "support/text_ink.hpp"

#include <gtest/gtest.h>

#include "engine/color_rect.hpp"
#include "engine/font_library.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/texture.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

struct Scene {
  testing::Harness h{600, 400};
  Font font;

  Scene() {
    auto face = system_fonts::find_chinese();
    if (face) font = Font({*face}, "zh");
  }
  Label* text(Control& parent, const std::string& value, const Rect& rect) {
    auto* label = parent.add<Label>(value);
    label->set_font(font);
    label->set_font_size(40);
    label->set_color(Color::white());
    label->set_rect(rect);
    return label;
  }
  // A card that draws a line frame around what it holds.
  Control* card(const Rect& rect) {
    auto* card = h.root().add<Control>("card");
    card->set_rect(rect);
    card->add<Control>("LineFrame")->set_fill_parent(true);
    return card;
  }
  std::vector<testing::TextFault> faults() {
    h.frame();
    return testing::text_faults(h.root());
  }
};

TEST(TextInk, TextsThatTouchOrLeaveTheirCardAreFaults) {
  ASSERT_TRUE(system_fonts::find_chinese()) << "a Chinese face must be installed";
  {
    Scene s;  // apart, inside: nothing to report
    Control* c = s.card({20, 20, 400, 200});
    s.text(*c, "力+0.9", {10, 10, 200, 50});
    s.text(*c, "技+1.4", {10, 80, 200, 50});
    EXPECT_TRUE(s.faults().empty()) << testing::describe(s.faults());
  }
  {
    Scene s;  // "+0.9" runs into the next glyph
    Control* c = s.card({20, 20, 400, 200});
    s.text(*c, "力+0.9", {10, 10, 200, 50});
    s.text(*c, "技+1.4", {100, 10, 200, 50});
    const auto faults = s.faults();
    ASSERT_EQ(faults.size(), 1u) << testing::describe(faults);
    EXPECT_NE(faults[0].description.find("run together"), std::string::npos);
  }
  {
    Scene s;  // past the card's right edge, and out of the window without a card
    Control* c = s.card({20, 20, 200, 200});
    s.text(*c, "历练奖励", {100, 10, 200, 50});
    s.text(s.h.root(), "年度", {560, 300, 200, 50});
    const auto faults = s.faults();
    ASSERT_EQ(faults.size(), 2u) << testing::describe(faults);
    EXPECT_NE(faults[0].description.find("leaves card"), std::string::npos) << faults[0].description;
    EXPECT_NE(faults[1].description.find("leaves the window"), std::string::npos) << faults[1].description;
  }
}

TEST(TextInk, WhatIsHiddenDoesNotCount) {
  ASSERT_TRUE(system_fonts::find_chinese()) << "a Chinese face must be installed";
  Scene s;
  // Under a scrim: two texts on top of each other lie beneath the pop-up.
  s.text(s.h.root(), "选择技能", {20, 20, 300, 50});
  s.text(s.h.root(), "选择技能", {30, 20, 300, 50});
  s.h.root().add<Control>("DimScrim")->set_fill_parent(true);
  // A scrolled list cuts its rows: the part it hides has not left the card.
  Control* c = s.card({20, 200, 300, 150});
  auto* list = c->add<Control>("list");
  list->set_rect({10, 10, 280, 60});
  list->set_clip_children(true);
  s.text(*list, "连环腿", {0, 40, 280, 50});
  // Faded out entirely.
  s.text(*c, "破阵式", {200, 100, 300, 50})->set_modulate(Color{1, 1, 1, 0});
  EXPECT_TRUE(s.faults().empty()) << testing::describe(s.faults());
}


TEST(TextInk, ContrastIsReadAgainstTheGroundOrTheTextsOwnOutline) {
  ASSERT_TRUE(system_fonts::find_chinese()) << "a Chinese face must be installed";
  Scene s;
  auto* ground = s.h.root().add<ColorRect>(Color::rgb(0x4d4a4a));  // the old battle scene's grey
  ground->set_fill_parent(true);
  Label* dark = s.text(s.h.root(), "对局详情", {20, 20, 300, 50});
  dark->set_font_size(28);
  dark->set_color(Color::rgb(0x1c1714));
  Label* outlined = s.text(s.h.root(), "点击族人", {20, 120, 300, 50});  // white on its ink outline
  outlined->set_font_size(28);
  outlined->set_outline_size(2);
  outlined->set_outline_color(Color::rgb(0x1c1714));
  Label* large = s.text(s.h.root(), "第", {20, 220, 100, 70});  // 64 px: 3:1 is enough
  large->set_font_size(64);
  large->set_color(Color::rgb(0xc8c2b8));
  s.h.frame();
  auto faults = testing::contrast_faults(s.h);
  ASSERT_EQ(faults.size(), 1u) << testing::describe(faults);
  EXPECT_NE(faults[0].description.find("对局详情"), std::string::npos) << faults[0].description;

  // Kept with its reason while it reaches the floor it was kept at; not below.
  EXPECT_TRUE(testing::contrast_faults(s.h, {{Color::rgb(0x1c1714), "对局", 1.5, "test"}}).empty());
  EXPECT_EQ(testing::contrast_faults(s.h, {{Color::rgb(0x1c1714), "对局", 3.0, "test"}}).size(), 1u);

  // Under an opaque card drawn over it, the text is not read at all.
  auto* card = s.h.root().add<ColorRect>(Color::rgb(0xe0d1b9));
  card->set_rect({0, 0, 600, 100});
  s.h.frame();
  EXPECT_TRUE(testing::contrast_faults(s.h).empty()) << testing::describe(testing::contrast_faults(s.h));
}

TEST(TextInk, APictureOverATextCollidesUnlessItHoldsTheWholeText) {
  ASSERT_TRUE(system_fonts::find_chinese()) << "a Chinese face must be installed";
  Image orb(20, 20, Rgba{60, 90, 130, 255});
  auto texture = std::make_shared<Texture>(orb);
  Scene s;
  s.text(s.h.root(), "24.8", {20, 20, 200, 50});
  auto* plate = s.h.root().add<Picture>(texture);  // drawn after the text: over it
  plate->set_rect({10, 10, 400, 70});
  s.h.frame();
  EXPECT_EQ(testing::picture_faults(s.h.root()).size(), 1u);

  Scene t;
  auto* ground = t.h.root().add<Picture>(texture);  // drawn first, holding it all: its ground
  ground->set_rect({10, 10, 400, 70});
  t.text(t.h.root(), "24.8", {20, 20, 200, 50});
  auto* icon = t.h.root().add<Picture>(texture);  // an icon over the first digit
  icon->set_rect({20, 20, 18, 50});
  t.h.frame();
  const auto faults = testing::picture_faults(t.h.root());
  ASSERT_EQ(faults.size(), 1u) << testing::describe(faults);
  EXPECT_NE(faults[0].description.find("(20, 20, 18 × 50)"), std::string::npos) << faults[0].description;
}

}  // namespace
}  // namespace kh
