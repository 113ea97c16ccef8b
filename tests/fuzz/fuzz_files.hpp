#pragma once
// What every fuzz target shares: one scratch folder for the whole run, which stands in for the
// user data folder and, with the game's skill catalogue copied in, for the resource folder.
// The loaders read files, so each input is written where its loader looks for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"

namespace kh::fuzz {

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kinhall-fuzz-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    if (root_.empty()) std::abort();
    ::setenv("XDG_DATA_HOME", join_path(root_, "user").c_str(), 1);
    paths::set_user_data_dir("");
    paths::set_resource_root(join_path(root_, "resources"));
    copy_game_file("data/skills/skill_catalog.json");
    // The loaders warn of damaged files at every turn; the fuzzer's own output is what counts.
    log::set_sink([](log::Level, std::string_view) {});
    log::set_print_sink([](std::string_view) {});
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Puts the game's own data file at the same place in the resource folder.
  void copy_game_file(const std::string& relative) const {
    put(relative, read_file(join_path(KH_SOURCE_DIR, relative)).value_or(""));
  }

  // Writes bytes at a path inside the resource folder, making its folders.
  void put(const std::string& relative, std::string_view bytes) const { write(resource(relative), bytes); }
  std::string resource(const std::string& relative) const { return join_path(join_path(root_, "resources"), relative); }

  // A plain write: the game's atomic write syncs the disk twice, which would be most of what
  // a target spends on one input.
  static void write(const std::string& path, std::string_view bytes) {
    make_dirs(parent_dir(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }

 private:
  std::string root_;
};

inline std::string_view bytes_of(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kh::fuzz
