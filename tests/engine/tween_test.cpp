/*
 * Drives tweens and timers through a test scene whose clock moves only when a test advances it, so
 * values and callback times can be checked at exact milliseconds. Each test adds a node, binds a
 * tween or timer to it as owner, advances the clock and reads the node back. The second argument
 * of advance, where given, is the frame step in milliseconds. The easing test needs no scene and
 * checks the curves as plain functions of progress from 0 to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/color_rect.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

TEST(Tween, TracksFollowTheManualClock) {
  testing::Harness h(108, 192);
  auto* box = h.root().add<ColorRect>();
  auto tw = h.tree().create_tween(*box);
  tw->tween(position_of(*box), Vec2{100, 0}, 1.0);
  h.advance(250);
  EXPECT_NEAR(box->position().x, 25, 1e-6);
  h.advance(250);
  EXPECT_NEAR(box->position().x, 50, 1e-6);
  // Runs far past the end of the track: the value must stop exactly on its target, and the
  // finished tween must no longer keep the tree busy.
  h.advance(5000);
  EXPECT_EQ(box->position(), (Vec2{100, 0}));
  EXPECT_TRUE(tw->is_finished());
  EXPECT_FALSE(h.tree().busy());
}

TEST(Tween, SequenceParallelDelayAndCompletion) {
  testing::Harness h(108, 192);
  auto* box = h.root().add<ColorRect>();
  std::vector<double> done_at;
  auto tw = h.tree().create_tween(*box);
  // Step 1: move over 0.4 s, fading in parallel after a 0.2 s delay over 0.4 s (ends at 0.6 s).
  tw->tween(position_of(*box), Vec2{40, 0}, 0.4);
  // from() fixes the starting colour. The delay counts within the step, so the step lasts 0.2 +
  // 0.4 = 0.6 s although the move ends at 0.4 s.
  tw->parallel().tween(modulate_of(*box), Color::white().with_alpha(0), 0.4).from(Color::white()).delay(0.2);
  // Step 2, after the longer of the two: a callback, then a turn.
  tw->callback([&] { done_at.push_back(h.clock().now_ms()); });
  tw->tween(rotation_of(*box), 90, 0.2);
  tw->on_finished([&] { done_at.push_back(h.clock().now_ms()); });

  h.advance(200, 100);
  EXPECT_NEAR(box->position().x, 20, 1e-6);
  EXPECT_FLOAT_EQ(box->modulate().a, 1.0f);  // still in its delay
  h.advance(200, 100);
  EXPECT_NEAR(box->position().x, 40, 1e-6);
  // At 400 ms the fade has run 200 of its 400 ms, hence one half.
  EXPECT_NEAR(box->modulate().a, 0.5, 1e-6);
  EXPECT_TRUE(done_at.empty());
  h.advance(200, 100);
  EXPECT_NEAR(box->modulate().a, 0.0, 1e-6);
  ASSERT_EQ(done_at.size(), 1u);
  EXPECT_EQ(done_at[0], 600);
  h.advance(100, 100);
  // The turn began at 600 ms, in the same frame as the callback, so 100 ms later it is half way to
  // 90 degrees.
  EXPECT_NEAR(box->rotation_degrees(), 45, 1e-6);
  h.advance(100, 100);
  ASSERT_EQ(done_at.size(), 2u);
  EXPECT_EQ(done_at[1], 800);
  EXPECT_NEAR(tw->total_seconds(), 0.8, 1e-9);
}

TEST(Tween, EasingCurves) {
  EXPECT_DOUBLE_EQ(apply_ease(Ease::Linear, 0.25), 0.25);
  EXPECT_NEAR(apply_ease(Ease::SineInOut, 0.5), 0.5, 1e-12);
  EXPECT_NEAR(apply_ease(Ease::SineInOut, 0.25), (1 - std::cos(std::numbers::pi / 4)) / 2, 1e-12);
  EXPECT_NEAR(apply_ease(Ease::SineIn, 0.5), 1 - std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(apply_ease(Ease::SineOut, 0.5), std::sqrt(0.5), 1e-12);
  EXPECT_DOUBLE_EQ(apply_ease(Ease::QuadIn, 0.5), 0.25);
  EXPECT_DOUBLE_EQ(apply_ease(Ease::QuadOut, 0.5), 0.75);
  // Each half is a quadratic scaled to meet at 0.5: 2 × 0.25² = 0.125, and 1 − 2 × 0.25² = 0.875.
  EXPECT_DOUBLE_EQ(apply_ease(Ease::QuadInOut, 0.25), 0.125);
  EXPECT_DOUBLE_EQ(apply_ease(Ease::QuadInOut, 0.75), 0.875);
  for (Ease e : {Ease::Linear, Ease::SineIn, Ease::SineOut, Ease::SineInOut, Ease::QuadIn, Ease::QuadOut,
                 Ease::QuadInOut}) {
    EXPECT_DOUBLE_EQ(apply_ease(e, 0), 0);
    EXPECT_NEAR(apply_ease(e, 1), 1, 1e-12);
  }
}

TEST(Tween, KillStopsWithoutFinishingAndOwnerDeathEndsIt) {
  testing::Harness h(108, 192);
  auto* box = h.root().add<ColorRect>();
  bool finished = false;
  auto tw = h.tree().create_tween(*box);
  tw->tween(position_of(*box), Vec2{100, 0}, 1.0);
  tw->on_finished([&] { finished = true; });
  h.advance(500);
  tw->kill();
  h.advance(1000);
  EXPECT_NEAR(box->position().x, 50, 1e-6);
  EXPECT_FALSE(finished);

  auto* other = h.root().add<ColorRect>();
  auto orphan = h.tree().create_tween(*other);
  bool orphan_finished = false;
  // The tween moves box but belongs to other, so this shows that the owner's death ends it, even
  // while its target lives on.
  orphan->tween(position_of(*box), Vec2{0, 0}, 1.0);
  orphan->on_finished([&] { orphan_finished = true; });
  other->queue_free();
  h.frame();  // freed at the end of this frame
  h.advance(2000);
  EXPECT_FALSE(orphan->running());
  EXPECT_FALSE(orphan_finished);
  EXPECT_NEAR(box->position().x, 50, 1e-6);
}

TEST(Timer, FiresOnTheClockAndDiesWithItsOwner) {
  testing::Harness h(108, 192);
  auto* owner = h.root().add<Control>();
  int once = 0, repeated = 0, orphaned = 0;
  h.tree().start_timer(*owner, 0.25, [&] { ++once; });
  auto every = h.tree().start_timer(*owner, 0.1, [&] { ++repeated; }, true);
  auto* doomed = h.root().add<Control>();
  h.tree().start_timer(*doomed, 0.1, [&] { ++orphaned; });
  doomed->queue_free();
  // Both 0.1 s timers are still pending here, since doomed is only queued to be freed.
  EXPECT_EQ(h.tree().next_timer_ms(), 100);

  h.advance(240, 10);
  EXPECT_EQ(once, 0);
  h.advance(20, 10);
  EXPECT_EQ(once, 1);
  // At 260 ms the repeating timer has fired at 100 and 200; it is stopped before 300.
  EXPECT_EQ(repeated, 2);
  every->stop();
  h.advance(500);
  EXPECT_EQ(repeated, 2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(orphaned, 0);
}

}  // namespace
}  // namespace kh
