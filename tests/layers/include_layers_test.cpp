// The layers of the code, read from the includes of every file under src/: a file includes
// only its own layer and those its layer may use, and a screen's folder includes no other
// screen's folder (src/screens/shared holds what screens share).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each layer's folder may include, besides its own (src/battle stands beside src/rules).
const std::map<std::string, std::set<std::string>>& allowed_layers() {
  static const std::map<std::string, std::set<std::string>> table = {
      {"core", {"core"}},
      {"rules", {"core", "rules", "battle"}},
      {"battle", {"core", "rules", "battle"}},
      {"engine", {"core", "engine"}},
      {"kit", {"core", "rules", "battle", "engine", "kit"}},
      {"screens", {"core", "rules", "battle", "engine", "kit", "screens"}},
      {"app", {"core", "rules", "battle", "engine", "kit", "screens", "app"}},
  };
  return table;
}

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string target;  // as written, relative to src/
};

// The project's own includes ("layer/…") of every source and header under src/.
std::vector<Include> project_includes(const fs::path& src) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (std::regex_search(text, match, quoted))
        found.push_back({fs::relative(entry.path(), src).generic_string(), line, match[1]});
    }
  }
  return found;
}

std::vector<std::string> parts(const std::string& path) {
  std::vector<std::string> out;
  for (const auto& part : fs::path(path)) out.push_back(part.generic_string());
  return out;
}

// Why an include breaks the layers; empty when it does not.
std::string fault(const Include& include) {
  const std::vector<std::string> from = parts(include.file);
  const std::vector<std::string> to = parts(include.target);
  if (from.size() < 2 || to.size() < 2) return "";
  const auto rule = allowed_layers().find(from[0]);
  if (rule == allowed_layers().end()) return "";
  if (!rule->second.count(to[0])) return from[0] + " may not use " + to[0];
  // Inside screens: a screen's folder reaches only itself and the shared folder. Files at the
  // top of src/screens (the list of every screen) may reach every folder.
  if (from[0] == "screens" && to[0] == "screens" && from.size() > 2) {
    if (to.size() == 2) return "a screen folder may not include the list of screens";
    if (to[1] != from[1] && to[1] != "shared") return "screen " + from[1] + " may not include screen " + to[1];
  }
  return "";
}

TEST(IncludeLayers, TheFaultsThisCheckFinds) {
  struct Case {
    const char* file;
    const char* target;
    bool fault;
  };
  const Case cases[] = {
      {"kit/overlay.cpp", "engine/control.hpp", false},
      {"kit/overlay.cpp", "screens/shared/screen_names.hpp", true},
      {"engine/node.cpp", "rules/save_record.hpp", true},
      {"rules/year_end.cpp", "battle/battle_state.hpp", false},
      {"core/log.cpp", "engine/node.hpp", true},
      {"screens/recruitment/recruitment_screen.cpp", "screens/shared/year_status_bar.hpp", false},
      {"screens/recruitment/recruitment_screen.cpp", "screens/recruitment/pool.hpp", false},
      {"screens/recruitment/recruitment_screen.cpp", "screens/ancestral_hall/hall_rows.hpp", true},
      {"screens/shared/year_status_bar.cpp", "screens/recruitment/pool.hpp", true},
      {"screens/recruitment/recruitment_screen.cpp", "screens/game_screens.hpp", true},
      {"screens/game_screens.cpp", "screens/recruitment/recruitment_screen.hpp", false},
      {"app/main.cpp", "screens/game_screens.hpp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!fault({c.file, 1, c.target}).empty(), c.fault) << c.file << " → " << c.target;
}

TEST(IncludeLayers, NoIncludeRunsUpTheLayers) {
  const fs::path src = fs::path(KH_SOURCE_DIR) / "src";
  const std::vector<Include> includes = project_includes(src);
  ASSERT_GT(includes.size(), 100u);
  for (const Include& include : includes) {
    const std::string why = fault(include);
    EXPECT_TRUE(why.empty()) << include.file << ":" << include.line << " includes " << include.target << ": " << why;
  }
}

}  // namespace
