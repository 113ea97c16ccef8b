// The member filter bar in both forms, on a design canvas shown at half scale: which members it
// lists and in which order, its tabs and counts, where its drop-downs and menus stand, and the
// scrim's guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "core/paths.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/scroll_container.hpp"
#include "kit/display_font.hpp"
#include "kit/drop_down_menu.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "support/frame_pixels.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

Json person(const std::string& name, int age, double tech_growth, double tech_now, Json extra = Json::object()) {
  Json p = {{"given_name", name},
            {"age", age},
            {"growth", {{"力", 1}, {"技", tech_growth}, {"体", 1}, {"心", 1}}},
            {"stats", {{"力", 1}, {"技", tech_now}, {"体", 1}, {"心", 1}}}};
  for (auto& [key, value] : extra.items()) p[key] = value;
  return p;
}

const std::vector<std::string> kTwoTabs = {"全部", "关注"};

class FilterBarTest : public ::testing::Test {
 protected:
  FilterBarTest() {
    previous_root_ = paths::resource_root();
    paths::set_resource_root(KH_RESOURCE_DIR);
  }
  ~FilterBarTest() override { paths::set_resource_root(previous_root_); }

  // A bar of that form over `people_`: the list panel's inner area, 916 wide, at (82, 342), and
  // the menu layer over the whole canvas.
  MemberFilterBar& make(const FilterBarForm& form, MemberView start = {}) {
    if (canvas_ != nullptr) {
      canvas_->hide();
      canvas_->queue_free();
    }
    canvas_ = _add_design_root(h.root());
    bar_ = std::make_unique<MemberFilterBar>(
        form, kTwoTabs, start, DisplayFont::load_kaiti(),
        [this] {
          std::vector<Json*> out;
          for (Json& p : people_) out.push_back(&p);
          return out;
        },
        [this] {
          ++refreshes_;
          bar_->_paint_tabs();
          bar_->_paint_drops();
        });
    inner_ = canvas_->add<Control>();
    inner_->set_rect({82, 342, 916, 1400});
    inner_->set_mouse_filter(MouseFilter::Ignore);
    if (form.fitted_drops) {
      bar_->_add_filter_bar(*inner_, 0);
    } else {
      bar_->_add_tabs(*canvas_, {40, 192, 1000, 92});
      bar_->_add_filter_bar(*inner_);
    }
    bar_->set_popup_layer(canvas_->add<DropDownMenu>());
    h.frame();
    return *bar_;
  }
  std::vector<std::string> order() {
    std::vector<std::string> names;
    for (const Json* p : bar_->_filtered_sorted()) names.push_back((*p)["given_name"]);
    return names;
  }
  void pick(SortDrop which, std::string_view option) {
    const int first = bar_->form().offers_sort_mode ? 0 : 1;  // the team form has no 排序
    Button* drop = bar_->drop_buttons()[static_cast<size_t>(static_cast<int>(which) - first)];
    ASSERT_TRUE(h.press(*drop));
    h.advance(300);
    Control* option_button = h.find_shown_text(option);
    ASSERT_NE(option_button, nullptr) << option;
    ASSERT_TRUE(h.press(*option_button));
  }
  // A drop-down's rectangle in the inner area's units.
  Rect local(const Control& c) { return c.rect(); }

  testing::Harness h{540, 960};
  Control* canvas_ = nullptr;
  Control* inner_ = nullptr;
  Json people_ = Json::array();
  std::unique_ptr<MemberFilterBar> bar_;
  int refreshes_ = 0;
  std::string previous_root_;
};

TEST_F(FilterBarTest, GrowthKeyFollowsTheAgeFactorAndCurrentTheStats) {
  // Growth counts in full below 30, not at all from 30 to 49, against from 50.
  people_ = Json::array({person("三十", 30, 9, 1), person("五十", 50, 1, 9), person("廿九", 29, 2, 3),
                         person("四九", 49, 5, 4), person("五五", 55, 3, 2), person("少", 16, 1, 5)});
  make(HALL_FILTER_FORM);
  const std::vector<std::string> by_growth = order();
  ASSERT_EQ(by_growth.size(), 6u);
  EXPECT_EQ(by_growth[0], "廿九");
  EXPECT_EQ(by_growth[1], "少");
  // No second key: the two at 0 in any order.
  EXPECT_EQ((std::set<std::string>{by_growth[2], by_growth[3]}), (std::set<std::string>{"三十", "四九"}));
  EXPECT_EQ(by_growth[4], "五十");  // −1 before −3
  EXPECT_EQ(by_growth[5], "五五");

  pick(SortDrop::Order, "低→高");
  EXPECT_EQ(order().front(), "五五");
  EXPECT_EQ(order().back(), "廿九");

  pick(SortDrop::Mode, "当前");
  EXPECT_EQ(order(), (std::vector<std::string>{"三十", "五五", "廿九", "四九", "少", "五十"}));
  EXPECT_TRUE(h.find_shown_text("排序：当前") != nullptr);
  EXPECT_TRUE(h.find_shown_text("顺序：低→高") != nullptr);
  EXPECT_EQ(refreshes_, 2);
}

