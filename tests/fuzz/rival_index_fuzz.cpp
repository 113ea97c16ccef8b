// A rival index of any bytes, beside the shipped team files of the first decade.
#include "fuzz_files.hpp"
#include "rival_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kh::fuzz::Scratch scratch;
  static const bool teams_copied = [] {
    scratch.copy_game_file("data/enemy/10/lu.json");
    scratch.copy_game_file("data/enemy/10/shi.json");
    return true;
  }();
  (void)teams_copied;
  scratch.put(std::string(kh::EnemyDecade::INDEX_PATH), kh::fuzz::bytes_of(data, size));
  kh::fuzz::meet_and_fight_first_rival();
  return 0;
}
