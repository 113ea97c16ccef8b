// How long entering each screen takes, on the build's own content and the software renderer:
// the screen change, its build and its first two frames (the change lands at the end of a
// frame, the new screen draws in the next). Every screen is entered once cold (its pictures,
// text and computed art not cached yet) and then a few times warm, with the title between
// visits; the action screen's member picker is opened cold and warm too. Then the hall and
// team selection entered one after the other, as a player checks a member and picks the team,
// and a finger scrolling the hall through its rows. Before all that, a cold start: the engine,
// the services and the title screen up to its first frame. Each figure is given as wall time and as this thread's CPU time (the machine is
// shared, so wall time is noisy), with the resident memory of the process and what holds it.
//
//   SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
//     build/bench/screens/screens_bench [--clan=twenty|long|hand] [screen...]
// The clans: twenty living members (the default); the clan of a long game, led through the
// rules for three hundred years; that clan copied by hand to 100,000 living members.
// Screens named on the command line are the only ones entered (for a profiler).
// KH_BENCH_ROUNDS sets the warm entries per screen, KH_BENCH_TRIPS the hall–team round trips;
// KH_BENCH_WRITE_SAVE=path only writes the clan there as a save file (the game reads
// $XDG_DATA_HOME/kinhall/save/slot0.json).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/rng.hpp"
#include "engine/button.hpp"
#include "engine/painter.hpp"
#include "engine/scroll_container.hpp"
#include "engine/resize_cache.hpp"
#include "engine/text_cache.hpp"
#include "engine/texture_cache.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/portrait/portrait_shaders.hpp"
#include "kit/services.hpp"
#include "rules/clan_people.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/shared/screen_names.hpp"
#include "long_game_clan.hpp"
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

// A figure of this process's /proc status ("VmRSS:", "VmHWM:"), in MiB.
double status_mib(const std::string& wanted) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == wanted) {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}
double resident_mib() { return status_mib("VmRSS:"); }
double peak_resident_mib() { return status_mib("VmHWM:"); }

double mib(std::size_t bytes) { return bytes / (1024.0 * 1024.0); }

// What the caches hold, as counted by each; the renderer's copies of every texture drawn are
// counted apart (on the software renderer each is a second copy of its pixels).
struct Holders {
  double pictures, resized, portraits, text, renderer, sounds;
  size_t picture_count, resized_count, text_count;

  static Holders now() {
    const AudioManager* audio = services().get<AudioManager>();
    return {mib(TextureCache::shared().bytes()),
            mib(ResizeCache::shared().bytes()),
            mib(portrait::shaded_cache_bytes()),
            mib(TextCache::shared().bytes()),
            mib(GpuTexture::live_bytes()),
            audio ? mib(audio->sound_bytes()) : 0.0,
            TextureCache::shared().size(),
            ResizeCache::shared().size(),
            TextCache::shared().size()};
  }
  // One line, to follow a figure.
  std::string brief() const {
    char line[200];
    std::snprintf(line, sizeof line, "%4.0f MiB: pictures %.0f, resized %.0f, portraits %.0f, text %.0f, renderer %.0f",
                  resident_mib(), pictures, resized, portraits, text, renderer);
    return line;
  }
  void print() const {
    std::printf("  pictures decoded from files: %.0f MiB (%zu pictures)\n", pictures, picture_count);
    std::printf("  resized copies:              %.0f MiB (%zu copies)\n", resized, resized_count);
    std::printf("  portrait layers:             %.0f MiB\n", portraits);
    std::printf("  rendered text:               %.0f MiB (%zu texts)\n", text, text_count);
    std::printf("  renderer's texture copies:   %.0f MiB\n", renderer);
    std::printf("  sounds:                      %.0f MiB\n", sounds);
  }
};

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

// The clan to measure, kept as its saved text so that the figures count the game's copies of
// it alone, and how many times to enter what.
struct Run {
  std::string save;
  int rounds = 5;   // warm entries per screen
  int trips = 20;   // hall–team round trips
};

