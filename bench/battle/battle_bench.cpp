// Whole battles of the two sample teams: the player's side uses each fighter's first usable
// skill, the engine plays the enemy's side. Reports battles per second, and the cost of one
// end_player_round (the enemy's whole turn).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "battle/battle_sample_data.hpp"
#include "battle/battle_state.hpp"
#include "core/paths.hpp"

namespace {

using kh::BattleState;
using Json = nlohmann::json;

struct Teams {
  Json players, enemies;
  Teams() {
    kh::paths::set_resource_root(KH_SOURCE_DIR);
    players = kh::BattleSampleData::players();
    enemies = kh::BattleSampleData::enemies();
  }
};

const Teams& teams() {
  static const Teams t;
  return t;
}

constexpr int kRoundLimit = 300;

void play_player_turn(BattleState& b) {
  for (int f = 0; f < static_cast<int>(b.player_team.size()); ++f) {
    int skills = static_cast<int>(b.player_team[f]["skills"].size());
    for (int s = 0; s < skills; ++s) {
      if (b.can_player_use(f, s)["ok"].get<bool>()) {
        b.use_player_skill(f, s);
        break;
      }
    }
  }
}

void BM_FullBattle(benchmark::State& state) {
  int64_t rounds = 0;
  for (auto _ : state) {
    BattleState b;
    b.configure(teams().players, teams().enemies);
    while (b.winner.empty() && b.round_number < kRoundLimit) {
      play_player_turn(b);
      benchmark::DoNotOptimize(b.end_player_round());
      b.begin_round();
      benchmark::DoNotOptimize(b.drain_system_results());
    }
    rounds += b.round_number;
  }
  state.counters["battles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rounds/battle"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullBattle);

// One enemy turn, timed alone: each iteration replays a battle to a fresh round untimed.
void BM_EndPlayerRound(benchmark::State& state) {
  BattleState b;
  b.configure(teams().players, teams().enemies);
  for (auto _ : state) {
    state.PauseTiming();
    if (!b.winner.empty()) b.configure(teams().players, teams().enemies);
    play_player_turn(b);
    state.ResumeTiming();
    benchmark::DoNotOptimize(b.end_player_round());
    state.PauseTiming();
    b.begin_round();
    b.drain_system_results();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EndPlayerRound);

// Setting up a battle: deep copies of both teams and reading every skill.
void BM_Configure(benchmark::State& state) {
  for (auto _ : state) {
    BattleState b;
    b.configure(teams().players, teams().enemies);
    benchmark::DoNotOptimize(b.player_hp);
  }
}
BENCHMARK(BM_Configure);

}  // namespace

BENCHMARK_MAIN();
