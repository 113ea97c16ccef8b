/*
 * Checks the layout arithmetic of the skill pop-up and its life from entering the tree to closing.
 * Opening builds a new card whose height comes from an estimate of the effect text. When the
 * wrapped label turns out taller, the lower part moves down and the card grows around its centre.
 * Expected positions are therefore written in terms of the estimate. Visibility, layer and mouse
 * filter change together on opening and closing, and a counter on the closed signal shows which
 * actions really close it.
 */
#include "kit/popups/skill_detail_popup.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "kit/display_font.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

using namespace card_palette;

// A host: the design canvas (the window is its size) with a sibling below the pop-up.
struct Host {
  testing::Harness h;
  Control* canvas = nullptr;
  SkillDetailPopup* popup = nullptr;
  int closed = 0;

  Host() {
    canvas = h.root().add<Control>("Canvas");
    canvas->set_rect({0, 0, 1080, 1920});
    popup = canvas->add<SkillDetailPopup>();
    canvas->add<Control>("Sibling");
    popup->closed.connect([this] { ++closed; });
  }
  void open(const Json& skill) {
    popup->open(skill, DisplayFont::load_kaiti());
    h.frame();  // the previous card goes at the end of the frame
  }
  // Ask for it again after each open: the earlier card is replaced, so a reference kept across an
  // open would dangle.
  Control& card() const { return *popup->card(); }
  // The result of the search is used unchecked, so pass only names the card is known to have.
  Control& on_card(std::string_view name) const { return *card().find_as<Control>(name); }
  // Looks at the card's direct children only, wants the whole text to match, and returns the first
  // hit or null. A search of the whole window goes through the harness instead.
  Label* text(std::string_view shown) const {
    for (const auto& child : card().children())
      if (auto* label = dynamic_cast<Label*>(child.get()); label && label->text() == shown) return label;
    return nullptr;
  }
};

TEST(SkillDetailEstimate, CountsLinesByCharacterWidthsAndBreaks) {
  const auto width_33 = [](std::string_view) { return 33.0; };  // 16 fit in 528
  struct Case {
    std::string text;
    double line_height;
    double expected;
  };
  // The expected height is lines × max(line height, 34) + 4, but at least 72. Three lines at 34
  // give 106, eight at 40 give 324 and nine give 364. Empty text counts as one line: 34 + 4 = 38,
  // raised to 72.
  const Case cases[] = {
      {"暂无记载", 34, 72},                         // one line: never below 72
      {"暂无记载", 68, 72},                         // 68 + 4 still 72
      {"", 20, 72},
      {"一\n二\n三", 34, 106},                      // two breaks: three lines of the least height 34
      {std::string(16 * 8, 'x'), 40, 324},           // eight full lines
      {std::string(16 * 8 + 1, 'x'), 40, 364},       // one character more starts a ninth
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SkillDetailPopup::estimate_effect_height(c.text, 540, width_33, c.line_height), c.expected)
        << c.text;
  // A character wider than the line still stands alone on its first line.
  EXPECT_DOUBLE_EQ(SkillDetailPopup::estimate_effect_height("x", 540, [](std::string_view) { return 900.0; }, 34),
                   72);
}

