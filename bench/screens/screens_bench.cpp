// How long entering each screen takes, over a clan of twenty on the build's own content and the
// software renderer: the screen change, its build and its first two frames (the change lands at
// the end of a frame, the new screen draws in the next). Every screen is entered once cold
// (its pictures, text and computed art not cached yet) and then a few times warm. Before that,
// a cold start: the engine, the services and the title screen up to its first frame. After
// every screen has been visited, the resident memory of the process. Each figure is given as
// wall time and as this thread's CPU time (the machine is shared, so wall time is noisy), with
// the machine's load.
//
//   SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy build/bench/screens/screens_bench [screen...]
// Screens named on the command line are the only ones entered (for a profiler).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rng.hpp"
#include "engine/painter.hpp"
#include "engine/resize_cache.hpp"
#include "engine/text_cache.hpp"
#include "engine/texture_cache.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/portrait/portrait_shaders.hpp"
#include "kit/services.hpp"
#include "rules/clan_people.hpp"
#include "rules/skill_catalog.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"

namespace kh {
namespace {

using SteadyClock = std::chrono::steady_clock;

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Wall and CPU time from one moment on.
struct Stopwatch {
  SteadyClock::time_point wall_start = SteadyClock::now();
  double cpu_start = thread_cpu_ms();
  struct Lap {
    double wall = 0, cpu = 0;
  };
  Lap lap() const {
    return {std::chrono::duration<double, std::milli>(SteadyClock::now() - wall_start).count(),
            thread_cpu_ms() - cpu_start};
  }
};

void print_load() {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3) std::printf("machine load: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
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

double mib(std::size_t bytes) { return bytes / (1024.0 * 1024.0); }

// What the caches hold, as counted by each; the renderer's copies of every texture drawn are
// counted apart (on the software renderer each is a second copy of its pixels).
void print_memory_holders() {
  const AudioManager* audio = services().get<AudioManager>();
  std::printf("  pictures decoded from files: %.0f MiB (%zu pictures)\n", mib(TextureCache::shared().bytes()),
              TextureCache::shared().size());
  std::printf("  resized copies:              %.0f MiB (%zu copies)\n", mib(ResizeCache::shared().bytes()),
              ResizeCache::shared().size());
  std::printf("  portrait layers:             %.0f MiB\n", mib(portrait::shaded_cache_bytes()));
  std::printf("  rendered text:               %.0f MiB (%zu texts)\n", mib(TextCache::shared().bytes()),
              TextCache::shared().size());
  std::printf("  renderer's texture copies:   %.0f MiB\n", mib(GpuTexture::live_bytes()));
  std::printf("  sounds:                      %.0f MiB\n", audio ? mib(audio->sound_bytes()) : 0.0);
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

Stopwatch::Lap enter(ScreenStage& stage, std::string_view screen) {
  testing::Harness& h = stage.harness();
  const Stopwatch watch;
  h.tree().change_scene(screen);
  h.frame();
  h.frame();
  return watch.lap();
}

// The median of each of the two figures on its own.
Stopwatch::Lap median(std::vector<Stopwatch::Lap> laps) {
  auto middle = laps.begin() + laps.size() / 2;
  std::nth_element(laps.begin(), middle, laps.end(), [](auto& a, auto& b) { return a.wall < b.wall; });
  const double wall = middle->wall;
  std::nth_element(laps.begin(), middle, laps.end(), [](auto& a, auto& b) { return a.cpu < b.cpu; });
  return {wall, middle->cpu};
}

}  // namespace
}  // namespace kh

int main(int argc, char** argv) {
  using namespace kh;
  // The software renderer draws into the window surface itself; left to choose, SDL's offscreen
  // video backs that surface with a GL texture and loads a GL driver (some 150 ms of CPU) that
  // a software-drawn window never uses.
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  print_load();
  SeededRng rng(20);
  const Stopwatch cold_start;
  ScreenStage stage(KH_RESOURCE_DIR, rng, 1080, 1920);
  const Stopwatch::Lap title = enter(stage, "main_menu");
  const Stopwatch::Lap cold = cold_start.lap();
  std::printf("cold start to the title's first frame: %.1f ms wall, %.1f ms CPU (the title itself %.1f / %.1f)\n",
              cold.wall, cold.cpu, title.wall, title.cpu);

  const Json clan = clan_of(stage.clan(), 20, rng);
  std::printf("%-22s %20s %20s\n", "screen", "cold ms wall / CPU", "warm ms wall / CPU");
  const std::vector<std::string_view> only(argv + 1, argv + argc);
  for (std::string_view screen : game_screen_names()) {
    if (!only.empty() && std::find(only.begin(), only.end(), screen) == only.end()) continue;
    stage.show("main_menu", clan);  // the clan on disk, the title between visits
    const Stopwatch::Lap first = enter(stage, screen);
    std::vector<Stopwatch::Lap> warm;
    const int rounds = std::getenv("KH_BENCH_ROUNDS") ? std::atoi(std::getenv("KH_BENCH_ROUNDS")) : 5;
    for (int i = 0; i < rounds; ++i) {
      enter(stage, "main_menu");
      warm.push_back(enter(stage, screen));
    }
    const Stopwatch::Lap typical = median(warm);
    std::printf("%-22s %9.1f / %8.1f %9.1f / %8.1f\n", std::string(screen).c_str(), first.wall, first.cpu,
                typical.wall, typical.cpu);
  }
  std::printf("resident memory after every screen: %.0f MiB, of which\n", resident_mib());
  print_memory_holders();
  print_load();
  return 0;
}
