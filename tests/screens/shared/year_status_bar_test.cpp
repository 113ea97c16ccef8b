/*
 * Checks the year status bar by reading back the controls it builds: their names, texts and
 * rectangles after a status or a caption is shown. The fixture points the global resource root at
 * a temporary folder, so a test can write a tune file and ask for the caption size again. The
 * lookups skip hidden or discarded controls, which lets a test call the bar repeatedly without
 * running a frame in between.
 */
#include "screens/shared/year_status_bar.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.hpp"
#include "core/paths.hpp"
#include "engine/label.hpp"
#include "kit/display_font.hpp"
#include "kit/preview_config.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

class YearBar : public ::testing::Test {
 protected:
  // The old root is captured in the initializer list, before the body replaces it; the destructor
  // puts it back while dir_ still exists, since members are destroyed after the destructor body.
  YearBar() : previous_(paths::resource_root()) {
    // A resource folder of our own for the tune file (the bar draws without its jade picture).
    paths::set_resource_root(dir_.path());
    PreviewConfig::reset();
    bar_ = YearStatusBar::add(h.root(), {40, 200}, DisplayFont::load_kaiti());
  }
  ~YearBar() override {
    paths::set_resource_root(previous_);
    PreviewConfig::reset();
  }
  void write_tune(const std::string& text) {
    const std::string path = dir_.file("assets/ui/test/year-plaque-tune.json");
    make_dirs(parent_dir(path));
    write_file_atomic(path, text);
  }
  std::vector<Control*> content_named(std::string_view name) {
    std::vector<Control*> out;
    for (const auto& child : bar_->content().children()) {
      auto* c = dynamic_cast<Control*>(child.get());
      // A control queued for deletion can still be among the children, so counting it would mix an
      // earlier status into the current one.
      if (c != nullptr && c->name() == name && c->visible() && !c->is_queued_for_free()) out.push_back(c);
    }
    return out;
  }
  Label* label(std::string_view text) {
    for (const auto& child : bar_->content().children())
      if (auto* l = dynamic_cast<Label*>(child.get()); l && l->text() == text && l->visible() && !l->is_queued_for_free())
        return l;
    return nullptr;
  }

  testing::Harness h;
  testing::TempDir dir_;
  std::string previous_;
  YearStatusBar* bar_ = nullptr;
};

TEST_F(YearBar, ColumnsSeparatorsAndAGroupCentredInTheLastColumn) {
  EXPECT_EQ(bar_->rect(), (Rect{40, 200, 1000, 80}));
  // The content is inset 32 on both sides: 32 + 936 + 32 = 1000.
  EXPECT_EQ(bar_->content().rect(), (Rect{32, 0, 936, 80}));
  EXPECT_EQ(bar_->mouse_filter(), MouseFilter::Ignore);
  bar_->show_status({6, "夏", 2, 3});
  ASSERT_NE(label("第 6 年"), nullptr);
  EXPECT_EQ(label("第 6 年")->rect(), (Rect{0, 0, 264, 80}));
  EXPECT_EQ(label("夏")->rect(), (Rect{264, 0, 264, 80}));
  const auto separators = content_named("year_bar_separator");
  ASSERT_EQ(separators.size(), 2u);
  EXPECT_EQ(separators[0]->rect(), (Rect{262, 24, 2, 32}));
  EXPECT_EQ(separators[1]->rect(), (Rect{526, 24, 2, 32}));
  // Column C runs from 528, 408 wide: the label, 12, then three orbs 52 apart, centred.
  Label* points = label("行动 2");
  ASSERT_NE(points, nullptr);
  const double label_w = points->size().x;
  // Widths are rounded down to even numbers: a content width of 100.3 gives 101 + 4 = 105, hence
  // 104.
  EXPECT_EQ(label_w, std::floor((std::ceil(points->content_width()) + 4) / 2) * 2);
  const double group_w = std::floor((label_w + 12 + 144) / 2) * 2;
  // Dividing by 4 and doubling keeps the left edge even. With a label of 104 the group is 104 + 12
  // + 144 = 260, so left is 528 + 37 * 2 = 602.
  const double left = 528 + std::floor((408 - group_w) / 4) * 2;
  EXPECT_EQ(points->position().x, left);
  std::vector<Control*> orbs = content_named("orb_left");
  const auto rings = content_named("orb_spent");
  // Rings go after the jade orbs because spent points stand to the right: here slots 0 and 1 are
  // jade and slot 2 is a ring.
  orbs.insert(orbs.end(), rings.begin(), rings.end());
  ASSERT_EQ(orbs.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(orbs[static_cast<size_t>(i)]->rect(), (Rect{left + label_w + 12 + 52 * i, 20, 40, 40})) << i;
}

TEST_F(YearBar, OneOrbPerPointJadeForThoseLeft) {
  struct Case {
    int64_t left, per_year;
    size_t jade, rings;
  };
  // The orb total stays within 1 to 12: 0 or -4 per year still gives one orb, 500 gives twelve.
  // Jade never exceeds the total, so 5 of 3 shows three, while the label keeps the unclamped 5.
  for (const Case& c : {Case{3, 3, 3, 0}, Case{2, 3, 2, 1}, Case{0, 3, 0, 3}, Case{0, 0, 0, 1}, Case{2, -4, 1, 0},
                        Case{5, 3, 3, 0}, Case{1, 500, 1, 11}}) {
    bar_->show_status({1, "春", c.left, c.per_year});
    EXPECT_EQ(content_named("orb_left").size(), c.jade) << c.left << "/" << c.per_year;
    EXPECT_EQ(content_named("orb_spent").size(), c.rings) << c.left << "/" << c.per_year;
    EXPECT_NE(label("行动 " + std::to_string(c.left)), nullptr);
  }
  // Twelve orbs overflow column C evenly on both sides rather than being cut.
  const auto spent = content_named("orb_spent");
  // Relies on the last case above being the twelve-orb one: 11 * 52 + 40 = 612, wider than the
  // column's 408.
  EXPECT_GT(spent.back()->rect().right(), 936);
  EXPECT_LT(label("行动 1")->position().x, 528);
}

TEST_F(YearBar, TheCaptionTakesItsTunedSizeTheStatusFormNever) {
  bar_->show_caption("第 9 年 · 年终", YearStatusBar::caption_font_size());
  EXPECT_EQ(label("第 9 年 · 年终")->font_size(), 38);
  EXPECT_EQ(label("第 9 年 · 年终")->rect(), (Rect{0, 0, 936, 80}));
  struct Case {
    const char* tune;
    int size;
  };
  // Fractions are cut off, a file that is not an object falls back to 38, and sizes are held
  // within 12 to 72.
  for (const Case& c : {Case{R"({"font_size": 44.9})", 44}, Case{"[44]", 38}, Case{R"({"font_size": 1e300})", 72},
                        Case{R"({"font_size": -3})", 12}}) {
    write_tune(c.tune);
    EXPECT_EQ(YearStatusBar::caption_font_size(), c.size) << c.tune;
  }
  write_tune(R"({"font_size": 44})");
  bar_->show_status({2, "春", 3, 3});
  EXPECT_EQ(label("第 2 年")->font_size(), 38);
  EXPECT_EQ(label("第 9 年 · 年终"), nullptr);
}

}  // namespace
}  // namespace kh
