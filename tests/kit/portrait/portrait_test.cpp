#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "kit/portrait/portrait_framed.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

using portrait::CircleFillInputs;
using portrait::FrameHalfInputs;
using portrait::PortraitPopoutInputs;

TEST(PortraitPeople, AgeCellsAndAgeWords) {
  const std::pair<int, int> cells[] = {{16, 0}, {29, 0}, {30, 1}, {49, 1}, {50, 2}, {69, 2}, {70, 3}, {120, 3}};
  for (auto [age, cell] : cells) EXPECT_EQ(_age_index(age), cell) << age;
  const std::pair<int, const char*> words[] = {{19, "少年"}, {20, "青年"}, {39, "青年"}, {40, "中年"}, {59, "中年"}, {60, "老年"}};
  for (auto [age, word] : words) EXPECT_EQ(_age_stage(age), word) << age;
}

TEST(PortraitPeople, DisplayName) {
  EXPECT_EQ(_display_name(Json{{"surname", ""}, {"given_name", "长风"}}, "顾"), "长风");
  EXPECT_EQ(_display_name(Json{{"given_name", "长风"}}, "顾"), "顾长风");
  EXPECT_EQ(_display_name(Json{{"surname", "陆"}, {"given_name", "远"}}, "顾"), "陆远");
  EXPECT_EQ(_display_name(Json::object(), "顾"), "顾");
}

// 64 × 64: young red, then green, blue and old yellow, opaque all over.
Image test_sheet() {
  Image sheet(64, 64);
  const Rgba cells[] = {{220, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 220, 255}, {230, 210, 40, 255}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) sheet.set_pixel(x, y, cells[(y / 32) * 2 + x / 32]);
  return sheet;
}

class Portraits : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    portrait::clear_shaded_cache();
  }
  PortraitFramed* add(Rect rect) {
    auto* p = h.root().add<PortraitFramed>();
    p->set_rect(rect);
    return p;
  }
};

TEST_F(Portraits, LayersAndTheirShaderInputs) {
  PortraitFramed* p = add({0, 0, 200, 200});
  const char* names[] = {"Fill", "FrameBack", "Person", "FrameFront"};
  for (int i = 0; i < 4; ++i) {
    auto* layer = p->find_as<Control>(names[i]);
    ASSERT_NE(layer, nullptr) << names[i];
    EXPECT_EQ(layer->z_index(), i);
    EXPECT_EQ(layer->rect(), (Rect{0, 0, 200, 200}));
    EXPECT_EQ(layer->mouse_filter(), MouseFilter::Ignore);
  }
  EXPECT_EQ(p->mouse_filter(), MouseFilter::Ignore);
  EXPECT_FALSE(p->clip_children());

  struct Case {
    double outer;
    double disc, inner, ring_outer;
  };
  for (const Case& c : {Case{0.4, 0.344, 0.28, 0.48}, Case{0.3, 0.258, 0.21, 0.42}, Case{0.55, 0.473, 0.385, 0.52}}) {
    p->set_outer_radius(c.outer);
    p->set_split_y(0.5);  // the next re-application takes the radius
    const auto& disc = std::get<CircleFillInputs>(*p->fill_layer()->material());
    EXPECT_NEAR(disc.radius, c.disc, 1e-9);
    for (ShadedPicture* half : {p->frame_back_layer(), p->frame_front_layer()}) {
      const auto& ring = std::get<FrameHalfInputs>(*half->material());
      EXPECT_NEAR(ring.inner_radius, c.inner, 1e-9);
      EXPECT_NEAR(ring.outer_radius, c.ring_outer, 1e-9);
    }
    EXPECT_NEAR(std::get<PortraitPopoutInputs>(*p->person_layer()->material()).outer_radius, c.outer, 1e-9);
  }
  EXPECT_EQ(std::get<FrameHalfInputs>(*p->frame_back_layer()->material()).keep_bottom, 0.0);
  EXPECT_EQ(std::get<FrameHalfInputs>(*p->frame_front_layer()->material()).keep_bottom, 1.0);

  p->set_fill_color(Color::rgb(0xeee4d2, 0.001f));
  EXPECT_FALSE(p->fill_layer()->visible());
  EXPECT_FALSE(p->fill_layer()->material().has_value());
  p->set_fill_color(Color::rgb(0xeee4d2, 0.002f));
  EXPECT_TRUE(p->fill_layer()->visible());
}

