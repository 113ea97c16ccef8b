// A save slot of any bytes, carried through what a game does with it: loaded (and migrated),
// settled for a year, given its decade rival, saved, and fought with, the sides the battle
// screen builds from it, the harvest written when the clan wins.
#include <utility>

#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "core/rng.hpp"
#include "fuzz_files.hpp"
#include "rules/battle_sides.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "rules/team_slots.hpp"
#include "rules/year_end.hpp"

namespace {

constexpr int kRounds = 12;  // enough to reach every kind of turn, short enough to fuzz fast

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
  std::string surname = kh::save_record::clan_surname(game);
  if (surname.empty()) surname = kh::battle_sides::PLAYER_SURNAME;
  const kh::Json players = kh::battle_sides::_player_fighters(kh::team_slots::battle_team_slots(game),
                                                              kh::save_record::members(std::as_const(game)), surname);
  const kh::Json enemies = kh::battle_sides::_enemy_fighters(kh::save_record::enemy(game));
  if (players.empty() || enemies.empty()) return 0;
  if (kh::balance::play_out(players, enemies, kRounds).winner == "player")
    kh::EnemyDecade::record_victory(game, players, &saves);
  return 0;
}
