// One year-end settlement of a clan of 1,000 members: growth, actions, insights, ageing and the
// library rebuilt. It should take well under 5 ms in a release build.
//
// Then saves grown out of all proportion, by hand or over a very long game: a 1.2 MB save
// whose library holds 100,000 ids, and one member holding 30,000 skill references. Each must
// settle a year in well under a second; both passes over these lists are linear.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "core/rng.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/year_end.hpp"

namespace {

using kh::Json;

Json clan_of(int size) {
  kh::SeededRng rng(7);
  const char* actions[] = {"修炼", "学艺", "历练"};
  const char* skills[] = {"force_basic_slash", "body_mountain_shake", "tech_borrow_strength"};
  Json members = Json::array();
  for (int i = 0; i < size; ++i) {
    Json p = {{"person_id", i % 50 + 1},
              {"gender", i % 2 ? "female" : "male"},
              {"surname", "顾"},
              {"given_name", "云"},
              {"age", 16 + i % 70},
              {"stats", {{"力", 5 + i % 9}, {"技", 6}, {"体", 7}, {"心", 4}}},
              {"growth", {{"力", 1.1}, {"技", 0.7}, {"体", 1.3}, {"心", 0.5}}},
              {"skills", Json::array()},
              {"action", "可行动"}};
    for (int k = 0; k < i % 4; ++k) p["skills"].push_back(Json{{"id", skills[k % 3]}});
    if (i % 3 == 0) {
      int a = static_cast<int>(rng.index(3));
      p["action"] = {{"type", actions[a]}, {"years_left", 1}, {"stat", "力"},
                     {"skill_id", "force_find_opening"}};
    }
    members.push_back(std::move(p));
  }
  return {{"clan", {{"surname", "顾"}}}, {"world", {{"year", 1}}}, {"members", members},
          {"skill_library", Json::array()}};
}

void BM_SettleThousandMembers(benchmark::State& state) {
  kh::paths::set_resource_root(KH_PEOPLE_FIXTURES);
  kh::SkillCatalog::unload();
  const Json clan = clan_of(1000);
  kh::SeededRng rng(11);
  for (auto _ : state) {
    state.PauseTiming();
    Json data = clan;
    state.ResumeTiming();
    kh::YearEnd settlement(&rng);
    settlement.settle(data);
    benchmark::DoNotOptimize(data);
    state.PauseTiming();
    data = Json();  // freeing the copy is not part of the settlement
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SettleThousandMembers)->Unit(benchmark::kMillisecond);

// Settles `record` once per iteration, each time parsed afresh from its saved text.
void settle_loaded(benchmark::State& state, const Json& record) {
  kh::paths::set_resource_root(KH_PEOPLE_FIXTURES);
  kh::SkillCatalog::unload();
  const std::string text = kh::dump_file(record);
  kh::SeededRng rng(11);
  for (auto _ : state) {
    state.PauseTiming();
    Json data = kh::parse_json(text);
    state.ResumeTiming();
    kh::YearEnd settlement(&rng);
    settlement.settle(data);
    benchmark::DoNotOptimize(data);
    state.PauseTiming();
    data = Json();
    state.ResumeTiming();
  }
  state.counters["save_bytes"] = static_cast<double>(text.size());
}

std::string numbered_id(int i) {
  std::string digits = std::to_string(i);
  return "s" + std::string(6 - digits.size(), '0') + digits;
}

void BM_SettleLibraryOfHundredThousandIds(benchmark::State& state) {
  Json record = clan_of(10);
  Json& library = record["skill_library"];
  for (int i = 0; i < 100'000; ++i) library.push_back(numbered_id(i));
  settle_loaded(state, record);
}
BENCHMARK(BM_SettleLibraryOfHundredThousandIds)->Unit(benchmark::kMillisecond);

void BM_SettleMemberWithThirtyThousandSkills(benchmark::State& state) {
  Json record = clan_of(10);
  Json& skills = record["members"][0]["skills"];
  for (int i = 0; i < 30'000; ++i) skills.push_back(Json{{"id", numbered_id(i)}});
  settle_loaded(state, record);
}
BENCHMARK(BM_SettleMemberWithThirtyThousandSkills)->Unit(benchmark::kMillisecond);

}  // namespace