int env_or(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

Run run_for(std::string_view clan_name, const Json& sample, Rng& rng) {
  Run run;
  Json clan;
  if (clan_name == "twenty") {
    clan = clan_of(sample, 20, rng);
  } else {
    const Stopwatch made;
    clan = long_game_clan(rng, 300);
    if (clan_name == "hand") {
      clan = hand_grown_clan(clan, 100'000);
      run.rounds = 1;
      run.trips = 1;
    }
    size_t living = 0;
    for (const Json& member : clan["members"]) living += ClanPeople::is_living(member);
    std::printf("clan of year %lld: %zu living members, %zu dead, a %.0f KB save (made in %.0f ms)\n",
                static_cast<long long>(clan["world"].value("year", 0)), living, clan["members"].size() - living,
                clan.dump().size() / 1024.0, made.lap().wall);
  }
  run.save = clan.dump();
  run.rounds = env_or("KH_BENCH_ROUNDS", run.rounds);
  run.trips = env_or("KH_BENCH_TRIPS", run.trips);
  return run;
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
  if (laps.empty()) return {};
  auto middle = laps.begin() + laps.size() / 2;
  std::nth_element(laps.begin(), middle, laps.end(), [](auto& a, auto& b) { return a.wall < b.wall; });
  const double wall = middle->wall;
  std::nth_element(laps.begin(), middle, laps.end(), [](auto& a, auto& b) { return a.cpu < b.cpu; });
  return {wall, middle->cpu};
}

Stopwatch::Lap slowest(const std::vector<Stopwatch::Lap>& laps) {
  Stopwatch::Lap out;
  for (const Stopwatch::Lap& lap : laps) out = {std::max(out.wall, lap.wall), std::max(out.cpu, lap.cpu)};
  return out;
}

void print_figures(std::string_view what, Stopwatch::Lap cold, Stopwatch::Lap warm) {
  std::printf("%-22s %9.1f / %8.1f %9.1f / %8.1f  %s\n", std::string(what).c_str(), cold.wall, cold.cpu, warm.wall,
              warm.cpu, Holders::now().brief().c_str());
}

// The action screen's member picker, opened by its button and drawn, on the screen entered last.
Stopwatch::Lap open_member_picker(testing::Harness& h) {
  const Stopwatch watch;
  Button* change = h.find_shown_button("更换人物");
  if (change == nullptr || !h.press(*change)) return {};
  h.frame();
  return watch.lap();
}

void close_member_picker(testing::Harness& h) {
  h.key(SDLK_ESCAPE);
  h.advance(ScreenStage::SETTLE_MS);
}

void measure_member_picker(ScreenStage& stage, const Run& run) {
  testing::Harness& h = stage.harness();
  stage.show("main_menu", parse_json(run.save));
  enter(stage, screen_name::kActionArrangement);
  h.advance(ScreenStage::SETTLE_MS);
  const Stopwatch::Lap first = open_member_picker(h);
  std::vector<Stopwatch::Lap> warm;
  for (int i = 0; i < run.rounds; ++i) {
    close_member_picker(h);
    warm.push_back(open_member_picker(h));
  }
  print_figures("  its member picker", first, median(warm));
}

// The hall and team selection, each entered straight after the other.
void alternate_hall_and_team(ScreenStage& stage, const Run& run) {
  stage.show("main_menu", parse_json(run.save));
  std::printf("the hall and team selection, one after the other (ms wall / CPU):\n");
  std::vector<Stopwatch::Lap> halls, teams;
  for (int i = 1; i <= run.trips; ++i) {
    halls.push_back(enter(stage, screen_name::kAncestralHall));
    teams.push_back(enter(stage, screen_name::kPreBattleTeam));
    if (i <= 20 || i % 50 == 0 || i == run.trips)
      std::printf("  trip %3d: hall %7.1f / %7.1f, team %7.1f / %7.1f  %s\n", i, halls.back().wall, halls.back().cpu,
                  teams.back().wall, teams.back().cpu, Holders::now().brief().c_str());
  }
  // The first hall follows the title; every entry after it follows the other screen.
  if (run.trips > 1) {
    halls.erase(halls.begin());
    const Stopwatch::Lap hall = median(halls), team = median(teams);
    const Stopwatch::Lap hall_max = slowest(halls), team_max = slowest(teams);
    std::printf("  the returns, median: hall %.1f / %.1f, team %.1f / %.1f; slowest: hall %.1f / %.1f, team %.1f / %.1f\n",
                hall.wall, hall.cpu, team.wall, team.cpu, hall_max.wall, hall_max.cpu, team_max.wall, team_max.cpu);
  }
}

// A brisk finger through the hall's list, from its top to its end: 40 window pixels a frame,
// lifted and set down again at the foot of the list when it reaches the top. Each frame's time.
std::vector<Stopwatch::Lap> drag_through_the_hall(testing::Harness& h) {
  std::vector<Stopwatch::Lap> frames;
  auto* list = dynamic_cast<ScrollContainer*>(h.find("member_list"));
  if (list == nullptr) return frames;
  const Rect view = list->global_rect();
  const double foot = view.y + view.h - 20, top = view.y + 20;
  Vec2 at{view.x + view.w / 3, foot};
  h.pointer_down(at);
  for (int guard = 0; list->scroll_vertical() < list->max_scroll() && guard < 100'000; ++guard) {
    if (at.y - 40 < top) {
      h.pointer_up(at);
      at.y = foot;
      h.pointer_down(at);
    }
    at.y -= 40;
    const Stopwatch watch;
    h.pointer_move(at);
    frames.push_back(watch.lap());
  }
  h.pointer_up(at);
  return frames;
}

void scroll_the_hall(ScreenStage& stage, const Run& run) {
  stage.show("main_menu", parse_json(run.save));
  testing::Harness& h = stage.harness();
  enter(stage, screen_name::kAncestralHall);
  h.advance(ScreenStage::SETTLE_MS);
  std::printf("scrolling the hall from its top to its end, 40 px a frame (ms wall / CPU):\n");
  for (const char* pass : {"first time", "again"}) {
    if (auto* list = dynamic_cast<ScrollContainer*>(h.find("member_list"))) list->set_scroll_vertical(0);
    h.frame();
    const std::vector<Stopwatch::Lap> frames = drag_through_the_hall(h);
    const Stopwatch::Lap typical = median(frames), worst = slowest(frames);
    std::printf("  %-10s %4zu frames, median %.1f / %.1f, slowest %.1f / %.1f  %s\n", pass, frames.size(),
                typical.wall, typical.cpu, worst.wall, worst.cpu, Holders::now().brief().c_str());
  }
}

}  // namespace
}  // namespace kh

