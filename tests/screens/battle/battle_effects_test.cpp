// The feedback of resolved actions: which picture a result shows, the picture's life at the
// centre line, and the HP floats over the rows that changed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle_fixture.hpp"
#include "core/files.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/color_rect.hpp"
#include "engine/picture.hpp"
#include "kit/audio/audio_manager.hpp"
#include "screens/battle/reveal_veil.hpp"
#include "support/text_ink.hpp"

namespace kh::testing {
namespace {

// For example, "guard-seal" gives assets/ui/battle/battle-effect-guard-seal-v1.png. The file names
// use hyphens where the battle_effect keys use underscores.
std::string picture(const char* name) { return std::string("assets/ui/battle/battle-effect-") + name + "-v1.png"; }

TEST_F(BattleScreenTest, TheEffectPictureIsChosenByTheFirstRuleThatApplies) {
  struct Case {
    const char* what;
    // In these brace lists a string paired with a value becomes an object member, so {{{"hit",
    // false}}} is an array holding one object. The depth of the braces matters: one pair fewer
    // would make "hits" an object instead of a list.
    Json result;
    std::string expected;
  };
  // Many cases hold two competing reasons, so the table fixes their order. A miss with a list of
  // hits shows nothing, even with a key. Otherwise the result's own key wins, then the catalogue
  // skill's key, and an unknown key falls through to the critical picture. Without these, the
  // damage type, healing, statuses or an AP change decide, and among statuses a shield beats
  // another one.
  const std::vector<Case> cases = {
      {"direct damage that missed", {{"hits", {{{"hit", false}}}}, {"hit", false}, {"battle_effect", "physical_slash"}, {"damage", 0}}, ""},
      {"hostile skill without hits that missed keeps its key", {{"hit", false}, {"battle_effect", "debuff_curse"}}, picture("debuff-curse")},
      {"missed without a key shows nothing", {{"hit", false}}, ""},
      {"the skill's key beats the critical picture", {{"hits", {{{"hit", true}}}}, {"hit", true}, {"crit", true}, {"battle_effect", "guard_seal"}, {"damage", 30}}, picture("guard-seal")},
      {"the catalogue skill's key when the result has none", {{"skill_id", "force_find_opening"}, {"damage", 12}}, picture("critical-burst")},
      {"critical without a key", {{"crit", true}, {"damage", 12}, {"battle_effect", "no_such_key"}}, picture("critical-burst")},
      {"damage over time from an unknown source is magic", {{"skill_id", "no_such_skill"}, {"damage", 9}, {"damage_type", "magic"}}, picture("magic-swirl")},
      {"magical damage", {{"damage", 9}, {"damage_type", "magical"}}, picture("magic-swirl")},
      {"damage of no type is physical", {{"damage", 9}}, picture("physical-slash")},
      {"healing", {{"healing", 20}}, picture("healing-wave")},
      {"a shield status", {{"applied_statuses", {"中毒", "护盾"}}}, picture("guard-seal")},
      {"a shield by id", {{"applied_statuses", {"shield_small"}}}, picture("guard-seal")},
      {"another status", {{"applied_statuses", {"中毒"}}}, picture("debuff-curse")},
      {"only AP changed", {{"ap_change", -1}}, picture("debuff-curse")},
      {"nothing happened", Json::object(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BattleScreen::_effect_path_for(c.result), c.expected) << c.what;
}

// The battle is opened past its veil in SetUp, so each test can hand made-up results straight to
// the feedback methods without using a skill first.
class BattleEffects : public BattleScreenTest {
 protected:
  void SetUp() override {
    Json members = Json::array();
    for (int i = 0; i < 5; ++i) members.push_back(fighter_person(i + 1, "male", "一", 40, {"force_basic_slash"}));
    open(clan_record(members, rival(1, {"force_basic_slash"})));
  }
  // Both lists hold only what is visible and not queued for freeing, so feedback that has ended
  // counts as gone even before its node is destroyed.
  std::vector<Label*> floats() { return shown_named<Label>("HpFloat"); }
  std::vector<Picture*> effects() { return shown_named<Picture>("SkillEffect"); }
};

TEST_F(BattleEffects, APictureGrowsFadesAndIsGoneAfterItsTime) {
  screen()._play_skill_effect({{"ok", true}, {"damage", 10}, {"damage_type", "magic"}});
  h.frame();
  ASSERT_EQ(effects().size(), 1u);
  // The reference is good only while the picture lives. After the last advance the test asks
  // effects() again instead of touching it.
  Picture& shown = *effects()[0];
  EXPECT_LE(std::max(shown.size().x, shown.size().y), 800);
  // The centre is worked out from the position and the unscaled size, so the growing scale plays
  // no part in it.
  EXPECT_DOUBLE_EQ(shown.position().y + shown.size().y / 2, 820);
  EXPECT_NEAR(shown.position().x + shown.size().x / 2, 540, 1);
  EXPECT_NEAR(shown.scale().x, 0.82, 0.01);
  h.advance(1500);
  EXPECT_NEAR(shown.scale().x, 1.12, 0.01);
  EXPECT_LT(shown.modulate().a, 0.2f);
  // At 1500 ms the picture is still there, nearly transparent; another 100 ms takes it past its
  // end.
  h.advance(100);
  EXPECT_TRUE(effects().empty());
}

TEST_F(BattleEffects, AResultNotOkOrMissedShowsNothing) {
  // Two reasons for silence are tried on both methods: a result that is not ok, despite its damage
  // of 10, and an ok result whose hits all missed.
  screen()._play_skill_effect({{"ok", false}, {"damage", 10}});
  screen()._play_hp_float_from_result({{"ok", false}, {"damage", 10}});
  screen()._play_skill_effect({{"ok", true}, {"hits", {{{"hit", false}}}}, {"hit", false}, {"damage", 0}});
  screen()._play_hp_float_from_result({{"ok", true}, {"hits", {{{"hit", false}}}}, {"hit", false}, {"damage", 0}});
  h.frame();
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(floats().empty());
}

TEST_F(BattleEffects, AReflectedAttackFloatsOverBothRowsAndARefreshLeavesThem) {
  // The player's 120 damage floats over the enemy's row. The two reflections are added into one
  // float over the attacker's own row: 7 + 5 = 12.
  screen()._play_hp_float_from_result(
      {{"ok", true}, {"side", "player"}, {"damage", 120}, {"reflections", {{{"damage", 7}}, {{"damage", 5}}}}});
  screen()._play_skill_effect({{"ok", true}, {"damage", 120}});
  // The refresh runs while the floats and the picture are alive, and both must survive it; a cast
  // ring, in contrast, is discarded by a refresh.
  screen()._refresh_hud();
  h.frame();
  std::vector<Label*> shown = floats();
  ASSERT_EQ(shown.size(), 2u);
  // The order in which the floats are found is not relied on; the text tells them apart. If
  // neither reads -120, the text checks below fail.
  const Label* damage = shown[0]->text() == "-120" ? shown[0] : shown[1];
  const Label* reflected = shown[0]->text() == "-120" ? shown[1] : shown[0];
  EXPECT_EQ(damage->text(), "-120");
  EXPECT_EQ(reflected->text(), "-12 反伤");
  EXPECT_NEAR(damage->position().y, 156 - 26, 2);  // over the enemy's row
  EXPECT_GT(reflected->position().y, 820);    // over the player's own row
  EXPECT_EQ(effects().size(), 1u);
  // Since y grows downwards, a smaller y means the float has risen. The labels are not used after
  // the next advance, which ends their life.
  h.advance(400);
  EXPECT_LT(damage->position().y, 156 - 26);
  h.advance(500);
  EXPECT_TRUE(floats().empty());
}

// Floats of one row overlap one another by design; they keep clear of every other text all the
// way up (the enemy's rises towards the retreat link).
TEST_F(BattleEffects, FloatsRiseClearOfEveryOtherText) {
  screen()._play_hp_float_from_result(
      {{"ok", true}, {"side", "player"}, {"damage", 9}, {"reflections", {{{"damage", 1234}}}}});
  // An enemy action puts its damage over the player's row and its healing over the enemy's.
  // Together with the call above, both rows get floats, and the long numbers make some of them
  // wide.
  screen()._play_hp_float_from_result({{"ok", true}, {"side", "enemy"}, {"damage", 12345}, {"healing", 7}});
  // The samples run from 100 to 700 ms, while the floats are still on their way up.
  for (int ms = 100; ms < 800; ms += 100) {
    h.advance(100);
    for (const testing::TextFault& fault : testing::text_faults(h.root())) {
      const std::string& what = fault.description;
      const size_t first = what.find("HpFloat");
      // A fault that names HpFloat once sets a float against some other text and fails. Two names
      // mean two floats over each other, which is allowed, and none means the fault does not
      // concern floats.
      const bool float_and_other = first != std::string::npos && what.find("HpFloat", first + 1) == std::string::npos;
      EXPECT_FALSE(float_and_other) << ms << " ms: " << what;
    }
  }
}

TEST_F(BattleEffects, EnemyHealingFloatsBlueOverTheEnemyRow) {
  screen()._play_hp_float_from_result({{"ok", true}, {"side", "enemy"}, {"healing", 30}, {"damage", 4}});
  h.frame();
  for (Label* shown : floats()) {
    if (shown->text() == "+30") EXPECT_NEAR(shown->position().y, 156 - 26, 2);
    else EXPECT_EQ(shown->text(), "-4");
  }
  // The loop above would pass with no floats at all, so the count is needed to show that both
  // appeared.
  EXPECT_EQ(floats().size(), 2u);
}

TEST_F(BattleEffects, AnEnemyCastRingsItsIconAndARefreshDiscardsTheRing) {
  // Of these three results only the first gives a ring: it is the enemy's and names both a fighter
  // and a skill.
  screen()._spawn_enemy_skill_ring({{"side", "enemy"}, {"fighter_index", 0}, {"skill_index", 0}});
  screen()._spawn_enemy_skill_ring({{"side", "player"}, {"fighter_index", 0}, {"skill_index", 0}});
  screen()._spawn_enemy_skill_ring({{"side", "enemy"}});  // a turn-start result has no icon
  h.frame();
  std::vector<Picture*> rings = shown_named<Picture>("CastRing");
  ASSERT_EQ(rings.size(), 1u);
  Picture& ring = *rings[0];
  EXPECT_NEAR(ring.scale().x, 1.0, 0.02);
  // 425 ms is half of the ring's time, where the ease has covered 1 - 0.5² = 0.75 of the way: 1 +
  // 0.9 × 0.75 = 1.675. The next 440 ms bring it to 865 ms, past its end at 850.
  h.advance(425);
  EXPECT_NEAR(ring.scale().x, 1 + 0.9 * 0.75, 0.03);  // quadratic, easing out, at half time
  h.advance(440);
  EXPECT_TRUE(shown_named<Picture>("CastRing").empty());

  screen()._spawn_enemy_skill_ring({{"side", "enemy"}, {"fighter_index", 0}, {"skill_index", 0}});
  screen()._refresh_hud();
  h.frame();
  EXPECT_TRUE(shown_named<Picture>("CastRing").empty());
}

// The audio service over a silent backend, as the game runs it beside every screen.
class BattleSounds : public BattleEffects {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<audio::SilentBackend>();
    // The plain pointer has to be taken before the move below, which hands the backend to the
    // AudioManager; the tree in turn owns the manager.
    silent_ = backend.get();
    audio_ = h.tree().add_service(std::make_unique<AudioManager>(std::move(backend)));
    services().provide<AudioManager>(audio_);
    // The base SetUp opens the screen, so it comes last: the audio service is already provided
    // when the screen is entered.
    BattleEffects::SetUp();
  }
  // The harness's tree owns the manager, so the service entry is cleared before the fixture is
  // destroyed and no later lookup can reach a dead pointer.
  void TearDown() override { services().provide<AudioManager>(nullptr); }
  size_t effect_sounds() const {
    size_t n = 0;
    // rfind with position 0 matches only at the start of the name, and the comparison adds 1 or 0.
    // Sounds with other names, such as those of button presses, are left out.
    for (const auto& play : silent_->plays()) n += file_name(play.source).rfind("battle-effect-", 0) == 0;
    return n;
  }
  AudioManager* audio_ = nullptr;
  audio::SilentBackend* silent_ = nullptr;
};

TEST_F(BattleSounds, EachPictureShownSoundsUnlessBattleSoundsAreOff) {
  use_skill(0, 0);
  ASSERT_EQ(effects().size(), 1u);
  EXPECT_EQ(effect_sounds(), 1u);

  audio_->set_battle_enabled(false);
  screen()._play_skill_effect({{"ok", true}, {"damage", 10}});
  h.frame();
  // The first picture is still in its life, so there are now two. The sound count stays at 1, as
  // switching battle sounds off silences the new picture without hiding it.
  EXPECT_EQ(effects().size(), 2u);
  EXPECT_EQ(effect_sounds(), 1u);
}

TEST(RevealVeilShader, DarkAtFirstThenOpensFromTheCentre) {
  struct Moment {
    // The distance from the centre is doubled: it is 0 at the centre, 1 at the middle of an edge
    // and about 1.414 in a corner. The final radius of 1.62 lies beyond the corner, so nothing
    // stays dark, while the negative start covers even the centre.
    double radius, centre, edge, corner;
  };
  // The radius at 0 s, 0.3 s and 0.45 s of its quadratic ease from −0.28 to 1.62 over 0.9 s.
  const std::vector<Moment> moments = {
      {-0.28, 1, 1, 1},
      {-0.28 + 1.9 * (1 - 4.0 / 9), 0, 0.897, 1},
      {-0.28 + 1.9 * 0.75, 0, 0, 0.9975},
      {1.62, 0, 0, 0},
  };
  for (const Moment& m : moments) {
    EXPECT_NEAR(ENTER_REVEAL_SHADER(m.radius, RevealVeil::SOFTNESS, 0.5, 0.5), m.centre, 0.002) << m.radius;
    // The middle of the right edge and the middle of the top edge lie at the same distance, so
    // they share one expected value.
    EXPECT_NEAR(ENTER_REVEAL_SHADER(m.radius, RevealVeil::SOFTNESS, 1.0, 0.5), m.edge, 0.002) << m.radius;
    EXPECT_NEAR(ENTER_REVEAL_SHADER(m.radius, RevealVeil::SOFTNESS, 0.5, 0.0), m.edge, 0.002) << m.radius;
    EXPECT_NEAR(ENTER_REVEAL_SHADER(m.radius, RevealVeil::SOFTNESS, 0.0, 1.0), m.corner, 0.002) << m.radius;
  }
}

// The veil as drawn follows its rule at every radius, opening and closing again, so nothing of
// an earlier frame is left in it: clear well inside the radius, flat shade well beyond the soft
// edge, and between them the shade at the rule's opacity (drawn from a quarter-size picture).
TEST(RevealVeilDrawing, EveryFrameShowsTheRuleAtItsRadius) {
  Harness h(270, 480);
  // Over white, a shade of opacity a gives 1 + (shade - 1) × a in each channel, which is the value
  // expected below.
  h.root().add<ColorRect>(Color::white())->set_rect({0, 0, 270, 480});
  auto* veil = h.root().add<RevealVeil>();
  veil->set_rect({0, 0, 270, 480});
  const Color shade = RevealVeil::SHADE;
  // The last two radii shrink again after the full opening, so a pixel left clear by an earlier
  // frame would show up.
  for (double radius : {-0.28, 0.1, 0.5, 0.9, 1.3, 1.62, 0.7, 0.3}) {
    veil->set_radius(radius);
    for (int y = 6; y < 480; y += 29)
      for (int x = 4; x < 270; x += 23) {
        // The half added to x and y samples the middle of the pixel, in units of the whole
        // picture.
        const double u = (x + 0.5) / 270, v = (y + 0.5) / 480;
        const double d = 2 * std::hypot(u - 0.5, v - 0.5);
        const float a = static_cast<float>(ENTER_REVEAL_SHADER(radius, RevealVeil::SOFTNESS, u, v));
        // Outside the soft edge, with 0.05 to spare on either side, the shade is flat and has to
        // match within 1.5 steps of 255. Within it, the enlarged small picture only approximates
        // the rule, so 0.06 is allowed.
        const float tolerance = d < radius - 0.05 || d > radius + RevealVeil::SOFTNESS + 0.05 ? 1.5f / 255 : 0.06f;
        const Color seen = h.pixel(x, y);
        EXPECT_NEAR(seen.r, 1 + (shade.r - 1) * a, tolerance) << "radius " << radius << " at " << x << ", " << y;
      }
  }
}

TEST_F(BattleScreenTest, TheVeilStopsPressesForItsLifeAtEntry) {
  Json members = Json::array();
  for (int i = 0; i < 5; ++i) members.push_back(fighter_person(i + 1, "male", "一", 40, {"force_basic_slash"}));
  open(clan_record(members, rival(1, {"force_basic_slash"})), false);  // 300 ms in
  std::vector<RevealVeil*> veils = shown_named<RevealVeil>("RevealVeil");
  ASSERT_EQ(veils.size(), 1u);
  // A third of the 0.9 s has passed, so the ease stands at 1 - (2/3)² = 5/9 and the radius at
  // about 0.78.
  EXPECT_NEAR(veils[0]->radius(), -0.28 + 1.9 * (1 - 4.0 / 9), 0.05);
  EXPECT_EQ(veils[0]->modulate().a, 1.0f);
  h.press(*skill_button(0, 0));
  // The second press comes at about 700 ms, when the veil is already fading but must still stop
  // it. The result of either press is not checked; the absence of an overlay is.
  h.advance(400);
  h.press(*skill_button(0, 0));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  EXPECT_LT(veils[0]->modulate().a, 1.0f);  // fading since 0.62 s
  // This brings the time to about 1000 ms, when the veil has been removed, so veils[0] is not used
  // again. The same press then reaches the button.
  h.advance(300);
  EXPECT_TRUE(shown_named<RevealVeil>("RevealVeil").empty());
  ASSERT_TRUE(h.press(*skill_button(0, 0)));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Confirm);
}

}  // namespace
}  // namespace kh::testing