TEST_F(Portraits, SheetCellFollowsTheAgeOrTheRegion) {
  PortraitFramed* p = add({0, 0, 100, 100});
  TexturePtr sheet = Texture::create(test_sheet());
  const Rect quarters[] = {{0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};
  for (int age = 0; age < 4; ++age) {
    p->set_portrait_sheet(sheet, age);
    EXPECT_EQ(p->age_index(), age);
    EXPECT_EQ(p->atlas_uv_rect(), quarters[age]);
    EXPECT_EQ(std::get<PortraitPopoutInputs>(*p->person_layer()->material()).atlas_uv_rect, quarters[age]);
  }
  p->set_age_index(4);  // a plain sheet: the whole picture
  EXPECT_EQ(p->atlas_uv_rect(), (Rect{0, 0, 1, 1}));
  p->set_portrait(sheet, PixelRect{16, 32, 16, 16});
  p->set_age_index(-1);  // a region: that region
  EXPECT_EQ(p->atlas_uv_rect(), (Rect{0.25, 0.5, 0.25, 0.25}));
  EXPECT_EQ(p->person_layer()->texture(), sheet);  // the whole sheet under the region
}

TEST_F(Portraits, PropertiesSetBeforeEnteringTheTreeAreUsedThen) {
  auto portrait = std::make_unique<PortraitFramed>();
  portrait->set_split_y(0.6);
  portrait->set_person_offset_x(0.1);
  EXPECT_FALSE(portrait->person_layer()->material().has_value());
  PortraitFramed* p = h.root().add_child(std::move(portrait));
  const auto& popout = std::get<PortraitPopoutInputs>(*p->person_layer()->material());
  EXPECT_EQ(popout.split_y, 0.6);
  EXPECT_EQ(popout.person_offset, (Vec2{0.1, 0}));
}

TEST_F(Portraits, SetUpForAPersonLoadsTheSheetOfItsAge) {
  write_picture("assets/ui/public/people/007-female.png", test_sheet());
  write_picture(std::string(PORTRAIT_FRAME_PATH), Image(32, 32, Rgba{90, 60, 40, 255}));
  PortraitFramed* p = add_person_portrait(h.root(), {11, 21}, 161, Json{{"person_id", 7}, {"gender", "female"}, {"age", 52.7}});
  EXPECT_EQ(p->rect(), (Rect{10, 20, 160, 160}));
  EXPECT_EQ(p->age_index(), 2);
  EXPECT_EQ(p->portrait_file(), "assets/ui/public/people/007-female.png");
  EXPECT_EQ(p->frame(), PreviewConfig::texture(PORTRAIT_FRAME_PATH));
  EXPECT_EQ(p->person_scale(), 0.9);
  EXPECT_FALSE(p->fill_layer()->visible());
  EXPECT_EQ(add_person_portrait(h.root(), {0, 0}, 100, Json::object())->age_index(), 0);  // age 16
  EXPECT_EQ(add_person_portrait(h.root(), {0, 0}, 100, Json{{"age", 80}}, 0)->age_index(), 0);  // recruitment
  PortraitFramed* missing = add_person_portrait(h.root(), {0, 0}, 100, Json{{"person_id", 9}});
  // A stored gender that would lead the sheet's path out of the resources shows no figure.
  PortraitFramed* outside = add_person_portrait(h.root(), {0, 0}, 100, Json{{"person_id", 7}, {"gender", "../../x"}});
  h.frame();
  EXPECT_NE(p->person_layer()->texture(), nullptr);
  EXPECT_EQ(missing->person_layer()->texture(), nullptr);  // a ring without a figure
  EXPECT_NE(missing->frame(), nullptr);
  EXPECT_EQ(outside->person_layer()->texture(), nullptr);
}

// A sheet loaded by its file draws the very pixels the whole sheet draws, while the portrait
// holds only its age's cell at the size the figure is drawn, made again for a new size.
TEST_F(Portraits, ASheetByItsFileDrawsAsTheWholeSheetButHoldsOnlyTheCell) {
  const std::string path = "assets/ui/public/people/007-female.png";
  Image sheet(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      sheet.set_pixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90,
                             static_cast<std::uint8_t>(128 + (x + y))});
  write_picture(path, sheet);
  write_picture(std::string(PORTRAIT_FRAME_PATH), Image(64, 64, Rgba{90, 60, 40, 255}));
  h.resize(240, 240);
  h.root().add<ColorRect>(Color::rgb(0xf3eddf))->set_rect({0, 0, 240, 240});
  PortraitFramed* p = add_person_portrait(h.root(), {20, 20}, 200, Json{{"person_id", 7}, {"gender", "female"}, {"age", 40}});
  h.frame();
  const Image by_file = h.capture();
  const TexturePtr cell = p->person_layer()->texture();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->width(), 180);  // person_scale 0.9 of 200
  EXPECT_EQ(cell->image().pixel(0, 0), sheet.region({32, 0, 32, 32}).resized(180, 180).pixel(0, 0));

  p->set_portrait_sheet(PreviewConfig::texture(path), 1);
  h.frame();
  const Image whole = h.capture();
  EXPECT_TRUE(std::equal(by_file.data(), by_file.data() + by_file.pitch() * by_file.height(), whole.data()));

  p->set_portrait_sheet_file(path, 1);
  p->set_size({100, 100});
  h.frame();
  ASSERT_TRUE(p->person_layer()->texture());
  EXPECT_EQ(p->person_layer()->texture()->width(), 90);
}

