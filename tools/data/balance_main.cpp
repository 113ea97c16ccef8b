// Writes docs/balance.md and docs/balance.svg: how often a typical and a careless clan of each
// age beat the rivals of their decade. Run from the source tree, or give its path:
//   kinhall_balance_table [source-root] [clans of each kind]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "balance_report.hpp"
#include "balance_runs.hpp"
#include "careless_clan.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "rules/battle_sides.hpp"
#include "typical_clan.hpp"

namespace {

using kh::Json;
using kh::balance::DECADES;
using kh::balance::DecadeRow;
using kh::balance::Tally;

// Index entries are keyed by the year as text, so decade 3 looks under "30". An unreadable file is
// parsed as empty text.
std::vector<Json> rivals_of(const std::string& root, int year) {
  std::vector<Json> teams;
  const auto index =
      kh::parse_json(kh::read_file(kh::join_path(root, "data/enemy/index.json")).value_or(""));
  for (const Json& entry :
       kh::read_array(kh::read_object(index, "entries"), std::to_string(year))) {
    const std::string path =
        "data/enemy/" + std::to_string(year) + "/" + kh::read_text(entry, "file");
    const Json team = kh::parse_json(kh::read_file(kh::join_path(root, path)).value_or(""));
    teams.push_back(kh::battle_sides::_enemy_fighters(team));
  }
  return teams;
}

// Stats are added once per fight, even for an unchanged team, because the mean later divides by
// fights.
void count(Tally& tally, const Json& team, const kh::balance::BattleOutcome& outcome) {
  tally.fights++;
  tally.wins += outcome.winner == "player";
  tally.team_stats += kh::balance::team_stats(team);
  tally.rounds += outcome.rounds;
}

// Adds raw sums, not rates, so clans with more fights weigh more in the combined rate.
void add(Tally& into, const Tally& from) {
  into.fights += from.fights;
  into.wins += from.wins;
  into.team_stats += from.team_stats;
  into.rounds += from.rounds;
}

// Creates the target directory first; an error is printed to stderr and reported as false.
bool write(const std::string& path, const std::string& text) {
  kh::make_dirs(kh::parent_dir(path));
  if (const kh::FileError error = kh::write_file_atomic(path, text)) {
    std::fprintf(stderr, "kinhall_balance_table: %s\n", error.message.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  // atoi gives 0 for text that is not a number, which the lower bound turns into one clan.
  const int clans = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
  // Set before any clan is led, so that the rules find their data under the same root as the
  // rivals.
  kh::paths::set_resource_root(root);

  std::vector<std::vector<Json>> rivals;
  std::vector<DecadeRow> rows(DECADES);
  for (int decade = 1; decade <= DECADES; ++decade) {
    rivals.push_back(rivals_of(root, decade * 10));
    DecadeRow& row = rows[decade - 1];
    row.decade = decade;
    for (const Json& rival : rivals.back()) row.rival_stats += kh::balance::team_stats(rival);
    // A decade without rivals keeps a mean of 0 instead of dividing by zero.
    if (!rivals.back().empty()) row.rival_stats /= static_cast<double>(rivals.back().size());
  }

  // Clan 2k is typical clan k + 1, clan 2k + 1 careless clan k + 1; each has its own tallies,
  // and the typical clans a second set for their plain play.
  std::vector<std::vector<Tally>> tallies(2 * static_cast<size_t>(clans),
                                          std::vector<Tally>(DECADES));
  std::vector<std::vector<Tally>> plain(static_cast<size_t>(clans), std::vector<Tally>(DECADES));
  kh::balance::lead_clans(
      2 * clans,
      [](int index) -> std::unique_ptr<kh::balance::BalanceClan> {
        // Integer division pairs the clans: indexes 0 and 1 both get seed 1, one typical and one
        // careless.
        const uint64_t seed = static_cast<uint64_t>(index / 2 + 1);
        if (index % 2 == 0) return std::make_unique<kh::balance::TypicalClan>(seed);
        return std::make_unique<kh::balance::CarelessClan>(seed);
      },
      [&](int index, int decade, const Json& team) {
        // This runs on several threads at once. It needs no lock because rivals is only read and
        // each clan writes only to its own tallies.
        for (const Json& rival : rivals[decade - 1]) {
          count(tallies[index][decade - 1], team, kh::balance::play_out(team, rival));
          if (index % 2 == 1) continue;
          auto outcome = kh::balance::play_out_plainly(team, rival, false);
          if (outcome.winner != "player")
            outcome = kh::balance::play_out_plainly(team, rival, true);
          // Counted once per rival whichever order was used; after a first attempt without a win,
          // the second attempt's result and rounds are the ones kept.
          count(plain[index / 2][decade - 1], team, outcome);
        }
      });
  // By now every worker has been joined. Adding in index order keeps the sums independent of which
  // clan finished first.
  for (size_t index = 0; index < tallies.size(); ++index)
    for (int d = 0; d < DECADES; ++d) {
      add(index % 2 == 0 ? rows[d].typical : rows[d].careless, tallies[index][d]);
      if (index % 2 == 0) add(rows[d].plain, plain[index / 2][d]);
    }

  const std::string table = kh::balance::balance_markdown(rows, clans);
  // If the table cannot be written the chart is not attempted, and either failure gives exit
  // status 1 before anything goes to stdout.
  if (!write(kh::join_path(root, "docs/balance.md"), table) ||
      !write(kh::join_path(root, "docs/balance.svg"), kh::balance::balance_svg(rows)))
    return 1;
  std::fputs(table.c_str(), stdout);
  return 0;
}
