// A rival team file of any bytes, named by the index as the one rival of the first decade.
#include "fuzz_files.hpp"
#include "rival_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kh::fuzz::Scratch scratch;
  static const bool indexed = [] {
    scratch.put(std::string(kh::EnemyDecade::INDEX_PATH), R"({"entries": {"10": [{"id": "t", "file": "t.json"}]}})");
    return true;
  }();
  (void)indexed;
  scratch.put("data/enemy/10/t.json", kh::fuzz::bytes_of(data, size));
  kh::fuzz::meet_and_fight_first_rival();
  return 0;
}