// A ring picture as the game's frame draws it: a band from 0.41 to 0.47 of the side, dark wood.
Image test_ring(int n) {
  Image ring(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot((x + 0.5) / n - 0.5, (y + 0.5) / n - 0.5);
      if (d >= 0.41 && d <= 0.47) ring.set_pixel(x, y, Rgba{70, 50, 36, 255});
    }
  return ring;
}

std::string artefact(const std::string& name) {
  std::filesystem::create_directories(KH_TEST_ARTEFACTS);
  return std::string(KH_TEST_ARTEFACTS) + "/" + name;
}

// The framed portrait over a test sheet on a paper ground: the figure rises out of the ring
// above the split line, is cut by it below, and the front half of the ring covers the figure.
// The picture is kept as test-artefacts/portrait_framed.png in the build folder.
TEST_F(Portraits, FramedPortraitPicture) {
  h.resize(400, 400);
  h.root().add<ColorRect>(Color::rgb(0xf3eddf))->set_rect({0, 0, 400, 400});
  const Color paper = Color::rgb(0xf3eddf), wood = Color::rgb8(70, 50, 36), blue = Color::rgb8(40, 40, 220);
  PortraitFramed* p = add({50, 50, 200, 200});
  p->set_frame(Texture::create(test_ring(256)));
  p->set_fill_color(Color::transparent());
  p->set_portrait_sheet(Texture::create(test_sheet()), 2);  // the blue cell
  ASSERT_TRUE(h.screenshot(artefact("portrait_framed.png")));

  // Relative to the portrait: the figure covers 0.05 .. 0.95 of it, the ring 0.41 .. 0.47.
  auto expect_at = [&](double u, double v, Color expected) {
    SCOPED_TRACE(::testing::Message() << "at " << u << ", " << v);
    expect_color(h.pixel(50 + static_cast<int>(u * 200), 50 + static_cast<int>(v * 200)), expected);
  };
  expect_at(0.5, 0.5, blue);    // inside the ring
  expect_at(0.1, 0.1, blue);    // above the split, beyond the ring: the figure pops out
  expect_at(0.5, 0.06, blue);   // above the split the figure also covers the back of the ring
  expect_at(0.1, 0.9, paper);   // below the split, beyond the ring: cut away
  expect_at(0.5, 0.94, wood);   // the ring's front half lies over the figure
  expect_at(0.02, 0.02, paper); // beyond the figure itself
  expect_at(0.5, 0.99, paper);
  expect_at(0.06, 0.40, blue);   // on the ring's band, a little above the split and below it
  expect_at(0.06, 0.60, wood);

  // The same portrait drawn larger looks the same, only sharper.
  p->set_scale({1.5, 1.5});
  expect_color(h.pixel(50 + static_cast<int>(0.1 * 300), 50 + static_cast<int>(0.1 * 300)), blue);
  expect_color(h.pixel(50 + static_cast<int>(0.1 * 300), 50 + static_cast<int>(0.9 * 300)), paper);
}

// The game's own art, when the build has made it: the four ages of one person, kept as
// test-artefacts/portrait_framed_people.png for review.
TEST_F(Portraits, PeopleFromTheGeneratedSheets) {
  paths::set_resource_root(KH_RESOURCE_DIR);
  PreviewConfig::reset();
  if (!PreviewConfig::texture("assets/ui/public/people/001-male.png")) GTEST_SKIP() << "no generated portraits";
  h.resize(960, 520);
  h.root().add<ColorRect>(Color::rgb(0xe0d1b9))->set_rect({0, 0, 960, 520});
  for (int age = 0; age < 4; ++age) {
    add_person_portrait(h.root(), {20 + age * 236.0, 20}, 220, Json{{"person_id", 1}, {"age", 16 + age * 20}});
    add_person_portrait(h.root(), {20 + age * 236.0, 280}, 220,
                        Json{{"person_id", 12}, {"gender", "female"}, {"age", 16 + age * 20}});
  }
  ASSERT_TRUE(h.screenshot(artefact("portrait_framed_people.png")));
  const Color centre = h.pixel(130, 130);
  EXPECT_FALSE(std::abs(centre.r - 0xe0 / 255.0f) < 0.01f && std::abs(centre.g - 0xd1 / 255.0f) < 0.01f);
}

}  // namespace
}  // namespace kh
