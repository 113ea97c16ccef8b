#pragma once
// Rules about persons that the screens and the year-end settlement share: who is living, a
// person's identity and name, the growth and death curves of age, the battle count after a
// victory, and the pickers that give a new recruit a free portrait and an unused given name.
// Static operations over plain records; nothing is kept and nothing is saved here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/stat_four_row.hpp"

namespace kh {

class Rng;
using Json = nlohmann::json;

class ClanPeople {
 public:
  static constexpr auto STAT_ZH = StatFourRow::NAMES;
  static constexpr int PORTRAIT_ID_MAX = 50;
  static constexpr int DEATH_AGE_MIN = 70;
  static constexpr int DEATH_AGE_MAX = 80;
  static const std::array<std::string_view, 27> GIVEN_1;
  static const std::array<std::string_view, 22> GIVEN_2;

  // A free portrait for a recruit.
  struct PortraitPick {
    int id = 1;
    std::string gender;
    bool operator==(const PortraitPick&) const = default;
  };

  static bool is_living(const Json& person);
  // The living records of the list themselves, in list order. The pointers die with any change
  // to the size of the list.
  static std::vector<Json*> living_members(Json& members);
  static std::vector<const Json*> living_members(const Json& members);
  // Puts `stats` and `growth` into the four glyph keys; returns the same record.
  static Json& normalize_person(Json& person);
  static std::string full_name(const Json& person, std::string_view clan_surname = {});
  static std::string portrait_key(const Json& person);
  // The living member a team slot names, or nullptr. With an empty gender the id alone decides.
  static Json* find_living(Json& members, int64_t person_id, std::string_view gender = {});
  static const Json* find_living(const Json& members, int64_t person_id,
                                 std::string_view gender = {});

  static int growth_factor(int64_t age);
  static Json effective_growth(const Json& person);
  static double death_chance_at(int64_t age);

  // One more battle for every distinct living member among the winning fighters.
  static void record_victory_battles(Json& members, const Json& fighters);

  // Sets are objects whose keys are the texts, each holding true.
  static Json used_names(const Json& members, std::string_view clan_surname = {});
  static Json used_living_portraits(const Json& members);
  static std::string pick_given_name(Rng& rng, std::string_view surname, const Json& used_full);
  static PortraitPick pick_portrait(Rng& rng, const Json& used_keys);
};

}  // namespace kh
