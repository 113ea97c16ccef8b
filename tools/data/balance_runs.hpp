#pragma once
// Many clans at once: the balance table and the rival tuning lead hundreds of clans for five
// hundred years each, one clan to a thread at a time, on up to eight threads.
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "balance_clan.hpp"

namespace kh::balance {

constexpr int DECADES = 50;

// Runs job(0) .. job(count - 1), several at once. Jobs must not share what they write.
void parallel_for(int count, const std::function<void(int)>& job);

// Leads clan(0) .. clan(count - 1) through the fifty decades and hands the battle team each
// fields in a decade's challenge year to fielded(clan index, decade, team), on the clan's
// thread. The skill catalogue is loaded first, so the threads only read it.
void lead_clans(int count, const std::function<std::unique_ptr<BalanceClan>(int)>& clan,
                const std::function<void(int, int, const Json&)>& fielded);

// The stat total of a side's fighters.
double team_stats(const Json& fighters);

}  // namespace kh::balance
