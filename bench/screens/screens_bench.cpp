// How long entering each screen takes, over a clan of twenty on the build's own content and the
// software renderer: the screen change, its build and its first two frames (the change lands at
// the end of a frame, the new screen draws in the next). Every screen is entered once cold
// (its pictures, text and computed art not cached yet) and then a few times warm. Before that,
// a cold start: the engine, the services and the title screen up to its first frame. After
// every screen has been visited, the resident memory of the process.
//
//   SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy build/bench/screens/screens_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rng.hpp"
#include "rules/clan_people.hpp"
#include "rules/skill_catalog.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"

namespace kh {
namespace {

using SteadyClock = std::chrono::steady_clock;

double ms_since(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// The resident set of this process, from /proc, in MiB.
double resident_mib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

// The sample clan grown to `size` living members, each a person of their own.
Json clan_of(const Json& sample, size_t size, Rng& rng) {
  Json record = sample;
  Json& members = record["members"];
  const size_t base = members.size();
  for (size_t i = 0; members.size() < size; ++i) {
    Json person = members[1 + i % (base - 1)];
    const ClanPeople::PortraitPick portrait = ClanPeople::pick_portrait(rng, ClanPeople::used_living_portraits(members));
    person["person_id"] = portrait.id;
    person["gender"] = portrait.gender;
    person["given_name"] = ClanPeople::pick_given_name(rng, "林", ClanPeople::used_names(members, "林"));
    person["age"] = 18 + static_cast<int>(i * 7 % 60);
    person["followed"] = i % 3 == 0;
    members.push_back(std::move(person));
  }
  return record;
}

double enter(ScreenStage& stage, std::string_view screen) {
  testing::Harness& h = stage.harness();
  const auto start = SteadyClock::now();
  h.tree().change_scene(screen);
  h.frame();
  h.frame();
  return ms_since(start);
}

}  // namespace
}  // namespace kh

int main() {
  using namespace kh;
  SeededRng rng(20);
  const auto cold_start = kh::SteadyClock::now();
  ScreenStage stage(KH_RESOURCE_DIR, rng, 1080, 1920);
  const double title_ms = enter(stage, "main_menu");
  const double cold_ms = ms_since(cold_start);
  std::printf("cold start to the title's first frame: %.1f ms (the title itself %.1f ms)\n", cold_ms, title_ms);

  const Json clan = clan_of(stage.clan(), 20, rng);
  std::printf("%-22s %10s %10s\n", "screen", "cold ms", "warm ms");
  for (std::string_view screen : game_screen_names()) {
    stage.show("main_menu", clan);  // the clan on disk, the title between visits
    const double cold = enter(stage, screen);
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) {
      enter(stage, "main_menu");
      warm.push_back(enter(stage, screen));
    }
    std::sort(warm.begin(), warm.end());
    std::printf("%-22s %10.1f %10.1f\n", std::string(screen).c_str(), cold, warm[warm.size() / 2]);
  }
  std::printf("resident memory after every screen: %.0f MiB\n", resident_mib());
  return 0;
}
