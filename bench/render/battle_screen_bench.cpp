// The battle screen at 1080 × 1920 on the software renderer, with the HUD full: five fighters a
// side, statuses on both sides and the centre block showing the last result. Times a warm
// frame of the whole screen and a HUD refresh (the HUD rebuilt whole, as at each of its
// moments), then prints the machine's load beside the figures. Then the entry reveal veil: the
// screen ticking one frame at a time (16 ms of the manual clock, tweens run, the whole screen
// drawn) with and without the veil opening over it, and with the veil, two effect pictures and
// four HP floats in flight together. The CPU column is the figure to read on a shared machine.
//
//   build/bench/render/battle_screen_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "core/paths.hpp"
#include "engine/button.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/battle/reveal_veil.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

Json person(int id, const std::string& gender, const std::string& surname, const std::string& given, int stat) {
  return {{"person_id", id},
          {"gender", gender},
          {"surname", surname},
          {"given_name", given},
          {"age", 18 + 9 * (id % 6)},
          {"stats", {{"力", stat}, {"技", stat}, {"体", stat}, {"心", stat}}},
          {"skills", {{{"id", "body_guard_stance"}}, {{"id", "tech_feint"}}}},
          {"action", "可行动"}};
}

Json battle_record() {
  Json members = Json::array(), rivals = Json::array();
  const char* given[] = {"长风", "映雪", "守拙", "若兰", "怀远"};
  for (int i = 0; i < 5; ++i) {
    members.push_back(person(i + 1, i % 2 ? "female" : "male", "顾", given[i], 30));
    rivals.push_back(person(20 + i, i % 2 ? "male" : "female", "沈", given[4 - i], 30));
  }
  return {{"clan", {{"surname", "顾"}, {"clan_name", "顾氏"}}},
          {"world", {{"year", 10}, {"decade_cleared", -1}}},
          {"members", members},
          {"enemy",
           {{"id", "bench-rival"},
            {"challenge_year", 10},
            {"decade", 0},
            {"source", "seed"},
            {"balance_revision", 5},
            {"surname", "沈"},
            {"clan_name", "沈氏"},
            {"members", rivals}}},
          {"battle_team", {{"slots", Json::array()}}}};
}

Button* first_enabled(const Node& node, std::string_view name) {
  if (auto* b = dynamic_cast<const Button*>(&node);
      b && b->name() == name && !b->disabled() && !b->is_queued_for_free())
    return const_cast<Button*>(b);
  for (const auto& child : node.children())
    if (Button* found = first_enabled(*child, name)) return found;
  return nullptr;
}

Button* with_text(const Node& node, std::string_view text) {
  if (auto* b = dynamic_cast<const Button*>(&node);
      b && b->text() == text && b->visible_in_tree() && !b->is_queued_for_free())
    return const_cast<Button*>(b);
  for (const auto& child : node.children())
    if (Button* found = with_text(*child, text)) return found;
  return nullptr;
}

// The screen after one whole round: the player's guard and feint, the rival's answer.
struct Stage {
  testing::Harness harness{1080, 1920};
  SaveManager save;
  Stage() {
    paths::set_resource_root(KH_RESOURCE_DIR);
    SkillCatalog::unload();
    services().provide<SaveManager>(&save);
    save.current() = battle_record();
    harness.tree().register_screen("battle", [] { return std::make_unique<BattleScreen>(); });
    harness.open("battle");
    harness.advance(1000);
    for (int use = 0; use < 2; ++use) {
      if (Button* skill = first_enabled(harness.root(), "SkillButton")) harness.press(*skill);
      harness.advance(300);
      if (Button* ok = with_text(harness.root(), "确认")) harness.press(*ok);
      harness.advance(50);
    }
    if (Button* end = harness.find_as<Button>("EndRound")) harness.press(*end);
    harness.advance(300);
    if (Button* ok = with_text(harness.root(), "确认")) harness.press(*ok);
    harness.advance(8000, 50);
  }
  BattleScreen& screen() { return *dynamic_cast<BattleScreen*>(harness.tree().current_screen()); }
};

Stage& stage() {
  static Stage shared;
  return shared;
}

