/*
 * Exercises dialogs from the outside: the card builders place title, close mark, body and button,
 * and the overlay shows one card at a time over a dimming scrim. The fixture puts a full-size
 * button behind the overlay that counts the presses reaching it, so a leak through a card or the
 * scrim shows up as a number. The scrim ignores presses for its first 250 ms, so tests that tap it
 * to close must advance the clock first.
 */
#include <gtest/gtest.h>

#include "engine/color_rect.hpp"
#include "kit/dialog.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/label_factory.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/layout.hpp"

namespace kh {
namespace {

// Counts how often the overlay refreshes it; opening a card that is Refreshable should do so once.
class RefreshedCard : public Control, public Refreshable {
 public:
  int refreshes = 0;
  void refresh() override { ++refreshes; }
};

class Dialogs : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    canvas = h.root().add<Control>("design_root");
    canvas->set_size({1080, 1920});
    // The canvas must not take presses itself, or a leaking press would stop there and go
    // uncounted.
    canvas->set_mouse_filter(MouseFilter::Ignore);
    behind = canvas->add<Button>();
    behind->set_rect({0, 0, 1080, 1920});
    behind->pressed.connect([this] { ++presses_behind; });
    overlay = canvas->add<Overlay>();
    // A later sibling, so the overlay is not already last and opening it has to move it to the
    // front.
    canvas->add<Control>("added later")->set_size({10, 10});
  }
  Control* canvas = nullptr;
  Button* behind = nullptr;
  Overlay* overlay = nullptr;
  int presses_behind = 0;
};

