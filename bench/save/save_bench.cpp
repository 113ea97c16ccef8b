// Saving and loading a long-running game: a clan of 1,000 members, each with stats, growth,
// skills and an action, written to the slot and read back.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "rules/save_manager.hpp"
#include "support/temp_dir.hpp"

namespace {

// A member as the game writes it after some decades: grown stats with one decimal, a few
// skills, and either an action under way, free, or dead of old age.
kh::Json member(int i) {
  kh::Json person = {{"person_id", i % 50 + 1},
                     {"gender", i % 2 ? "female" : "male"},
                     {"surname", "顾"},
                     {"given_name", i % 3 ? "云舟" : "清"},
                     {"age", 16 + i % 64},
                     {"stats", {{"力", 5.3 + i % 7}, {"技", 4.1}, {"体", 6.7 + i % 5}, {"心", 3.9}}},
                     {"growth", {{"力", 1.2}, {"技", 0.8}, {"体", 1.4}, {"心", 0.6}}},
                     {"skills", kh::Json::array()},
                     {"battles", i % 4},
                     {"followed", i % 10 == 0}};
  for (const char* id : {"force_basic_slash", "heart_magic_bolt", "body_mountain_shake"}) {
    if (person["skills"].size() <= static_cast<size_t>(i % 4)) person["skills"].push_back({{"id", id}});
  }
  if (i % 5 == 0) {
    person["action"] = "寿终";
    person["deceased"] = true;
    person["death_year"] = i / 10 + 1;
    person["death_age"] = 75;
  } else if (i % 3 == 0) {
    person["action"] = {{"type", "学艺"}, {"years_left", 2}, {"skill_id", "tech_borrow_strength"}};
  } else {
    person["action"] = "可行动";
  }
  return person;
}

kh::Json big_record() {
  kh::Json record = kh::SaveManager::make_new_save("顾", "plum", member(1));
  for (int i = 2; i <= 1000; ++i) record["members"].push_back(member(i));
  return record;
}

// A save service holding the big record, saved once so there is a slot to load.
class BigSave {
 public:
  BigSave() {
    saves_.current() = big_record();
    saves_.save_game();
  }
  kh::SaveManager& saves() { return saves_; }

 private:
  kh::testing::TempUserData user_;
  kh::SaveManager saves_;
};

void check(benchmark::State& state, kh::SaveError error) {
  if (error != kh::SaveError::ok) state.SkipWithError("save failed");
}

void SaveAndLoadThousandMembers(benchmark::State& state) {
  BigSave big;
  for (auto _ : state) {
    check(state, big.saves().save_game());
    benchmark::DoNotOptimize(big.saves().load_game());
  }
}
BENCHMARK(SaveAndLoadThousandMembers)->Unit(benchmark::kMillisecond);

// The two halves apart, to see where the time goes.
void SaveThousandMembers(benchmark::State& state) {
  BigSave big;
  for (auto _ : state) check(state, big.saves().save_game());
}
BENCHMARK(SaveThousandMembers)->Unit(benchmark::kMillisecond);

void LoadThousandMembers(benchmark::State& state) {
  BigSave big;
  for (auto _ : state) benchmark::DoNotOptimize(big.saves().load_game());
}
BENCHMARK(LoadThousandMembers)->Unit(benchmark::kMillisecond);

}  // namespace
