// Measures how each rival team should depart from the model for clans to beat it as often as
// the targets ask (balance_targets.hpp) and writes tools/data/rival_tuning.json; run
// kinhall_rivals afterwards. Its clans are not the balance table's (their seeds start at 1001),
// so the table checks the tuning on clans it has never met. Run from the source tree, or give
// its path:  kinhall_rival_tuning [source-root] [clans of each kind] [last decade]
// Given a last decade, only the teams up to it are tuned again; the later ones keep the tuning
// the file holds, so a change to the early targets leaves the later decades as they were.
//
// Every team is fought at each strength of a fixed ladder and each skill lag up to kMaxLag. A
// trial misses by how far the clans' win rates lie outside the decade's targets (narrowed a
// little, and weighed thrice) and by half the typical clans' distance from the centre of their
// band: the balance table's clans are others, and a rival tuned near an edge falls outside it
// for them. Battles swing on single skills, and a stronger team knows deeper ones, so the win
// rate jumps between neighbouring strengths: the tuning keeps the trial that, counted twice
// with its neighbours on the ladder, misses least, so that clans other than these meet the
// rival alike. Battles that run to the round limit count against a trial, and a team the
// sample players cannot fight to a finish is out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "balance_runs.hpp"
#include "balance_targets.hpp"
#include "battle/battle_sample_data.hpp"
#include "careless_clan.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "rival_model.hpp"
#include "rules/battle_sides.hpp"
#include "typical_clan.hpp"

