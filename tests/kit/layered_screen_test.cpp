// Esc on a screen with layers: the first open layer that takes the key has it, innermost
// first; with none open the back action runs; a screen that takes no Esc leaves the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/layered_screen.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

// A layer that is open or not, and that takes the key only when told to.
class FakeLayer : public Layer {
 public:
  FakeLayer(std::string name, std::vector<std::string>& seen) : name_(std::move(name)), seen_(seen) {}
  bool open = false;
  bool takes = true;
  bool is_open() const override { return open; }
  void close() override {
    open = false;
    closed.emit();
  }
  bool handle_escape() override {
    seen_.push_back(name_);
    return takes ? Layer::handle_escape() : false;
  }

 private:
  std::string name_;
  std::vector<std::string>& seen_;
};

class FakeScreen final : public LayeredScreen {
 public:
  FakeScreen(std::vector<Layer*> layers, bool takes) : layers_(std::move(layers)), takes_(takes) {}
  int backs = 0;
  int other_keys = 0;

 protected:
  std::vector<Layer*> layers() override { return layers_; }
  void _go_back() override { ++backs; }
  bool takes_escape() const override { return takes_; }
  bool on_other_key(const InputEvent&) override { return ++other_keys > 0; }

 private:
  std::vector<Layer*> layers_;
  bool takes_;
};

TEST(LayeredScreen, EscGoesToTheFirstOpenLayerThatTakesItElseBack) {
  std::vector<std::string> seen;
  FakeLayer inner("inner", seen), middle("middle", seen), outer("outer", seen);
  int closed = 0;
  middle.closed.connect([&] { ++closed; });
  FakeScreen screen({&inner, nullptr, &middle, &outer}, true);

  middle.open = outer.open = true;
  EXPECT_TRUE(screen.handle_escape());
  EXPECT_EQ(seen, (std::vector<std::string>{"inner", "middle"}));  // a closed layer declines
  EXPECT_FALSE(middle.open);
  EXPECT_TRUE(outer.open);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen.backs, 0);

  outer.takes = false;  // open, yet it leaves the key: back runs
  EXPECT_TRUE(screen.handle_escape());
  EXPECT_EQ(screen.backs, 1);
  outer.open = false;
  EXPECT_TRUE(screen.handle_escape());
  EXPECT_EQ(screen.backs, 2);
}

TEST(LayeredScreen, OnlyAFreshEscPressReachesTheLayers) {
  testing::Harness h;
  std::vector<std::string> seen;
  FakeLayer layer("layer", seen);
  FakeScreen* screen = nullptr;
  h.tree().register_screen("layered", [&] {
    auto made = std::make_unique<FakeScreen>(std::vector<Layer*>{&layer}, true);
    screen = made.get();
    return made;
  });
  h.open("layered");
  layer.open = true;
  h.key(SDLK_ESCAPE, /*repeat=*/true);
  EXPECT_TRUE(layer.open);
  EXPECT_EQ(screen->other_keys, 2);  // the repeat's down and up
  h.key(SDLK_ESCAPE);
  EXPECT_FALSE(layer.open);
  h.key(SDLK_ESCAPE);
  EXPECT_EQ(screen->backs, 1);
}

TEST(LayeredScreen, AScreenThatTakesNoEscLeavesItsLayersAlone) {
  std::vector<std::string> seen;
  FakeLayer layer("layer", seen);
  layer.open = true;
  FakeScreen screen({&layer}, false);
  EXPECT_FALSE(screen.handle_escape());
  EXPECT_TRUE(layer.open);
  EXPECT_EQ(screen.backs, 0);
}

}  // namespace
}  // namespace kh