TEST_F(FilterBarTest, CurrentReadsLegacyKeysAndMissingStatsAsZero) {
  people_ = Json::array({person("甲", 20, 0, 3), {{"given_name", "乙"}, {"stats", {{"dex", 7}}}},
                         {{"given_name", "丙"}}});
  make(TEAM_FILTER_FORM, {0, {1, 1, 0}});
  EXPECT_EQ(order(), (std::vector<std::string>{"乙", "甲", "丙"}));
}

TEST_F(FilterBarTest, TabsListAndCountOnlyLivingMembers) {
  people_ = Json::array({person("甲", 20, 1, 1, {{"followed", true}}), person("乙", 80, 1, 1, {{"followed", true}}),
                         person("丙", 40, 1, 1, {{"deceased", true}, {"followed", true}}), person("丁", 79, 1, 1)});
  make(HALL_FILTER_FORM);
  EXPECT_NE(h.find_shown_text("全部 2"), nullptr);
  EXPECT_NE(h.find_shown_text("关注 1"), nullptr);
  bar_->_set_tab(1);
  EXPECT_EQ(order(), (std::vector<std::string>{"甲"}));

  people_[0]["followed"] = false;
  bar_->_set_tab(1);  // the selected tab refreshes too
  EXPECT_NE(h.find_shown_text("关注 0"), nullptr);
  EXPECT_TRUE(order().empty());
  // The drop-downs still work on an empty list.
  pick(SortDrop::Stat, "心");
  EXPECT_EQ(bar_->view().sort.sort_stat, 3);
}

TEST_F(FilterBarTest, HallFormHasThreeEqualDropsCentredOverTheRule) {
  make(HALL_FILTER_FORM);
  const auto& drops = bar_->drop_buttons();
  ASSERT_EQ(drops.size(), 3u);
  const double w = _even(_even((916.0 - 48) / 3) * 0.9);  // 258
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(local(*drops[k]).w, w);
    EXPECT_EQ(local(*drops[k]).h, 58);
    EXPECT_EQ(local(*drops[k]).y, 8);
  }
  EXPECT_EQ(local(*drops[1]).x - local(*drops[0]).right(), 12);
  EXPECT_EQ(local(*drops[0]).x, 58);  // even((916 − 3 × 258 − 24) / 2)
  EXPECT_EQ(bar_->_filter_scroll_y(), 94);
  Control* rule = h.find("filter_rule");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->rect(), (Rect{20, 82, 876, 4}));
  EXPECT_NE(h.find_shown_text("排序：天赋成长"), nullptr);
  EXPECT_NE(h.find_shown_text("属性：技"), nullptr);
  EXPECT_NE(h.find_shown_text("顺序：高→低"), nullptr);
}

// A drop-down is two lines 2 wide, 4 apart at the inset, over paper at 55 %, in both forms.
TEST_F(FilterBarTest, DropDownsAreTwoThinLinesOverHalfPaper) {
  for (const FilterBarForm& form : {HALL_FILTER_FORM, TEAM_FILTER_FORM}) {
    make(form);
    const Button& drop = *bar_->drop_buttons().front();
    const Vec2 beside = drop.global_transform().apply({-8, 12});
    const Rgba under = h.capture().pixel(static_cast<int>(beside.x), static_cast<int>(beside.y));
    const Color paper = testing::over(card_palette::CARD_PAPER.with_alpha(0.55f), Color::rgb8(under.r, under.g, under.b));
    const testing::FramePixels look = testing::frame_pixels(h, *drop.find_as<Control>("LineFrame"), 2, 4, 2);
    testing::expect_color(look.outer, card_palette::LINE_BTN);
    testing::expect_color(look.between, paper);
    testing::expect_color(look.inner, testing::over(card_palette::LINE_BTN.with_alpha(0.85f), paper));
    testing::expect_color(look.inside, paper);
  }
}

TEST_F(FilterBarTest, TeamFormKeepsItsPairRightAlignedAsCaptionsChange) {
  make(TEAM_FILTER_FORM, {0, {1, 2, 0}});
  ASSERT_EQ(bar_->drop_buttons().size(), 2u);
  EXPECT_EQ(bar_->_filter_scroll_y(), 114);
  EXPECT_EQ(bar_->_drop_caption(0), "属性：体");
  EXPECT_EQ(bar_->_drop_caption(1), "顺序：高→低");
  // The tabs at the left of the same row.
  Control* first_tab = h.find("filter_tab_0");
  ASSERT_NE(first_tab, nullptr);
  EXPECT_EQ(first_tab->rect(), (Rect{40, 28, 160, 58}));
  EXPECT_EQ(h.find("filter_tab_1")->rect(), (Rect{212, 28, 160, 58}));

  const auto check_pair = [&] {
    const Rect a = local(*bar_->drop_buttons()[0]);
    const Rect b = local(*bar_->drop_buttons()[1]);
    EXPECT_EQ(a.y, 28);
    EXPECT_EQ(b.x - a.right(), 12);
    EXPECT_EQ(b.right(), 916 - 40);
    for (Button* drop : bar_->drop_buttons()) EXPECT_EQ(static_cast<int>(drop->size().x) % 2, 0);
  };
  check_pair();
  const double first_w = local(*bar_->drop_buttons()[0]).w;
  bar_->_pick_drop(SortDrop::Stat, 0);
  bar_->_pick_drop(SortDrop::Order, 1);
  EXPECT_EQ(bar_->_drop_caption(0), "属性：力");
  EXPECT_EQ(bar_->_drop_caption(1), "顺序：低→高");
  check_pair();
  EXPECT_EQ(local(*bar_->drop_buttons()[0]).w, first_w);
  EXPECT_EQ(bar_->view().sort.sort_mode, 1);  // always 当前
}

