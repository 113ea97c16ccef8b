// A tune file of any bytes, read as each of the shared tune files.
#include <nlohmann/json.hpp>

#include "fuzz_files.hpp"
#include "kit/tune_files.hpp"

// Gives all four tune files the same input, so each reader meets fields meant for another. Results
// are dropped and nothing is compared: an input counts as a failure when a reader crashes or lets
// an exception escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kh::fuzz::Scratch scratch;
  for (std::string_view file : {kh::FRAME_TUNE_FILE, kh::LINE_INSET_TUNE_FILE, kh::CONFIRM_TUNE_FILE,
                                kh::YEAR_PLAQUE_TUNE_FILE})
    scratch.put(std::string(kh::TUNE_DIR) + "/" + std::string(file), kh::fuzz::bytes_of(data, size));
  kh::_roster_frame_tune();
  kh::_frame_inner_inset();
  kh::confirm_tune({1080, 160});
  kh::year_plaque_tune(320, 96);
  const kh::Json tune = kh::read_tune_file(kh::FRAME_TUNE_FILE);
  kh::tune_even_int(tune, "margin", 96);
  kh::tune_int(tune, "fill_inset", 16);
  return 0;
}
