// A save slot of any bytes, carried through what a game does with it: loaded (and migrated),
// settled for a year, given its decade rival, saved, and fought with, the first five living
// members against the rival, the harvest written when the clan wins.
#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "core/json_read.hpp"
#include "core/rng.hpp"
#include "fuzz_files.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "rules/year_end.hpp"

namespace {

constexpr int kRounds = 12;  // enough to reach every kind of turn, short enough to fuzz fast

kh::Json living_five(const kh::Json& record) {
  kh::Json people = kh::Json::array();
  for (const kh::Json& person : kh::read_array(record, "members"))
    if (person.is_object() && !kh::save_record::is_deceased(person) && people.size() < 5) people.push_back(person);
  return people;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kh::fuzz::Scratch scratch;
  kh::SaveManager saves;
  kh::fuzz::Scratch::write(saves.slot_path(), kh::fuzz::bytes_of(data, size));
  kh::Json& record = saves.load_game();
  if (record.empty()) return 0;

  kh::SeededRng rng(7);
  kh::YearEnd::ensure_settled(record, &rng);
  kh::EnemyDecade::ensure(record);
  saves.save_game();

  kh::Json& game = saves.current();
  const std::string surname = kh::save_record::clan_surname(game);
  const kh::Json players = kh::balance::fighters_from_people(living_five(game), surname);
  const kh::Json& rival = kh::read_object(game, "enemy");
  const kh::Json enemies =
      kh::balance::fighters_from_people(kh::read_array(rival, "members"), kh::read_text(rival, "surname"));
  if (players.empty() || enemies.empty()) return 0;
  if (kh::balance::play_out(players, enemies, kRounds).winner == "player")
    kh::EnemyDecade::record_victory(game, players, &saves);
  return 0;
}
