// The door to the save record: screens and the kit reach the save's keys only through
// rules/save_record, so each key and its default is spelt out once. The keys are read from the
// door's own source (every key it reads or writes), and no file under src/screens or src/kit may
// read or write one of them by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keys of the save that other records share, which screens rightly read from those: a battle
// fighter's name, age, stats and skills, the battle's two sides, a skill's or status's type,
// name and stat, the skill_id of a battle result, an event's year.
const std::set<std::string>& shared_words() {
  static const std::set<std::string> words = {"name", "age",  "stats", "skills",   "enemy",
                                              "type", "stat", "year",  "skill_id", "season"};
  return words;
}

// The text of a source without its comments (a line comment runs to its line's end; "//"
// inside a string literal is kept).
std::string without_comments(const std::string& text) {
  std::string out;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') in_string = false;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
    } else {
      if (c == '"') in_string = true;
      out += c;
    }
  }
  return out;
}

// Every key a text reads or writes by hand: the key argument of the JSON readers, a subscript,
// a member look-up, a pair of a record's initialiser.
std::vector<std::string> keys_spelt(const std::string& source) {
  static const std::vector<std::regex> forms = {
      std::regex(R"re((?:read_\w+|value_at|has_key|ensure_\w+)\s*\([^;"]*?,\s*"([a-z_]+)")re"),
      std::regex(R"re(\[\s*"([a-z_]+)"\s*\])re"),
      std::regex(R"re(\.(?:value|contains|at|find|erase|count)\s*\(\s*"([a-z_]+)")re"),
      std::regex(R"re(\{\s*"([a-z_]+)"\s*,)re"),
  };

  const std::string code = without_comments(source);
  std::vector<std::string> keys;
  for (const std::regex& form : forms)
    for (auto it = std::sregex_iterator(code.begin(), code.end(), form); it != std::sregex_iterator(); ++it)
      keys.push_back((*it)[1]);
  return keys;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The save keys, as the door spells them.
std::set<std::string> door_keys() {
  std::set<std::string> keys;
  for (const std::string& key : keys_spelt(read_all(fs::path(KH_SOURCE_DIR) / "src/rules/save_record.cpp")))
    if (!shared_words().count(key)) keys.insert(key);
  return keys;
}

TEST(SaveDoor, TheKeysThisCheckFinds) {
  struct Case {
    const char* code;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {R"c(person["followed"] = !read_bool(person, "followed", false);)c", {"followed", "followed"}},
      {R"c(const Json& ids = value_at(slots[i], "skill_ids");)c", {"skill_ids"}},
      {R"c(if (data.contains("battle_team")) data.at("slots");)c", {"slots", "battle_team"}},
      {R"c(presets.push_back({{"name", stored}, {"slots", slots}});)c", {"name", "slots"}},
      {R"c(const std::string g = save_record::gender(person);  // not "gender" by hand)c", {}},
      {R"c(add_label(row, "关注", rect); const std::string path = "a//b";)c", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found = keys_spelt(c.code);
    std::multiset<std::string> got(found.begin(), found.end()), want(c.keys.begin(), c.keys.end());
    EXPECT_EQ(got, want) << c.code;
  }
  const std::set<std::string> keys = door_keys();
  for (const char* key : {"followed", "gender", "clan_name", "skill_ids", "slots", "years_left", "members"})
    EXPECT_TRUE(keys.count(key)) << key;
}

TEST(SaveDoor, ScreensAndTheKitSpellNoSaveKey) {
  const std::set<std::string> keys = door_keys();
  ASSERT_GT(keys.size(), 20u);
  const fs::path src = fs::path(KH_SOURCE_DIR) / "src";
  int files = 0;
  for (const char* layer : {"screens", "kit"}) {
    for (const auto& entry : fs::recursive_directory_iterator(src / layer)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      ++files;
      for (const std::string& key : keys_spelt(read_all(entry.path())))
        EXPECT_FALSE(keys.count(key)) << fs::relative(entry.path(), src).generic_string() << " spells the save key \""
                                      << key << "\": read or write it through rules/save_record";
    }
  }
  EXPECT_GT(files, 50);
}

}  // namespace