int main(int argc, char** argv) {
  using namespace kh;
  // The software renderer draws into the window surface itself; left to choose, SDL's offscreen
  // video backs that surface with a GL texture and loads a GL driver (some 150 ms of CPU) that
  // a software-drawn window never uses.
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  std::string clan_name = "twenty";
  std::vector<std::string_view> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--clan=", 0) == 0)
      clan_name = arg.substr(7);
    else
      only.push_back(arg);
  }
  if (clan_name != "twenty" && clan_name != "long" && clan_name != "hand") {
    std::fprintf(stderr, "unknown clan %s: twenty, long or hand\n", clan_name.c_str());
    return 2;
  }
  // Only the figures on standard output, and warnings on standard error: not the title's save
  // status or each screen's name, thousands of times over.
  log::set_print_sink([](std::string_view) {});
  log::set_sink([](log::Level level, std::string_view line) {
    if (level != log::Level::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  print_load();
  SeededRng rng(20);
  const Stopwatch cold_start;
  ScreenStage stage(KH_RESOURCE_DIR, rng, 1080, 1920);
  const Stopwatch::Lap title = enter(stage, "main_menu");
  const Stopwatch::Lap cold = cold_start.lap();
  std::printf("cold start to the title's first frame: %.1f ms wall, %.1f ms CPU (the title itself %.1f / %.1f)  %s\n",
              cold.wall, cold.cpu, title.wall, title.cpu, Holders::now().brief().c_str());

  const Run run = run_for(clan_name, stage.clan(), rng);
  if (const char* path = std::getenv("KH_BENCH_WRITE_SAVE")) {
    // The clan as a save of its own, to open in the game itself.
    std::ofstream(path) << run.save;
    return 0;
  }
  std::printf("%-22s %20s %20s  %s\n", "screen", "cold ms wall / CPU", "warm ms wall / CPU", "resident after it, and what holds it");
  auto wanted = [&](std::string_view screen) {
    return only.empty() || std::find(only.begin(), only.end(), screen) != only.end();
  };
  for (std::string_view screen : game_screen_names()) {
    if (!wanted(screen)) continue;
    stage.show("main_menu", parse_json(run.save));  // the clan on disk, the title between visits
    const Stopwatch::Lap first = enter(stage, screen);
    std::vector<Stopwatch::Lap> warm;
    for (int i = 0; i < run.rounds; ++i) {
      enter(stage, "main_menu");
      warm.push_back(enter(stage, screen));
    }
    print_figures(screen, first, median(warm));
    if (screen == screen_name::kActionArrangement) measure_member_picker(stage, run);
  }
  std::printf("resident memory after every screen: %.0f MiB, of which\n", resident_mib());
  Holders::now().print();
  if (wanted(screen_name::kAncestralHall) && wanted(screen_name::kPreBattleTeam)) alternate_hall_and_team(stage, run);
  if (wanted(screen_name::kAncestralHall) && clan_name != "hand") scroll_the_hall(stage, run);
  std::printf("resident memory at the end: %.0f MiB (at most %.0f MiB)\n", resident_mib(), peak_resident_mib());
  print_load();
  return 0;
}