// The menu hangs 4 canvas units under its button at the canvas's half scale, as wide as it, in
// options of the form's height.
TEST_F(FilterBarTest, MenusHangUnderTheirButtonsAtHalfScale) {
  struct Case {
    const FilterBarForm* form;
    SortDrop which;
    size_t button;
    double option_h;
    size_t options;
  };
  for (const Case& c : {Case{&HALL_FILTER_FORM, SortDrop::Mode, 0, 48, 2}, Case{&HALL_FILTER_FORM, SortDrop::Stat, 1, 48, 4},
                        Case{&TEAM_FILTER_FORM, SortDrop::Stat, 0, 56, 4}, Case{&TEAM_FILTER_FORM, SortDrop::Order, 1, 56, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.which));
    make(*c.form);
    Button& drop = *bar_->drop_buttons()[c.button];
    ASSERT_TRUE(h.press(drop));
    ASSERT_TRUE(bar_->menu_open());
    // The first option's corner, and the column of options below it.
    Control* first = h.find_shown("sort_option");
    ASSERT_NE(first, nullptr);
    const Rect under = drop.global_rect();
    const Rect hung = first->global_rect();
    EXPECT_DOUBLE_EQ(hung.x, under.x);
    EXPECT_DOUBLE_EQ(hung.y, under.bottom() + 2);  // 4 canvas units at half scale
    EXPECT_DOUBLE_EQ(hung.w, under.w);
    EXPECT_DOUBLE_EQ(first->size().y, c.option_h);
    EXPECT_EQ(h.count_shown("sort_option"), static_cast<int>(c.options));
    bar_->_close_drop();
    h.frame();
    EXPECT_EQ(h.count_shown("sort_option"), 0);
  }
}

TEST_F(FilterBarTest, ScrimIgnoresPressesForItsFirst250Ms) {
  people_ = Json::array({person("甲", 20, 1, 1), person("乙", 20, 2, 1)});
  make(HALL_FILTER_FORM);
  ASSERT_TRUE(h.press(*bar_->drop_buttons()[2]));
  const Vec2 outside{4, 940};
  h.advance(249, 249);
  h.press_at(outside);
  EXPECT_TRUE(bar_->menu_open());
  h.advance(1, 1);
  h.press_at(outside);
  EXPECT_FALSE(bar_->menu_open());
  EXPECT_EQ(bar_->view().sort.sort_order, 0);
  EXPECT_EQ(refreshes_, 0);
  EXPECT_EQ(order(), (std::vector<std::string>{"乙", "甲"}));
}

// The host's list fills as it scrolls: each row is made once it comes into view, from the record
// the host holds by then (a host may write its records anew while its list stays).
TEST_F(FilterBarTest, RowsAreMadeAsTheyScrollIntoViewFromTheRecordsOfThatMoment) {
  for (int i = 0; i < 40; ++i) people_.push_back(person("p" + std::to_string(i), 20, 5 - i * 0.1, 1));
  make(HALL_FILTER_FORM);
  auto* list = inner_->add<ScrollContainer>();
  list->set_rect({0, 200, 916, 1000});
  std::vector<std::pair<std::string, bool>> made;  // name, last
  bar_->_fill_list(*list, 200, [&](Json& member, double y, bool last) {
    made.emplace_back(member["given_name"], last);
    auto* row = list->content().add<Control>();
    row->set_rect({0, y, 916, 200});
  });
  // Five rows show, and one more is ready below.
  ASSERT_EQ(made.size(), 6u);
  EXPECT_EQ(made.front().first, "p0");
  EXPECT_EQ(made.back().first, "p5");
  EXPECT_EQ(list->max_scroll(), 40 * 200 - 1000);

  Json written = people_;  // the records written anew, elsewhere in memory
  written[20]["given_name"] = "q20";
  people_ = std::move(written);
  made.clear();
  list->set_scroll_vertical(20 * 200);
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made.front().first, "p19");
  EXPECT_EQ(made[1].first, "q20");
  list->set_scroll_vertical(list->max_scroll());
  EXPECT_EQ(made.back(), (std::pair<std::string, bool>{"p39", true}));
  EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const auto& m) { return m.second; }), 1);
}

}  // namespace
}  // namespace kh
