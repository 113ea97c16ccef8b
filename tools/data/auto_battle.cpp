#include "auto_battle.hpp"

#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"
#include "core/json_read.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::balance {

namespace {
constexpr size_t kCarriedSkills = 2;
}

BattleOutcome play_out(const Json& players, const Json& enemies, int max_rounds, int64_t seed) {
  BattleState battle;
  battle.configure(players, enemies, seed);
  while (battle.winner.empty() && battle.round_number <= max_rounds) {
    for (Json choice = battle.best_action_for("player"); !choice.empty() && battle.winner.empty();
         choice = battle.best_action_for("player")) {
      const Json result =
          battle.use_player_skill(choice["fighter"].get<int>(), choice["skill"].get<int>());
      if (!read_bool(result, "ok", false)) break;
    }
    battle.end_player_round();
    if (!battle.winner.empty() || battle.round_number == max_rounds) break;
    battle.begin_round();
    battle.drain_system_results();
  }
  return {battle.winner, battle.round_number};
}

Json fighters_from_people(const Json& people, const std::string& clan_surname) {
  Json fighters = Json::array();
  for (const Json& person : people) {
    const std::string surname = read_text(person, "surname", clan_surname);
    const std::string given_name = read_text(person, "given_name");
    Json skills = Json::array();
    for (const Json& ref : read_array(person, "skills")) {
      if (skills.size() == kCarriedSkills) break;
      skills.push_back(SkillCatalog::resolve(ref));
    }
    fighters.push_back({{"id", std::to_string(read_int(person, "person_id", 0)) + "-" +
                                   read_text(person, "gender")},
                        {"person_id", read_int(person, "person_id", 0)},
                        {"name", surname + given_name},
                        {"surname", surname},
                        {"given_name", given_name},
                        {"gender", read_text(person, "gender")},
                        {"age", read_int(person, "age", 16)},
                        {"stats", read_object(person, "stats")},
                        {"skills", skills},
                        {"acted", false}});
  }
  return fighters;
}

}  // namespace kh::balance
