#pragma once
// The rival clan of each decade (decades as the decade clock counts them): the rival drawn once
// per decade from the enemy index of the resource folder (else the built-in 沈 roster), and the
// harvest file that keeps the winning team of a decade's first victory. Static operations with
// no state; the save record given is changed in place and never saved here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kh {

class SaveManager;
using Json = nlohmann::json;

class EnemyDecade {
 public:
  static constexpr int TEAM_SIZE = 5;
  static constexpr std::string_view INDEX_PATH = "data/enemy/index.json";
  static constexpr std::string_view POOL_ROOT = "data/enemy";
  static constexpr int SEED_BALANCE_REVISION = 5;
  static constexpr std::string_view SURNAME = "沈";

  // One member of the built-in roster; stats in the order 力 技 体 心.
  struct RosterRow {
    int person_id;
    std::string_view gender;
    std::string_view given_name;
    int age;
    std::array<int, 4> stats;
    std::array<std::string_view, 2> skills;
  };
  static const std::array<RosterRow, 5> ROSTER;

  // Makes `enemy` the rival of the current decade, drawing it when the stored one does not
  // belong to it; also gives the record a battle team and a preset list when it has none.
  static Json& ensure(Json& data);
  // On a decade's first victory: stores the winning five as a harvest file through `saves`
  // (nothing is written without a save service or with fewer than five fighters).
  static void record_victory(const Json& data, const Json& fighters, SaveManager* saves);

  // The harvest file name of a beaten rival's id: only [A-Za-z0-9._-] and never "..", so no
  // id can lead the file out of its folder. A name that would pass what a file system allows
  // (255 bytes, with the atomic write's temporary name) is cut in its id part, then, for a
  // slug from an edited save, in its slug; the payload keeps both whole.
  static std::string harvest_file_name(std::string_view date, std::string_view beaten_id,
                                       std::string_view slug);
  // The text the rival draw is seeded from: surname, challenge year and the compact text of
  // `meta` (keys sorted, whole numbers written whole, so a reload never changes it).
  static std::string draw_seed_text(const Json& data, int64_t challenge_year);

 private:
  static Json _refresh_seed_entry(int64_t challenge, int64_t decade, const std::string& id);
  static Json _pick_team(const Json& data, int64_t challenge, int64_t decade);
  static Json _pool_entries(int64_t challenge);
  static Json _load_index();
  static std::optional<Json> _load_entry(int64_t challenge, const Json& entry);
  static Json _legacy_shen(int64_t decade);
  static void _remember_used(Json& data, const std::string& id);
  static std::string _ascii_slug(std::string_view text);
};

}  // namespace kh
