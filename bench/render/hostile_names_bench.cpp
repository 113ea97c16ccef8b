// A hand-edited save whose members have names of 100 KB each: what the clan home and the
// ancestral hall cost over it, against the same clan with names of two characters. Times
// entering each screen (the change, its build and a frame; the home reads the save file
// first) and one scroll step of the hall (a wheel notch and the frame after it), on the
// software renderer at 1080 × 1920, with the save in the harness's temporary user data folder.
//
//   SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy build/bench/render/hostile_names_bench
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/paths.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

constexpr int kMembers = 30;

Json clan_named(const std::string& given) {
  Json members = Json::array();
  for (int i = 1; i <= kMembers; ++i)
    members.push_back({{"person_id", i},
                       {"gender", i % 2 ? "male" : "female"},
                       {"given_name", given},
                       {"age", 20 + i},
                       {"stats", {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}}},
                       {"growth", {{"力", 1.0}, {"技", 1.0}, {"体", 1.0}, {"心", 1.0}}},
                       {"skills", Json::array()},
                       {"action", "可行动"}});
  return {{"clan", {{"surname", "林"}}}, {"world", {{"year", 6}, {"action_points", 3}}}, {"members", members}};
}

std::string name_of(bool hostile) {
  if (!hostile) return "长风";
  std::string name;
  while (name.size() < 100 * 1024) name += "长风";
  return name;
}

struct Stage {
  explicit Stage(bool hostile) {
    paths::set_resource_root(KH_RESOURCE_DIR);
    SkillCatalog::unload();
    services().provide<SaveManager>(&save);
    register_game_screens(harness.tree());
    save.current() = clan_named(name_of(hostile));
  }
  ~Stage() { services().clear(); }
  testing::Harness harness{1080, 1920};
  SaveManager save;
};

// From the save file, as after start-up: the home reads it on entry.
void BM_EnterHome(benchmark::State& state) {
  Stage s(state.range(0) != 0);
  s.save.save_game();
  for (auto _ : state) {
    s.save.current() = Json::object();
    s.harness.open(screen_name::kCultivationHome);
    s.harness.frame();
  }
}

void BM_EnterHall(benchmark::State& state) {
  Stage s(state.range(0) != 0);
  for (auto _ : state) {
    s.harness.open(screen_name::kAncestralHall);
    s.harness.frame();
  }
}

void BM_ScrollHall(benchmark::State& state) {
  Stage s(state.range(0) != 0);
  s.harness.open(screen_name::kAncestralHall);
  s.harness.frame();
  int step = 0;
  for (auto _ : state) {
    // Down the list and back, so rows keep scrolling into view.
    s.harness.wheel({540, 1100}, (step++ / 20) % 2 ? 3 : -3);
    s.harness.frame();
  }
}

BENCHMARK(BM_EnterHome)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EnterHall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScrollHall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace kh

BENCHMARK_MAIN();