TEST_F(Dialogs, DialogCardLayout) {
  int confirms = 0;
  Control* card = _make_dialog(*overlay, "立族", "立族后将覆盖已有存档。", "确认", [&] { ++confirms; });
  // Centred on the canvas: (1080 - 620) / 2 = 230 and (1920 - 400) / 2 = 760.
  EXPECT_EQ(card->rect(), (Rect{230, 760, 620, 400}));
  EXPECT_FALSE(card->visible());
  EXPECT_EQ(h.find_text("立族")->rect(), (Rect{40, 46, 540, 52}));
  EXPECT_EQ(dynamic_cast<Label*>(h.find_text("立族"))->outline_size(), 2);
  EXPECT_EQ(card->find_as<Control>("Close")->rect(), (Rect{510, 26, 84, 84}));
  auto* body = card->find_as<Label>("Body");
  // The body ends where the button begins: 98 + 188 = 286.
  EXPECT_EQ(body->rect(), (Rect{40, 98, 540, 188}));
  EXPECT_TRUE(body->wrap());
  EXPECT_EQ(body->color(), card_palette::INK);
  EXPECT_NE(card->find("PaperRail"), nullptr);

  overlay->open(card);
  h.advance(300);
  Button* confirm = dynamic_cast<Button*>(h.find_text("确认"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->rect(), (Rect{192, 286, 234, 78}));
  h.press(*confirm);
  EXPECT_EQ(confirms, 1);
  h.press_at({300, 900});  // on the card, off its controls: the card stops it
  EXPECT_TRUE(overlay->is_open());
  h.press(*card->find_as<Control>("Close"));
  EXPECT_FALSE(overlay->is_open());
  EXPECT_EQ(presses_behind, 0);
}

TEST_F(Dialogs, WithoutTextOrActionThereIsNoButtonAndTheBodyIsTaller) {
  struct Case {
    std::string text;
    bool with_action;
  };
  // A button needs both a caption and an action; with either one missing the body grows to 266 and
  // ends at 364, 36 above the card's edge.
  for (const Case& c : {Case{"确认", false}, Case{"", true}, Case{"", false}}) {
    overlay->clear();
    Control* card = _make_dialog(*overlay, "确认安排", "正文", c.text, c.with_action ? Action([] {}) : Action());
    EXPECT_EQ(card->find_as<Control>("Body")->rect(), (Rect{40, 98, 540, 266})) << c.text << c.with_action;
    EXPECT_EQ(card->child_count(), 5u);  // fill, rail, title, close mark, body
  }
}

TEST_F(Dialogs, OverlayShowsOneCardAboveTheCanvasAndTheScrimClosesIt) {
  auto* settings = dynamic_cast<RefreshedCard*>(overlay->add_card(std::make_unique<RefreshedCard>()));
  Control* about = _make_dialog_card(*overlay, "关于");
  settings->set_rect({100, 100, 300, 300});
  int closings = 0;
  overlay->closed.connect([&] { ++closings; });
  EXPECT_FALSE(overlay->is_open());
  h.press_at({540, 1500});  // closed: presses reach the screen
  EXPECT_EQ(presses_behind, 1);

  overlay->open(settings);
  EXPECT_EQ(settings->refreshes, 1);
  EXPECT_EQ(overlay->z_index(), OVERLAY_LAYER);
  // Opening moves the overlay behind its siblings in child order, which puts it on top.
  EXPECT_EQ(overlay->index_in_parent(), static_cast<int>(canvas->child_count()) - 1);
  EXPECT_TRUE(overlay->scrim()->visible());
  EXPECT_TRUE(settings->visible());
  EXPECT_FALSE(about->visible());
  overlay->open(about);
  EXPECT_FALSE(settings->visible());
  // Switching to another card hides this one without refreshing it again.
  EXPECT_EQ(settings->refreshes, 1);

  h.press_at({540, 1500});  // the scrim was built with the overlay a moment ago: inside its guard
  EXPECT_TRUE(overlay->is_open());
  h.advance(250);
  h.press_at({540, 1500});
  EXPECT_FALSE(overlay->is_open());
  EXPECT_FALSE(about->visible());
  // Replacing one open card by another is not a closing, so only the tap on the scrim counts.
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(presses_behind, 1);
}

TEST_F(Dialogs, ScrimIgnoresPressesForItsFirst250Ms) {
  int taps = 0;
  auto* host = h.root().add<Control>();
  host->set_size({1080, 1920});
  Button* scrim = host->add_child(DimScrim::button([&] { ++taps; }));
  EXPECT_EQ(scrim->size(), (Vec2{1080, 1920}));
  expect_color(h.pixel(10, 10), Color{0, 0, 0, 1});  // black at 0.48 over the black window
  h.press(*scrim);
  // One millisecond short of the guard; the single step below makes it exactly 250, where presses
  // begin to count.
  h.advance(249);
  h.press(*scrim);
  EXPECT_EQ(taps, 0);
  h.advance(1);
  h.press(*scrim);
  EXPECT_EQ(taps, 1);
  // The painted layer must ignore the mouse, or it would take the presses meant for the button
  // under it.
  EXPECT_EQ(scrim->find_as<Control>("Dim")->mouse_filter(), MouseFilter::Ignore);
}

TEST_F(Dialogs, OnAPhoneShapedWindowTheScrimDarkensAndTakesTheBandsToo) {
  // A taller window than the canvas: bands above and below it show the white behind.
  auto* paper = h.root().add<ColorRect>(Color::white());
  paper->set_fill_parent(true);
  // First in child order, so that it is drawn behind the canvas.
  h.root().move_child(paper, 0);
  // At half size the canvas is 540 by 960, which leaves bands of 120 above and below in a window
  // 1200 high.
  h.resize(540, 1200);
  _fit_design(h.root(), canvas);
  ASSERT_GT(canvas->position().y, 100);
  Control* about = _make_dialog_card(*overlay, "关于");
  overlay->open(about);
  h.advance(250);
  // Black at 0.48 over white leaves 0.52; both sample rows lie inside the bands.
  for (int y : {20, 1180}) expect_color(h.pixel(270, y), Color{0.52f, 0.52f, 0.52f, 1});
  h.press_at({270, 20});  // a tap in a band is a tap on the scrim
  EXPECT_FALSE(overlay->is_open());
  EXPECT_EQ(presses_behind, 0);
}

TEST_F(Dialogs, ClearedOverlayStartsAFreshGuard) {
  // Long enough for the first scrim's guard to run out, so a press ignored later can only be due
  // to the new scrim.
  h.advance(1000);
  overlay->clear();
  Control* card = _make_dialog(*overlay, "确认安排", "摘要", "确认", [] {});
  overlay->open(card);
  h.press_at({540, 200});
  EXPECT_TRUE(overlay->is_open());  // the new scrim's guard runs from the opening
  h.advance(250);
  h.press_at({540, 200});
  EXPECT_FALSE(overlay->is_open());
}

TEST_F(Dialogs, RichBodyKeepsItsColourRuns) {
  // Only the middle run has a colour; the others are drawn in the label's own ink, checked at the
  // end.
  const RichText body = join_runs({{"开山式", {}}, {"·3AP", Rgba{158, 52, 40, 255}}, {"\n造成物理伤害", {}}});
  Control* card = _make_dialog(*overlay, "确认释放", body, "确认", [] {});
  auto* label = card->find_as<Label>("Body");
  EXPECT_EQ(label->text(), "开山式·3AP\n造成物理伤害");
  EXPECT_EQ(label->color_spans(), body.spans);
  EXPECT_TRUE(label->wrap());
  EXPECT_EQ(label->align(), TextAlign::Center);
  EXPECT_EQ(label->color(), card_palette::INK);
}

TEST_F(Dialogs, AScrimActionTakesThePlaceOfClosing) {
  Control* card = _make_dialog_card(*overlay, "战胜");
  int taps = 0;
  overlay->set_scrim_action([&] { ++taps; });
  overlay->open(card);
  h.advance(300);
  h.press_at({540, 100});
  // The action runs instead of the default closing, so the overlay stays open until something else
  // closes it.
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(overlay->is_open());
  // A fresh scrim after clear() keeps the action.
  overlay->clear();
  card = _make_dialog_card(*overlay, "战胜");
  overlay->open(card);
  h.advance(300);
  h.press_at({540, 100});
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(presses_behind, 0);
}

}  // namespace
}  // namespace kh