TEST(SkillDetailPopup, EntersHiddenOnLayer80AndOpensOn90AboveItsSiblings) {
  testing::Harness h;
  auto* canvas = h.root().add<Control>();
  canvas->set_rect({0, 0, 1080, 1920});
  auto popup = std::make_unique<SkillDetailPopup>();
  popup->set_z_index(5);  // replaced on entering
  SkillDetailPopup* p = canvas->add_child(std::move(popup));
  canvas->add<Control>("Sibling");
  EXPECT_FALSE(p->visible());
  EXPECT_EQ(p->z_index(), 80);
  // While hidden it must let presses through to the screen; once open it has to stop them.
  EXPECT_EQ(p->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(p->size(), Vec2(1080, 1920));
  p->open(Json::object(), DisplayFont::load_kaiti());
  EXPECT_TRUE(p->visible());
  EXPECT_EQ(p->z_index(), 90);
  EXPECT_EQ(p->mouse_filter(), MouseFilter::Stop);
  // It entered as child 0, before the sibling. Opening moves it to the end of the children,
  // besides raising its layer.
  EXPECT_EQ(p->index_in_parent(), 1);
}

TEST(SkillDetailPopup, ASkillWithoutTextsShowsTheFallbacksOnTheSmallestCard) {
  Host host;
  host.open(Json{{"id", "nowhere"}});
  // The shortest effect is 72 high, and 360 + 72 = 432 is under the least height of 500. Centred,
  // that gives y = (1920 - 500) / 2 = 710.
  EXPECT_EQ(host.card().rect(), Rect(230, 710, 620, 500));
  for (const char* shown : {"未名招式", "主动", "暂无记载", "—", "技能效果", "学艺门槛"})
    EXPECT_NE(host.text(shown), nullptr) << shown;
  EXPECT_EQ(host.text("未名招式")->rect(), Rect(168, 50, 332, 52));
  EXPECT_EQ(host.text("主动")->rect(), Rect(168, 106, 332, 36));
  EXPECT_EQ(host.on_card("IconPlace").rect(), Rect(40, 40, 112, 112));
  EXPECT_TRUE(host.on_card("IconPlace").children().empty());  // no icon path: an empty place
  EXPECT_EQ(host.on_card("FlourishRule").rect(), Rect(40, 168, 540, 2));
  EXPECT_EQ(host.on_card("Diamond").rect(), Rect(304, 162, 12, 12));
  EXPECT_EQ(host.text("技能效果")->rect(), Rect(40, 184, 540, 36));
  EXPECT_EQ(host.on_card("Effect").rect(), Rect(40, 222, 540, 72));
  EXPECT_EQ(host.on_card("ThresholdDivider").rect(), Rect(40, 302, 540, 2));
  EXPECT_EQ(host.text("学艺门槛")->position().y, 318);
  EXPECT_EQ(host.text("—")->rect(), Rect(40, 356, 540, 36));
  EXPECT_EQ(host.text("—")->color(), MUTED);
}

TEST(SkillDetailPopup, EightLinesOfEffectMakeATallerCentredCardWithTheThreshold) {
  Host host;
  const Json skill = {{"display_name", "静心诀"}, {"kind", "passive"}, {"stat", "心"}, {"threshold", 6},
                      {"effect_text", "一\n二\n三\n四\n五\n六\n七\n八"}, {"icon", "assets/none.png"}};
  host.open(skill);
  const double effect_h = host.popup->_effect_height("一\n二\n三\n四\n五\n六\n七\n八", 540);
  TextStyle style;
  style.font = DisplayFont::load_kaiti();
  style.size = 28;
  // The line height depends on the font, so it is measured from one character, with 34 as the
  // least. At exactly 34 the effect is 8 × 34 + 4 = 276 high, the card 636, and its top is at 642.
  EXPECT_EQ(effect_h, _even(8 * std::max(layout_text(style, "字").line_height, 34.0) + 4));
  const double card_h = _even(std::max(500.0, 360 + effect_h));
  EXPECT_EQ(host.card().rect(), Rect(230, _even((1920 - card_h) / 2), 620, card_h));
  EXPECT_EQ(host.on_card("ThresholdDivider").position().y, 230 + effect_h);
  Label* stat = host.text("心");
  ASSERT_NE(stat, nullptr);
  // The stat and its number take 40 and 80 side by side, from 250 to 370, so the pair is centred
  // on the card's middle at 310.
  EXPECT_EQ(stat->rect(), Rect(250, 284 + effect_h, 40, 36));
  EXPECT_EQ(stat->color(), Color::rgb(0x987e52));
  EXPECT_EQ(host.text("6")->rect(), Rect(290, 284 + effect_h, 80, 36));
  EXPECT_NE(host.text("被动"), nullptr);
  EXPECT_EQ(host.on_card("IconPlace").children().size(), 1u);  // a path that loads nothing: the placeholder's place
}

TEST(SkillDetailPopup, AnUnderestimatedEffectPushesTheThresholdDownAndKeepsTheCardCentred) {
  Host host;
  // Words of a little over half the width each: wrapped one to a line, while the estimate,
  // which counts characters, fits almost two on a line.
  TextStyle style;
  style.font = DisplayFont::load_kaiti();
  style.size = 28;
  const double m = layout_text(style, "m").width;
  // The cast cuts the fraction off, and the added one brings the word above 0.55 of the width.
  // With an m of 20, 14.85 becomes 15 letters, 300 wide, and two such words no longer fit in 540.
  const std::string word(static_cast<std::size_t>(0.55 * 540 / m) + 1, 'm');
  std::string effect = word;
  for (int i = 1; i < 8; ++i) effect += " " + word;
  host.open(Json{{"effect_text", effect}});
  auto& label = dynamic_cast<Label&>(host.on_card("Effect"));
  // The rest means something only if each word has its own line, so a font that wraps otherwise
  // ends the test here.
  ASSERT_EQ(label.line_count(), 8);
  const double estimate = host.popup->_effect_height(effect, 540);
  const double bottom = 222 + label.content_height();
  // Makes sure the label really reaches past the estimated divider, by more than the 2 that
  // rounding to even could hide.
  ASSERT_GT(bottom + 8, 230 + estimate + 2);
  const double divider_y = host.on_card("ThresholdDivider").position().y;
  EXPECT_EQ(divider_y, _even(bottom + 8));
  EXPECT_EQ(host.text("学艺门槛")->position().y, divider_y + 16);
  EXPECT_EQ(host.text("—")->position().y, divider_y + 54);
  // A shift of 40 makes the card 40 taller and raises its top by 20, so the centre stays where the
  // first layout put it.
  const double shift = divider_y - (230 + estimate);
  const double first_h = _even(std::max(500.0, 360 + estimate));
  EXPECT_EQ(host.card().size().y, first_h + shift);
  EXPECT_EQ(host.card().position().y, _even((1920 - first_h) / 2) - shift / 2);
  EXPECT_EQ(label.position().y, 222);
}

TEST(SkillDetailPopup, OpeningAgainReplacesTheCardAndOnlyCloseEmitsClosed) {
  Host host;
  host.open(Json{{"display_name", "第一式"}});
  host.open(Json{{"display_name", "第二式"}});
  EXPECT_EQ(host.h.find_text("第一式"), nullptr);
  EXPECT_NE(host.text("第二式"), nullptr);
  // Replacing a card is not a closing, so whoever listens to the signal hears nothing yet.
  EXPECT_EQ(host.closed, 0);
  EXPECT_TRUE(host.popup->handle_escape());
  EXPECT_FALSE(host.popup->visible());
  EXPECT_EQ(host.popup->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(host.closed, 1);
  // Once hidden, it reports the key as not handled and does not emit a second time.
  EXPECT_FALSE(host.popup->handle_escape());
  EXPECT_EQ(host.closed, 1);
}

TEST(SkillDetailPopup, TheCloseMarkAndTheScrimCloseItButNotThePressThatOpenedIt) {
  Host host;
  host.open(Json::object());
  auto* mark = dynamic_cast<Control*>(host.h.find_text("×"));
  ASSERT_NE(mark, nullptr);
  // The mark ends at 500 + 84 = 584, so it keeps 36 to the right edge as well as to the top.
  EXPECT_EQ(mark->rect(), Rect(500, 36, 84, 84));
  host.h.press_at({100, 100});  // on the scrim at once: ignored
  host.h.press_at({540, 800});  // on the card: it stops the press
  EXPECT_TRUE(host.popup->visible());
  // The scrim takes presses only some time after opening, and 300 is enough. The card is pressed
  // again first, to show that it still holds presses back once the scrim is awake.
  host.h.advance(300);
  host.h.press_at({540, 800});
  EXPECT_TRUE(host.popup->visible());
  host.h.press_at({100, 100});
  EXPECT_FALSE(host.popup->visible());
  EXPECT_EQ(host.closed, 1);
  host.open(Json::object());
  // No time is advanced after this second opening: the mark works at once, and only the scrim has
  // to wait.
  host.h.press(*dynamic_cast<Control*>(host.h.find_text("×")));
  EXPECT_FALSE(host.popup->visible());
  EXPECT_EQ(host.closed, 2);
}

}  // namespace
}  // namespace kh
