/*
 * Leads many clans through the decades on a small pool of threads, handing each clan's team to a
 * callback whenever a new decade's challenge year is reached. One clan stays on one thread from
 * creation to its last decade, but different clans run at once, so both callbacks must tolerate
 * concurrent calls.
 */
#include "balance_runs.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::balance {

namespace {
constexpr unsigned kMaxThreads = 8;  // the machine is shared
}  // namespace

void parallel_for(int count, const std::function<void(int)>& job) {
  std::atomic<int> next{0};
  auto work = [&] {
    // Each fetch of next hands out an index once, so slow jobs do not hold up the other threads.
    for (int i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::thread> threads;
  // hardware_concurrency may return 0 when unknown, which becomes one thread.
  const unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  for (unsigned i = 0; i < wanted; ++i) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();
}

void lead_clans(int count, const std::function<std::unique_ptr<BalanceClan>(int)>& clan,
                const std::function<void(int, int, const Json&)>& fielded) {
  SkillCatalog::resolve({{"id", ""}});
  parallel_for(count, [&](int index) {
    const std::unique_ptr<BalanceClan> led = clan(index);
    for (int decade = 1; decade <= DECADES; ++decade) {
      while (led->year() < decade * 10) led->play_year();
      fielded(index, decade, led->battle_team());
    }
  });
}

double team_stats(const Json& fighters) {
  double total = 0;
  for (const Json& fighter : fighters)
    for (int i = 0; i < 4; ++i)
      total += StatFourRow::read_num(read_object(fighter, "stats"), i);
  return total;
}

}  // namespace kh::balance