void BM_BattleFrame(benchmark::State& state) {
  Stage& s = stage();
  const BattleState& battle = s.screen().battle();
  state.counters["player_statuses"] = static_cast<double>(battle.player_statuses.size());
  state.counters["enemy_statuses"] = static_cast<double>(battle.enemy_statuses.size());
  for (int i = 0; i < 3; ++i) s.harness.capture();
  for (auto _ : state) {
    s.harness.tree().queue_redraw();
    s.harness.pixel(0, 0);  // draws the whole tree and waits for the renderer
  }
}

void BM_HudRefresh(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    s.screen()._refresh_hud();
    s.harness.frame();  // the old HUD is freed at the end of the frame
  }
}

void collect_named(Node& node, std::string_view name, std::vector<Node*>& out) {
  if (node.name() == name && !node.is_queued_for_free()) out.push_back(&node);
  for (const auto& child : node.children()) collect_named(*child, name, out);
}

size_t count_named(Node& node, std::string_view name) {
  std::vector<Node*> found;
  collect_named(node, name, found);
  return found.size();
}

// Whatever the feedback left on screen, gone at the end of the frame.
void clear_feedback(Stage& s) {
  std::vector<Node*> found;
  for (const char* name : {"RevealVeil", "SkillEffect", "HpFloat"}) collect_named(s.harness.root(), name, found);
  for (Node* node : found) node->queue_free();
  s.harness.frame();
}

enum class Feedback { None, Veil, VeilEffectsFloats };

void start_feedback(Stage& s, Feedback feedback) {
  if (feedback == Feedback::None) return;
  s.screen()._play_enter_reveal();
  if (feedback != Feedback::VeilEffectsFloats) return;
  s.screen()._play_skill_effect({{"ok", true}, {"battle_effect", "physical_slash"}});
  s.screen()._play_skill_effect({{"ok", true}, {"battle_effect", "magic_swirl"}});
  // Damage, healing and a reflection make three floats; a second hit the fourth.
  s.screen()._play_hp_float_from_result(
      {{"ok", true}, {"damage", 120}, {"healing", 40}, {"reflections", {{{"damage", 12}}}}});
  s.screen()._play_hp_float_from_result({{"ok", true}, {"side", "enemy"}, {"damage", 86}});
}

// One frame every 16 ms of the manual clock, the tweens run and the whole screen drawn. The
// feedback starts again (off the clock) before the veil and the floats end, so every timed
// frame has all of it in flight, at every moment of its course.
void BM_TickingFrame(benchmark::State& state, Feedback feedback) {
  Stage& s = stage();
  constexpr int kFramesPerRun = 48;  // 0.77 s: the floats live 0.8 s, the veil 0.9 s
  clear_feedback(s);
  start_feedback(s, feedback);
  int frame = 0;
  for (auto _ : state) {
    if (++frame == kFramesPerRun) {
      state.PauseTiming();
      clear_feedback(s);
      start_feedback(s, feedback);
      frame = 0;
      state.ResumeTiming();
    }
    s.harness.clock().advance(16);
    s.harness.tree().queue_redraw();
    s.harness.frame();
  }
  state.counters["veils"] = static_cast<double>(count_named(s.harness.root(), "RevealVeil"));
  state.counters["effects"] = static_cast<double>(count_named(s.harness.root(), "SkillEffect"));
  state.counters["floats"] = static_cast<double>(count_named(s.harness.root(), "HpFloat"));
  clear_feedback(s);
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_TickingFrame, plain, Feedback::None)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_TickingFrame, veil, Feedback::Veil)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_TickingFrame, veil_two_effects_four_floats, Feedback::VeilEffectsFloats)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void write_veil_shot(const char* path) {
  Stage& s = stage();
  clear_feedback(s);
  start_feedback(s, Feedback::VeilEffectsFloats);
  s.harness.advance(300);
  s.harness.screenshot(path);
  clear_feedback(s);
}

void print_load() {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3) std::printf("machine load: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

}  // namespace
}  // namespace kh

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  ::setenv("SDL_RENDER_VSYNC", "0", 0);
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  kh::print_load();
  // KH_VEIL_SHOT=file.png writes the screen 0.3 s into the veil's opening, as it was drawn.
  if (const char* shot = std::getenv("KH_VEIL_SHOT")) kh::write_veil_shot(shot);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kh::print_load();
  return 0;
}
