#pragma once
// What kinhall_balance_table writes from its fights: docs/balance.md, a table of every decade,
// and docs/balance.svg, the same as a chart. Both show the targets the rivals are tuned to.
#include <string>
#include <vector>

#include "balance_targets.hpp"

namespace kh::balance {

// One kind of clan's fights against one decade's rivals, summed.
struct Tally {
  int fights = 0;
  int wins = 0;
  double team_stats = 0;  // the clan's team's stat total, summed over fights
  double rounds = 0;
  double win_rate() const { return fights ? 100.0 * wins / fights : 0; }
  double mean_stats() const { return fights ? team_stats / fights : 0; }
  double mean_rounds() const { return fights ? rounds / fights : 0; }
};

struct DecadeRow {
  int decade = 0;
  double rival_stats = 0;  // mean stat total of the decade's rival teams
  Tally typical, careless;
  Tally plain;  // the typical clans played plainly: a win is a win with either order
};

bool within_target(const DecadeRow& row);

std::string balance_markdown(const std::vector<DecadeRow>& rows, int clans);
std::string balance_svg(const std::vector<DecadeRow>& rows);

}  // namespace kh::balance
