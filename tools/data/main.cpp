// Writes data/enemy/ (the enemy index and the rival team files) from tools/data/rivals.json and
// the teams' measured tuning in tools/data/rival_tuning.json.
// Run from the source tree, or give its path:  kinhall_rivals [source-root]
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "rival_model.hpp"

namespace {

kh::Json read_json(const std::string& path) {
  const auto text = kh::read_file(path);
  kh::Json value = text ? kh::parse_json(*text) : kh::Json();
  if (!value.is_object()) throw kh::rivals::DescriptionError("cannot read " + path);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  try {
    const auto files = kh::rivals::generate(
        read_json(kh::join_path(root, "tools/data/rivals.json")),
        read_json(kh::join_path(root, "data/skills/skill_catalog.json")),
        kh::read_object(read_json(kh::join_path(root, "tools/data/rival_tuning.json")),
                        "teams"));
    for (const auto& file : files) {
      const std::string path = kh::join_path(root, file.path);
      kh::make_dirs(kh::parent_dir(path));
      if (const kh::FileError error = kh::write_file_atomic(path, file.text)) {
        std::fprintf(stderr, "kinhall_rivals: %s\n", error.message.c_str());
        return 1;
      }
    }
    std::printf("kinhall_rivals: wrote %zu files\n", files.size());
  } catch (const kh::rivals::DescriptionError& error) {
    std::fprintf(stderr, "kinhall_rivals: %s\n", error.what());
    return 1;
  }
  return 0;
}
