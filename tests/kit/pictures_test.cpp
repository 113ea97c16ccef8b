/*
 * Checks the helpers that turn text and files into pictures on screen: vertical text, icons
 * rasterised from SVG, placed pictures and the title plaque with its heading. Files are written to
 * the fixture's resource folder, then loaded by relative path.
 */
#include <gtest/gtest.h>

#include "engine/label.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

using Pictures = KitTest;

// Splitting goes by character, not by byte, and no line break follows the last one.
TEST_F(Pictures, VerticalTextPutsEachCharacterOnItsLine) {
  EXPECT_EQ(_vertical_text("顾氏"), "顾\n氏");
  EXPECT_EQ(_vertical_text("第3年"), "第\n3\n年");
  EXPECT_EQ(_vertical_text(""), "");
}

TEST_F(Pictures, SvgIconIsRasterisedAtItsSizeOrFallsBackToTheLoader) {
  write_text("assets/ui/public/triangle.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><path d="M0 0 L10 0 L5 10 Z" fill="#000"/></svg>)");
  // The drawing is 10 × 10 and is asked for at 20, so the size comes from the argument and not
  // from the file.
  TexturePtr icon = _svg_icon("assets/ui/public/triangle.svg", 20);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width(), 20);
  EXPECT_EQ(icon->height(), 20);
  EXPECT_EQ(_svg_icon("assets/ui/public/refresh.svg", 40), nullptr);  // missing, and nothing to load
  // A picture under an SVG name whose text is empty: the loader's picture, not a rasterised one.
  write_text("assets/ui/public/empty.svg", "");
  EXPECT_EQ(_svg_icon("assets/ui/public/empty.svg", 40), PreviewConfig::texture("assets/ui/public/empty.svg"));
}

TEST_F(Pictures, PlacedPictureStretchesOrCoversItsEvenRectangle) {
  write_picture("pic.png", Image(40, 20, Rgba{10, 200, 10, 255}));
  Picture* stretched = _add_texture(h.root(), "pic.png", {11, 21, 101, 51});
  EXPECT_EQ(stretched->rect(), (Rect{10, 20, 100, 50}));
  EXPECT_EQ(stretched->stretch(), StretchMode::Stretch);
  EXPECT_EQ(stretched->mouse_filter(), MouseFilter::Ignore);
  Picture* covering = _add_texture(h.root(), "pic.png", {200, 200, 100, 100}, true);
  EXPECT_EQ(covering->stretch(), StretchMode::KeepAspectCovered);
  // Covering 100 × 100 with a 40 × 20 picture takes scale 5, giving 200 × 100. Only 100 / 5 = 20
  // source columns fit, centred from (40 − 20) / 2 = 10.
  EXPECT_EQ(covering->placement()->source, (Rect{10, 0, 20, 20}));  // the overflow cut off
  // The last argument turns off rounding to even, so the fraction in x survives.
  Picture* exact = _add_texture(h.root(), "pic.png", {11.5, 21, 101, 51}, false, false);
  EXPECT_EQ(exact->rect(), (Rect{11.5, 21, 101, 51}));
  // A missing picture still yields a node, only without a texture.
  EXPECT_EQ(_add_texture(h.root(), "none.png", {0, 0, 10, 10})->texture(), nullptr);
}

TEST_F(Pictures, PlaqueFitsItsRegionAndCentresItsHeading) {
  // Large enough to hold the whole region, so no clipping at the picture's edge disturbs the sizes
  // below.
  write_picture(std::string(TITLE_PLAQUE_PATH), Image(2000, 620, Rgba{200, 180, 140, 255}));
  struct Case {
    PlaqueFit fit;
    Rect picture;
  };
  // The region 1953 × 417 in 704 × 150: scale min(0.3605, 0.3597) from the corner.
  for (const Case& c : {Case{PlaqueFit::Centered, {188, 30, 704, 150}},
                        Case{PlaqueFit::FromCorner, {188, 30, 1953 * (150.0 / 417), 150}},
                        Case{PlaqueFit::ScaledTitle, {188, 30, 704, 150}}}) {
    auto* parent = h.root().add<Control>();
    _add_title_plaque(*parent, "祠堂", c.fit);
    auto* picture = parent->find_as<Picture>("Plaque");
    EXPECT_NEAR(picture->rect().w, c.picture.w, 1e-9);
    EXPECT_EQ(picture->rect().position(), c.picture.position());
    auto* heading = parent->find_as<Label>("Heading");
    EXPECT_EQ(heading->rect(), (Rect{216, 30, 648, 150}));
    EXPECT_EQ(heading->font_size(), 84);
    EXPECT_EQ(heading->outline_size(), 4);
    EXPECT_EQ(heading->text(), "祠堂");
    // The heading must come after the plaque among the siblings, or the picture would cover it.
    EXPECT_GT(heading->index_in_parent(), picture->index_in_parent());
    // The scaled title carries a texture already cut and resized, while the other fits keep the
    // picture and select the region on it.
    if (c.fit == PlaqueFit::ScaledTitle) {
      EXPECT_EQ(picture->texture()->width(), 704);
    } else {
      EXPECT_EQ(picture->region(), (std::optional<PixelRect>(TITLE_REGION)));
    }
  }
}

}  // namespace
}  // namespace kh