namespace {

using kh::Json;
using kh::balance::DECADES;

constexpr uint64_t kFirstSeed = 1001;
constexpr double kWeakest = 0.7, kStep = 0.02;
constexpr int kStrengths = 46;  // 0.70 to 1.60
constexpr int kMaxLag = 2;
constexpr double kMargin = 3;  // % inside each target
constexpr int kSlices = 4;
constexpr int kMeasures = 2;
constexpr double kUnplayable = 1e6;  // the miss of a trial some battle never finishes

kh::rivals::TeamTuning trial(int lag, int step) {
  return {std::round((kWeakest + kStep * step) * 100) / 100, lag};
}

struct Search {
  std::string id;
  int decade = 0;
  // Per trial, lag after lag, each over the strength ladder.
  std::vector<double> typical, careless, miss;
};

Json read_json(const std::string& path) {
  const Json value = kh::parse_json(kh::read_file(path).value_or(""));
  if (!value.is_object()) {
    std::fprintf(stderr, "kinhall_rival_tuning: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return value;
}

// The rival fighters of every generated team, by id.
std::map<std::string, Json> fighters_by_id(const std::vector<kh::rivals::GeneratedFile>& files) {
  std::map<std::string, Json> teams;
  for (const auto& file : files) {
    const Json team = kh::parse_json(file.text);
    if (kh::read_array(team, "members").empty()) continue;  // the index
    teams[kh::read_text(team, "id")] = kh::battle_sides::_enemy_fighters(team);
  }
  return teams;
}

// How far a trial's win rates lie outside the targets (narrowed by kMargin), weighed thrice,
// plus a pull towards the centre of the typical clan's band.
double miss(const kh::balance::Target& target, double typical, double careless) {
  const double low = target.typical_low + kMargin, high = target.typical_high - kMargin;
  const double ceiling = target.careless_high < 0 ? 100 : target.careless_high - kMargin;
  const double outside = std::max(0.0, low - typical) + std::max(0.0, typical - high) +
                         std::max(0.0, careless - ceiling);
  return 0.5 * std::abs(typical - target.typical_centre()) + 3 * outside;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  const int clans = argc > 2 ? std::max(1, std::atoi(argv[2])) : 800;
  const int last_decade = argc > 3 ? std::atoi(argv[3]) : DECADES;
  kh::paths::set_resource_root(root);
  const Json description = read_json(kh::join_path(root, "tools/data/rivals.json"));
  const Json catalog = read_json(kh::join_path(root, "data/skills/skill_catalog.json"));

  // The teams each kind of clan fields in every decade, kept as text (a few kilobytes each).
  std::vector<std::vector<std::vector<std::string>>> fielded(
      2, std::vector<std::vector<std::string>>(DECADES, std::vector<std::string>(clans)));
  kh::balance::lead_clans(
      2 * clans,
      [](int index) -> std::unique_ptr<kh::balance::BalanceClan> {
        const uint64_t seed = kFirstSeed + static_cast<uint64_t>(index / 2);
        if (index % 2 == 0) return std::make_unique<kh::balance::TypicalClan>(seed);
        return std::make_unique<kh::balance::CarelessClan>(seed);
      },
      [&](int index, int decade, const Json& team) {
        fielded[index % 2][decade - 1][index / 2] = team.dump();
      });

  const std::string tuning_path = kh::join_path(root, "tools/data/rival_tuning.json");
  Json out = read_json(tuning_path);
  const Json kept = kh::read_object(out, "teams");
  std::vector<Search> searches;
  const Json index = kh::parse_json(
      kh::rivals::generate(description, catalog, Json::object()).front().text);
  for (const auto& [year, pool] : kh::read_object(index, "entries").items())
    for (const Json& entry : pool)
      if (std::stoi(year) / 10 <= last_decade)
        searches.push_back({kh::read_text(entry, "id"), std::stoi(year) / 10, {}, {}, {}});

  for (int t = 0; t < (kMaxLag + 1) * kStrengths; ++t) {
    Json tunings = last_decade < DECADES ? kept : Json::object();
    for (const Search& search : searches)
      tunings[search.id] = trial(t / kStrengths, t % kStrengths).to_json();
    const auto rivals = fighters_by_id(kh::rivals::generate(description, catalog, tunings));
    // One job per team, measure and slice of the clans, so that long battles spread out.
    // Measures: typical clans, careless clans.
    const int jobs = static_cast<int>(searches.size()) * kMeasures * kSlices;
    std::vector<int> wins(jobs), unfinished(jobs);
    kh::balance::parallel_for(jobs, [&](int job) {
      const Search& search = searches[job / (kMeasures * kSlices)];
      const int measure = job / kSlices % kMeasures;
      const std::vector<std::string>& teams = fielded[measure][search.decade - 1];
      const Json& rival = rivals.at(search.id);
      for (size_t c = job % kSlices; c < teams.size(); c += kSlices) {
        const std::string winner = kh::balance::play_out(kh::parse_json(teams[c]), rival).winner;
        wins[job] += winner == "player";
        unfinished[job] += winner.empty();
      }
    });
    for (size_t i = 0; i < searches.size(); ++i) {
      double rate[kMeasures] = {}, stalled = 0;
      for (int job = 0; job < kMeasures * kSlices; ++job) {
        rate[job / kSlices] += 100.0 * wins[i * kMeasures * kSlices + job] / clans;
        stalled += 100.0 * unfinished[i * kMeasures * kSlices + job] / (2 * clans);
      }
      Search& search = searches[i];
      search.typical.push_back(rate[0]);
      search.careless.push_back(rate[1]);
      // A rival that neither side can finish off holds a player's decade up for good.
      const bool finishes = !kh::balance::play_out(kh::BattleSampleData::players(),
                                                    rivals.at(search.id))
                                 .winner.empty();
      search.miss.push_back(
          finishes ? miss(kh::balance::target_of(search.decade), rate[0], rate[1]) +
                         2 * stalled
                   : kUnplayable);
    }
  }

  if (last_decade >= DECADES) out["teams"] = Json::object();
  for (const Search& search : searches) {
    int best = 0;
    double best_miss = std::numeric_limits<double>::infinity();
    for (int t = 0; t < (kMaxLag + 1) * kStrengths; ++t) {
      const int step = t % kStrengths;
      const int from = t - std::min(step, 1), to = t + std::min(kStrengths - 1 - step, 1);
      // The trial itself counts twice.
      double miss = search.miss[t];
      for (int near = from; near <= to; ++near) miss += search.miss[near];
      miss /= to - from + 2;
      if (miss < best_miss) best = t, best_miss = miss;
    }
    const kh::rivals::TeamTuning tuning = trial(best / kStrengths, best % kStrengths);
    out["teams"][search.id] = tuning.to_json();
    std::printf(
        "%-12s decade %2d  strength %.2f  lag %d  typical %5.1f %%  careless %5.1f %%\n",
        search.id.c_str(), search.decade, tuning.strength, tuning.skill_lag,
        search.typical[best], search.careless[best]);
  }
  if (const kh::FileError error = kh::write_file_atomic(tuning_path, kh::dump_file(out))) {
    std::fprintf(stderr, "kinhall_rival_tuning: %s\n", error.message.c_str());
    return 1;
  }
  return 0;
}
