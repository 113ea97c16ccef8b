#pragma once
// The end of a year, applied once per year to a save record: growth by age, running actions
// counted down and completed, insights, ageing and deaths, the dead dropped from the battle
// team and the presets, and the year log the events screen lists. Also keeps the clan's skill
// library. Changes the record it is given and never saves; its callers do.
//
// One settlement is one object holding one random generator. The order and number of its
// draws are fixed: expedition rewards in member order, then insights, then deaths.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/rng.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

using Json = nlohmann::json;

class YearEnd {
 public:
  static constexpr int SKILL_CAP = 5;
  static constexpr std::array<double, 3> INSIGHT_RATES = {0.06, 0.03, 0.01};
  static constexpr int EXPEDITION_ROLLS = 3;
  static constexpr double EXPEDITION_SKILL_CHANCE = 0.05;
  static constexpr auto STAT_ZH = StatFourRow::NAMES;

  // Without a generator the settlement seeds its own from the clock.
  explicit YearEnd(Rng* rng = nullptr);
  ~YearEnd();
  YearEnd(const YearEnd&) = delete;
  YearEnd& operator=(const YearEnd&) = delete;

  // Settles the running year unless `world.settled_year` says it is settled already.
  static Json& ensure_settled(Json& data, Rng* rng = nullptr);
  Json& settle(Json& data);
  static int64_t year_of(const Json& data);

  // The library holds every id it held and every skill any member knows, dead ones included.
  static void ensure_library(Json& data);
  static Json library_ids(Json& data);  // a set: the ids as keys, each holding true
  static void record_library(Json& data, std::string_view skill_id);

  // The distinct ids a person's skills resolve to, in order.
  static std::vector<std::string> known_skill_ids(const Json& person);

 private:
  // What the pools need of a catalogue skill, read once per settlement.
  struct CatalogueSkill {
    std::string id;
    std::string stat;
    int64_t threshold = 0;
  };
  // One clan member during a settlement. What the passes ask of every member again and again
  // is read from the record once and kept here, and written to both when it changes.
  struct Member {
    Json* record;
    int64_t age;
    bool deceased;
    std::vector<std::string> known;  // the distinct ids its skills resolve to
    bool living() const;
  };
  struct Log;

  void grow_and_act(Member& member);
  void count_action_down(Member& member);
  void cultivate(Member& member, const Json& action);
  void study(Member& member, const Json& action);
  void expedition(Member& member);
  void try_insight(Member& member);
  void age_and_roll_death(Member& member);
  void die(Member& member, int64_t age);
  void grant(Member& member, const std::string& skill_id);
  void add_to_library(const std::string& skill_id);

  std::vector<std::string> expedition_pool(const Member& member);
  std::vector<std::string> insight_pool(const Member& member);
  const std::vector<CatalogueSkill>& catalogue();
  const std::string& skill_name(const std::string& skill_id);

  void add_person_event(const Member& member, std::string_view kind, std::string_view action_text,
                        const std::string& detail, const std::string& skill_id);
  int64_t draw_index(int64_t n);
  void drop_dead_from_teams();

  std::optional<SeededRng> own_rng_;
  Rng& rng_;

  // The settlement in progress.
  Json* data_ = nullptr;
  std::string clan_surname_;
  int64_t year_ = 1;
  std::vector<Member> roster_;
  std::unique_ptr<Log> log_;
  std::unordered_set<std::string> library_;
  std::optional<std::vector<CatalogueSkill>> catalogue_;
  std::unordered_map<std::string, std::string> skill_names_;
};

}  // namespace kh
