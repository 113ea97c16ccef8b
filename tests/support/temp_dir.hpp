#pragma once
// A temporary folder that lives as long as the object, for tests that write files.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/paths.hpp"

namespace kh::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kinhall-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    path_ = made ? made : pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Points the user data folder ($XDG_DATA_HOME) at a fresh temporary folder while it lives.
class TempUserData {
 public:
  TempUserData() {
    ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    kh::paths::set_user_data_dir("");
  }
  ~TempUserData() { kh::paths::set_user_data_dir(""); }
  const std::string& root() const { return dir_.path(); }
  std::string user_dir() const { return kh::paths::user_data_dir(); }

 private:
  TempDir dir_;
};

}  // namespace kh::testing
