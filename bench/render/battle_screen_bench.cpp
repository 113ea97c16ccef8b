// The battle screen at 1080 × 1920 on the software renderer, with the HUD full: five fighters a
// side, statuses on both sides and the centre block showing the last result. Times a warm
// frame of the whole screen and a HUD refresh (the HUD rebuilt whole, as at each of its
// moments), then prints the machine's load beside the figures.
//
//   build/bench/render/battle_screen_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/battle_state.hpp"
#include "core/paths.hpp"
#include "engine/button.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/battle/battle_screen.hpp"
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

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kh::print_load();
  return 0;
}
