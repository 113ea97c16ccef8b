// Writes docs/balance.md: how often a typical clan of each age beats the rivals of its decade.
// Run from the source tree, or give its path:  kinhall_balance_table [source-root] [clans]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "rules/battle_sides.hpp"
#include "rules/stat_four_row.hpp"
#include "typical_clan.hpp"

namespace {

using kh::Json;

constexpr int kDecades[] = {1, 5, 10, 25, 50};

struct Row {
  int fights = 0;
  int wins = 0;
  double clan_stats = 0;   // summed over fights: the typical team's stat total
  double rival_stats = 0;  // and the rival's
  double rounds = 0;
};

double team_stats(const Json& fighters) {
  double total = 0;
  for (const Json& fighter : fighters)
    for (int i = 0; i < 4; ++i)
      total += kh::StatFourRow::read_num(kh::read_object(fighter, "stats"), i);
  return total;
}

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

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  const int clans = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
  kh::paths::set_resource_root(root);
  std::map<int, Row> rows;
  std::map<int, std::vector<Json>> rivals;
  for (int decade : kDecades) rivals[decade] = rivals_of(root, decade * 10);
  for (int seed = 1; seed <= clans; ++seed) {
    kh::balance::TypicalClan clan(static_cast<uint64_t>(seed));
    for (int decade : kDecades) {
      while (clan.year() < decade * 10) clan.play_year();
      const Json team = clan.battle_team();
      for (const Json& rival : rivals[decade]) {
        const auto outcome = kh::balance::play_out(team, rival);
        Row& row = rows[decade];
        row.fights++;
        row.wins += outcome.winner == "player";
        row.clan_stats += team_stats(team);
        row.rival_stats += team_stats(rival);
        row.rounds += outcome.rounds;
      }
    }
  }
  std::string table =
      "# Balance: a typical clan against the rivals of its decade\n\n"
      "Written by kinhall_balance_table (tools/data) from the shipped data; run it again after\n"
      "changing the catalogue or the rivals. " +
      std::to_string(clans) +
      " clans, each led for five\n"
      "hundred years as tools/data/typical_clan.hpp describes through the game's own year-end\n"
      "settlement, meet the rivals of decades 1, 5, 10, 25 and 50 in the rival's challenge year.\n"
      "Both sides are built as the battle screen builds them (src/rules/battle_sides.hpp): the\n"
      "typical team as the clan's battle team of five slots, the rival from its file as the\n"
      "decade's rival. Each battle is fought by the engine alone with seed 500, the enemy side's\n"
      "policy choosing for both sides. Stats are the sums of 力 技 体 心 over the five fighters;\n"
      "rounds are the rounds a battle lasted on average. How the rivals' strength is derived is\n"
      "written in data/enemy/strength.md.\n\n"
      "| decade | year | fights | win rate | typical team's stats | rival's stats | rounds |\n"
      "|---|---|---|---|---|---|---|\n";
  for (const auto& [decade, row] : rows) {
    char line[256];
    std::snprintf(line, sizeof line, "| %d | %d | %d | %.0f %% | %.0f | %.0f | %.1f |\n", decade,
                  decade * 10, row.fights, 100.0 * row.wins / row.fights,
                  row.clan_stats / row.fights, row.rival_stats / row.fights,
                  row.rounds / row.fights);
    table += line;
  }
  const std::string path = kh::join_path(root, "docs/balance.md");
  kh::make_dirs(kh::parent_dir(path));
  if (const kh::FileError error = kh::write_file_atomic(path, table)) {
    std::fprintf(stderr, "kinhall_balance_table: %s\n", error.message.c_str());
    return 1;
  }
  std::fputs(table.c_str(), stdout);
  return 0;
}
