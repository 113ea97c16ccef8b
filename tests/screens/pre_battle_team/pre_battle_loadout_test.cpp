// The loadout pop-up over a bare canvas: its preselection, its picks, what it answers and the
// size of its card.
#include "screens/pre_battle_team/pre_battle_loadout.hpp"

#include <gtest/gtest.h>

#include "engine/scroll_container.hpp"
#include "engine/button.hpp"
#include "kit/display_font.hpp"
#include "kit/palettes.hpp"
#include "support/frame_pixels.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// Every skill entry carries nothing but its id, so knowing({"a", "b"}) gives a person with two
// rows to tap, and the rest of the person stays fixed.
Json knowing(std::initializer_list<const char*> ids) {
  Json skills = Json::array();
  for (const char* id : ids) skills.push_back({{"id", id}});
  return {{"person_id", 3}, {"gender", "female"}, {"surname", "顾"}, {"given_name", "兰"}, {"age", 24}, {"skills", skills}};
}

// The signal handlers capture `this`, so a host has to stay where it was built: a copy's pop-up
// would still report into the first one. The canvas owns the pop-up, and `popup` merely points at
// it.
struct LoadoutHost {
  testing::Harness h;
  PreBattleLoadout* popup = nullptr;
  std::vector<Json> confirmations;
  int cancellations = 0;

  LoadoutHost() {
    auto* canvas = h.root().add<Control>("Canvas");
    canvas->set_rect({0, 0, 1080, 1920});
    popup = canvas->add<PreBattleLoadout>();
    popup->confirmed.connect([this](const Json& ids) { confirmations.push_back(ids); });
    popup->cancelled.connect([this] { ++cancellations; });
    h.frame();
  }
  // The frame after opening lets the rows be built and laid out before a test looks for them or
  // presses them.
  void open(const Json& person, const Json& selected) {
    popup->open(person, selected, DisplayFont::load_kaiti());
    h.frame();
  }
  // Collected afresh on each call, so no pointer is held across a tap that may rebuild the rows. A
  // child without a tap zone is skipped, so the index counts skill rows and not children.
  std::vector<Control*> row_taps() {
    std::vector<Control*> taps;
    for (const auto& row : popup->list()->content().children())
      if (auto* tap = row->template find_as<Control>("loadout_row_tap")) taps.push_back(tap);
    return taps;
  }
  // Taps the n-th skill row.
  void tap_row(size_t n) {
    std::vector<Control*> taps = row_taps();
    // A fatal assertion returns from this helper alone; the calling test carries on after it.
    ASSERT_LT(n, taps.size());
    h.press(*taps[n]);
    h.frame();
  }
  // The outer and inner line of the n-th row's frame as drawn (2 wide, inset 4).
  testing::FramePixels row_look(size_t n) { return testing::frame_pixels(h, *row_taps().at(n)->find_as<Control>("LineFrame"), 2, 4, 2); }
};

TEST(PreBattleLoadout, PreselectsTheFirstTwoDistinctIds) {
  LoadoutHost host;
  // The repeated "a" and the empty id are passed over, so "b" takes the second place and "c" comes
  // too late.
  host.open(knowing({"a", "b", "c"}), Json::array({"a", "a", "", "b", "c"}));
  EXPECT_EQ(host.popup->picked(), Json({"a", "b"}));
  EXPECT_NE(host.h.find_text("2/2"), nullptr);
}

TEST(PreBattleLoadout, AThirdPickDropsTheOldest) {
  LoadoutHost host;
  host.open(knowing({"a", "b", "c"}), Json::array({"a", "b"}));
  host.tap_row(2);
  EXPECT_EQ(host.popup->picked(), Json({"b", "c"}));
  // Row 1 is "b", which is already picked, so the tap takes it out and leaves "c" instead of
  // adding anything.
  host.tap_row(1);
  EXPECT_EQ(host.popup->picked(), Json({"c"}));
  host.tap_row(2);
  EXPECT_EQ(host.popup->picked(), Json::array());
  EXPECT_NE(host.h.find_text("0/2"), nullptr);
}

// A picked row is ruled in red, the others in the frame colour, both lines 2 wide at inset 4;
// a tap repaints the row at once.
TEST(PreBattleLoadout, PickedRowsAreRuledRedAndTheOthersInTheFrameColour) {
  LoadoutHost host;
  host.open(knowing({"a", "b"}), Json::array({"a"}));
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    for (size_t n = 0; n < 2; ++n) {
      // In step 0 the first row is the picked one, in step 1 the second. The two taps at the end
      // of the loop swap them: the first drops "a", the second picks "b".
      const bool picked = (n == 0) == (step == 0);
      const Color line = picked ? card_palette::SELECT_RED : card_palette::LINE_BTN;
      const testing::FramePixels look = host.row_look(n);
      testing::expect_color(look.outer, line);
      // The inner line is drawn at 85 % opacity, so its expected pixel is the line colour mixed
      // over the fill sampled between the two lines.
      testing::expect_color(look.inner, testing::over(line.with_alpha(0.85f), look.between));
      testing::expect_color(look.inside, look.between);
    }
    host.tap_row(0);
    host.tap_row(1);
  }
}

TEST(PreBattleLoadout, TheCloseMarkIsMutedAndDeepensUnderThePointer) {
  LoadoutHost host;
  host.open(knowing({"a"}), Json::array());
  auto* close = host.popup->find_as<Button>("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->caption().color(), card_palette::MUTED);
  host.h.pointer_move(close->global_rect().center());
  EXPECT_EQ(close->caption().color(), card_palette::INK_DEEP);
}

TEST(PreBattleLoadout, ConfirmingNothingConfirmsAnEmptyList) {
  LoadoutHost host;
  host.open(knowing({"a"}), Json::array());
  // An empty pick still goes out as a confirmation with an empty array, which the owner can tell
  // apart from a cancellation.
  host.h.press(*host.h.find("loadout_confirm"));
  host.h.frame();
  ASSERT_EQ(host.confirmations.size(), 1u);
  EXPECT_EQ(host.confirmations[0], Json::array());
  EXPECT_EQ(host.cancellations, 0);
  EXPECT_FALSE(host.popup->is_open());
}

TEST(PreBattleLoadout, EscapeCancelsWhileShownAndIsLeftAloneWhileHidden) {
  LoadoutHost host;
  EXPECT_FALSE(host.popup->handle_escape());
  host.open(knowing({"a", "b"}), Json::array({"a"}));
  EXPECT_TRUE(host.popup->handle_escape());
  EXPECT_EQ(host.cancellations, 1);
  EXPECT_TRUE(host.confirmations.empty());
  // Once closed, the pop-up reports the key as unhandled and must not emit a second cancellation.
  EXPECT_FALSE(host.popup->handle_escape());
  EXPECT_EQ(host.cancellations, 1);
}

TEST(PreBattleLoadout, TheCardGrowsWithTheSkillsKnown) {
  const double heights[] = {504, 632, 768, 904};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(PreBattleLoadout::_card_rect(n).h, heights[n]) << n;
  // The height is capped: after the first skill each one adds 136, so twenty would need 632 + 19 *
  // 136 = 3216 without the limit.
  EXPECT_EQ(PreBattleLoadout::_card_rect(20).h, 1600);
  EXPECT_EQ(PreBattleLoadout::_card_rect(3).x, 172);
}

}  // namespace
}  // namespace kh
