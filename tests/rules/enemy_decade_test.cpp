/*
 * Checks how a save gets its rival for the coming battle and how a won battle is written to disk.
 * EnemyDecade::ensure keeps the stored rival or draws another: the index lists the entries for the
 * challenge year, a seed text fixes the pick, and the entry's team file is read. When that yields
 * no usable team, a built-in roster steps in. record_victory goes the other way and turns the
 * player's fighters into a team file under the save folder. The tests work out the expected picks
 * and file names with the same hash, generator and clock as the code under test.
 */
#include "rules/enemy_decade.hpp"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "core/clock.hpp"
#include "core/log.hpp"
#include "core/string_hash.hpp"
#include "rules/save_manager.hpp"
#include "rules/people_fixture.hpp"
#include "support/deep_json.hpp"

using kh::EnemyDecade;
using kh::Json;

namespace {

// The fixture index lists two rivals for challenge year 10: lu-10 (by file) then qin-10 (by
// path), with an entry between them that is not a record.
class EnemyDecadeTest : public ::testing::Test {
 protected:
  kh::testing::PeopleResources resources;

  // The empty enemy makes ensure draw a rival. Surname and meta can be set because they enter the
  // seed text of later decades.
  static Json game(int year, Json meta = Json::object(), std::string surname = "顾") {
    return Json{{"clan", {{"surname", surname}}},
                {"meta", std::move(meta)},
                {"world", {{"year", year}, {"used_enemy_ids", Json::array()}}},
                {"enemy", Json::object()}};
  }
  // The pool index the seeded draw picks among n fresh entries for this seed text.
  static int64_t seeded_pick(const std::string& seed_text, int64_t n) {
    // These are the steps of the draw itself: hash the text, seed the generator, take one number
    // from 0 to n - 1. A change to the hash or the generator moves both sides alike, so the tests
    // do not pin which rival comes out.
    kh::SeededRng rng(static_cast<uint64_t>(kh::hash_seed(seed_text)));
    return rng.range(0, n - 1);
  }
  // Positions count the usable entries; the one between them that is no record has been dropped,
  // so qin-10 is at 1.
  static std::string pool_id(int64_t i) { return i == 0 ? "lu-10" : "qin-10"; }

  // The size is free so that a team of the wrong size can be made; a usable one has five members.
  Json team_file(const std::string& id, int members) const {
    Json team = {{"id", id}, {"surname", "韩"}, {"members", Json::array()}};
    for (int i = 0; i < members; ++i)
      team["members"].push_back(Json{{"person_id", 20 + i}, {"gender", "male"}});
    return team;
  }
};

TEST_F(EnemyDecadeTest, EmptyRecordPassesUnchanged) {
  Json empty = Json::object();
  // An empty save must not gain the keys that ensure fills in elsewhere, such as battle_team.
  EnemyDecade::ensure(empty);
  EXPECT_EQ(empty, Json::object());
}

TEST_F(EnemyDecadeTest, NewGameMeetsTheRivalOfTheChallengeYearAlone) {
  // The seed text is the challenge year and an empty record, without surname or meta. The two
  // saves differ in clan, year and saving time and must still meet the same rival.
  const int64_t expected = seeded_pick("10{}", 2);
  Json a = game(1, {{"year", 1}, {"season", "春"}, {"saved_at", "2024-05-01 10:00:00"}}, "顾");
  Json b = game(3, {{"year", 1}, {"season", "春"}, {"saved_at", "2031-01-01 00:00:00"}}, "林");
  // One save has an empty rival, the other no enemy key at all; both must lead to a draw.
  b.erase("enemy");
  for (Json* data : {&a, &b}) {
    EnemyDecade::ensure(*data);
    const Json& enemy = (*data)["enemy"];
    EXPECT_EQ(enemy["id"], pool_id(expected));
    EXPECT_EQ(enemy["challenge_year"], 10);
    EXPECT_EQ(enemy["decade"], 0);
    EXPECT_EQ(enemy["balance_revision"], 5);
    // Json{...} around a single text makes an array of one, so this compares the whole list of
    // used ids.
    EXPECT_EQ((*data)["world"]["used_enemy_ids"], Json{pool_id(expected)});
    EXPECT_EQ((*data)["battle_presets"], Json::array());
    EXPECT_EQ((*data)["battle_team"], (Json{{"slots", Json::array()}}));
  }
  EXPECT_EQ(a["enemy"]["source"], "seed");
}

TEST_F(EnemyDecadeTest, TeamFileSkillsResolveThroughTheCatalogue) {
  Json data = game(1);
  data["enemy"] = {{"id", "lu-10"}, {"balance_revision", 4}};  // refreshed from lu.json
  // Each skill entry of the file that names a catalogue skill, in whichever spelling, becomes that
  // skill's reference. Repeats stay, and entries that name nothing are dropped: five entries give
  // three skills.
  EnemyDecade::ensure(data);
  ASSERT_EQ(data["enemy"]["id"], "lu-10");
  EXPECT_EQ(data["enemy"]["motto"], "守正") << "other keys of the file stay";
  // An id, an icon key, an icon path, a path that names nothing and an empty id.
  EXPECT_EQ(data["enemy"]["members"][0]["skills"],
            kh::testing::skill_refs({"force_basic_slash", "force_basic_slash", "tech_borrow_strength"}));
}

TEST_F(EnemyDecadeTest, StaleSeedIsReadAgainUnderItsIdOrDrawnAsNew) {
  Json data = game(5);
  // Both ids count as used, which would matter to a fresh draw; a refresh of the stored rival must
  // ignore that.
  data["world"]["used_enemy_ids"] = {"lu-10", "qin-10"};
  data["enemy"] = {{"id", "qin-10"}, {"source", "seed"}, {"balance_revision", 4},
                   {"challenge_year", 10}, {"members", Json::array()}};
  EnemyDecade::ensure(data);
  EXPECT_EQ(data["enemy"]["id"], "qin-10");
  EXPECT_EQ(data["enemy"]["balance_revision"], 5);
  // The stored team was empty, so five members prove that the file was read again and not just the
  // revision raised.
  EXPECT_EQ(data["enemy"]["members"].size(), 5u);

  // No longer listed: the draw of a new game, blind to the ids used.
  data["enemy"] = {{"id", "gone-10"}, {"balance_revision", 1}};
  EnemyDecade::ensure(data);
  EXPECT_EQ(data["enemy"]["id"], pool_id(seeded_pick("10{}", 2)));
  EXPECT_EQ(data["world"]["used_enemy_ids"], (Json{"lu-10", "qin-10"})) << "each id once";
}

TEST_F(EnemyDecadeTest, RedrawTriggers) {
  Json kept;
  {
    Json data = game(4);
    EnemyDecade::ensure(data);
    // A rival that ensure itself has accepted is the base for the table: every change below starts
    // from a record known to stay.
    kept = data["enemy"];
  }
  auto with = [&](std::function<void(Json&)> change) {
    Json enemy = kept;
    change(enemy);
    return enemy;
  };
  struct Case {
    const char* name;
    Json enemy;
    int year;
    bool redrawn;
  };
  // Each row alters the year or the rival in one respect, so a failure points to one trigger.
  // "player" and an id starting with "win-" are the marks record_victory puts on its files, and
  // such a team must not stay as the rival. When challenge_year is missing, the decade is compared
  // in its place, here 1 against the 0 of year 4.
  const Case cases[] = {
      {"a rival of the decade stays", kept, 9, false},
      {"year 10 is still its decade", kept, 10, false},
      {"a later decade", kept, 11, true},
      {"four members", with([](Json& e) { e["members"].erase(0); }), 4, true},
      {"a player team", with([](Json& e) { e["source"] = "player"; }), 4, true},
      {"a harvest id", with([](Json& e) { e["id"] = "win-2024-01-01-gu-lu-10"; }), 4, true},
      {"older balance", with([](Json& e) { e["balance_revision"] = 4; }), 4, true},
      {"no challenge year, decade differs",
       with([](Json& e) { e.erase("challenge_year"); e["decade"] = 1; }), 4, true},
      {"no challenge year, same decade", with([](Json& e) { e.erase("challenge_year"); }), 4,
       false},
      {"another challenge year", with([](Json& e) { e["challenge_year"] = 20; }), 4, true},
  };
  for (const Case& c : cases) {
    Json data = game(c.year);
    data["enemy"] = c.enemy;
    data["enemy"]["marker"] = true;  // survives only when the stored rival stays
    EnemyDecade::ensure(data);
    EXPECT_EQ(!data["enemy"].contains("marker"), c.redrawn) << c.name;
    if (c.redrawn) {
      // A new rival must be a full team, also where the stored one had lost a member.
      EXPECT_EQ(data["enemy"]["members"].size(), 5u) << c.name;
    }
  }
}

TEST_F(EnemyDecadeTest, FreshDrawAvoidsUsedIdsUntilAllAreUsed) {
  Json meta = {{"year", 11}, {"season", "夏"}, {"saved_at", "2024-05-01 10:00:00"}};
  // Year 11 plays for challenge year 20. A "file" is taken from that year's own folder, so
  // "../10/qin.json" climbs out of it, while a "path" counts from the resource root and may name
  // another year's folder.
  resources.write("data/enemy/index.json",
                  Json{{"entries", {{"20", {Json{{"id", "lu-10"}, {"path", "data/enemy/10/lu.json"}},
                                           Json{{"id", "qin-10"}, {"file", "../10/qin.json"}},
                                           Json{{"id", "qin-20"}, {"path", "data/enemy/10/qin.json"}}}}}}});
  Json data = game(11, meta);
  data["world"]["used_enemy_ids"] = {"lu-10", "qin-20"};
  data["enemy"] = {{"source", "player"}};  // a redraw that is not a refresh sees the used ids
  kh::log::Capture log;
  EnemyDecade::ensure(data);
  EXPECT_TRUE(log.contains("EnemyDecade")) << "a refused path is reported";
  // Only qin-10 is fresh, and its file lies outside its folder: refused, the roster instead.
  EXPECT_EQ(data["enemy"]["id"], "legacy-shen-d1");

  // With all three ids used no fresh entry is left, and the draw is made over the whole list
  // instead of failing.
  data["world"]["used_enemy_ids"] = {"lu-10", "qin-10", "qin-20"};
  data["enemy"] = {{"source", "player"}};
  EnemyDecade::ensure(data);
  const std::string text = EnemyDecade::draw_seed_text(data, 20);
  // In this decade the text is surname, challenge year and the compact meta, unlike the "10{}" of
  // a new game.
  EXPECT_EQ(text, "顾20" + kh::dump_compact(meta));
  const char* ids[] = {"lu-10", "qin-10", "qin-20"};
  int64_t pick = seeded_pick(text, 3);
  // Position 1 is qin-10, whose file is refused here too, so that pick ends at the built-in
  // roster.
  EXPECT_EQ(data["enemy"]["id"], pick == 1 ? "legacy-shen-d1" : ids[pick])
      << "all used: every entry counts again";
}

TEST_F(EnemyDecadeTest, SeedTextKeepsWholeNumbersWhole) {
  Json meta = {{"year", 3.0}, {"season", "秋"}, {"saved_at", "2024-05-01 10:00:00"},
               {"extra", {{"n", -0.0}, {"r", 2.5}}}};
  Json data = game(3, meta, "Lin");
  // 3.0 is written as 3 and -0.0 as 0, while 2.5 keeps its fraction; the keys are sorted and no
  // spaces are added. The text is hashed, so a single different character could change the rival.
  EXPECT_EQ(EnemyDecade::draw_seed_text(data, 10),
            R"(Lin10{"extra":{"n":0,"r":2.5},"saved_at":"2024-05-01 10:00:00","season":"秋","year":3})");

  // A year stored as 3 may come back from the file as 3.0; the rival must not change.
  Json whole = data;
  whole["meta"]["year"] = 3;
  EXPECT_EQ(EnemyDecade::draw_seed_text(whole, 10), EnemyDecade::draw_seed_text(data, 10));
}

TEST_F(EnemyDecadeTest, BuiltInRosterWhenThePoolYieldsNothing) {
  struct Case {
    const char* name;
    std::function<void(const kh::testing::PeopleResources&)> prepare;
    int year;
    const char* id;
    const char* logged;  // what the one line of the log says, with the file's name; "" for none
  };
  // One member too many: the file parses well but must be refused for its size.
  auto six = team_file("six", 6);
  const Case cases[] = {
      {"no index", [](auto& r) { r.remove("data/enemy/index.json"); }, 1, "legacy-shen-d0",
       "对手索引缺失 {root}/data/enemy/index.json"},
      {"index not an object", [](auto& r) { r.write_text("data/enemy/index.json", "[1, 2]"); }, 1,
       "legacy-shen-d0", "对手索引损坏 {root}/data/enemy/index.json"},
      {"index nested too deep",
       [](auto& r) {
         // Well-formed JSON that is nested too deep must end as a damaged index, like the array in
         // the case before, and not break the run.
         r.write_text("data/enemy/index.json",
                      "{\"entries\": {\"10\": " + kh::testing::nested_arrays(kh::testing::DEEP_LEVELS) + "}}");
       },
       1, "legacy-shen-d0", "对手索引损坏 {root}/data/enemy/index.json"},
      {"team files nested too deep",
       [](auto& r) {
         // The list has five entries, so its length alone would not refuse it. Both files get the
         // same text because the seed may pick either.
         const std::string deep = "{\"members\": [1, 2, 3, 4, " + kh::testing::nested_arrays(kh::testing::DEEP_LEVELS) + "]}";
         r.write_text("data/enemy/10/lu.json", deep);
         r.write_text("data/enemy/10/qin.json", deep);
       },
       1, "legacy-shen-d0", "队伍文件损坏 {root}/data/enemy/10/"},
      {"no list for the year", [](auto&) {}, 11, "legacy-shen-d1", ""},
      {"team file of six",
       [&](auto& r) {
         r.write("data/enemy/10/lu.json", six);
         r.write("data/enemy/10/qin.json", six);
       },
       1, "legacy-shen-d0", "队伍文件损坏 {root}/data/enemy/10/"},
      {"broken team file",
       [](auto& r) {
         // One file breaks off in the middle and the other is gone, so either pick fails, each
         // with one line in the log.
         r.write_text("data/enemy/10/lu.json", "{\"members\": [");
         r.remove("data/enemy/10/qin.json");
       },
       1, "legacy-shen-d0", "{root}/data/enemy/10/"},  // whichever file was drawn
      {"absolute path",
       [](auto& r) {
         // The path leads to a real file inside the resource folder, yet it is refused for being
         // absolute.
         r.write("data/enemy/index.json",
                 Json{{"entries", {{"10", {Json{{"id", "x"}, {"path", r.root() + "/data/enemy/10/lu.json"}}}}}}});
       },
       1, "legacy-shen-d0", "队伍文件路径不在资源目录内 {root}/data/enemy/10/lu.json"},
  };
  for (const Case& c : cases) {
    // Every case spoils the files in its own way, so each starts from a new set of resources.
    kh::testing::PeopleResources fresh;
    c.prepare(fresh);
    Json data = game(c.year);
    // The capture starts after the files are prepared, so the lines counted below come from
    // ensure.
    kh::log::Capture log;
    EnemyDecade::ensure(data);
    const Json& enemy = data["enemy"];
    EXPECT_EQ(enemy["id"], c.id) << c.name;
    // The roster's id is entered as used just like an id from the pool.
    EXPECT_EQ(data["world"]["used_enemy_ids"], Json{c.id}) << c.name;
    std::string logged = c.logged;
    // The folder's name is known at run time only, so {root}, six characters long, is replaced
    // here.
    if (const size_t at = logged.find("{root}"); at != std::string::npos) logged.replace(at, 6, fresh.root());
    // ASSERT ends the test on a wrong count, because the message below reads the first line of the
    // log.
    ASSERT_EQ(log.lines().size(), logged.empty() ? 0u : 1u) << c.name;
    if (!logged.empty()) {
      EXPECT_TRUE(log.contains(logged)) << c.name << ": " << log.lines()[0].text;
    }
  }

  Json data = game(1);
  resources.remove("data/enemy/index.json");
  EnemyDecade::ensure(data);
  const Json& enemy = data["enemy"];
  EXPECT_EQ(enemy["surname"], "沈");
  EXPECT_EQ(enemy["clan_name"], "沈氏");
  EXPECT_EQ(enemy["tier"], "b");
  EXPECT_EQ(enemy["slug"], "shen");
  EXPECT_EQ(enemy["source"], "seed");
  EXPECT_EQ(enemy["balance_revision"], 5);
  ASSERT_EQ(enemy["members"].size(), 5u);
  // The whole member is compared, so a key added to or dropped from the roster shows up here.
  EXPECT_EQ(enemy["members"][1], (Json{{"person_id", 42},
                                       {"gender", "female"},
                                       {"surname", "沈"},
                                       {"given_name", "策"},
                                       {"age", 33},
                                       {"stats", {{"力", 10}, {"技", 16}, {"体", 12}, {"心", 11}}},
                                       {"skills", kh::testing::skill_refs({"tech_borrow_strength",
                                                                           "tech_debuff_physical_resistance"})},
                                       {"followed", false}}));
  Json again = data;
  // The second run must find the revision, the challenge year and the five members in order and
  // change nothing, not even the list of used ids.
  EnemyDecade::ensure(again);
  EXPECT_EQ(again, data) << "a roster drawn here is never stale";
}

class HarvestTest : public EnemyDecadeTest {
 protected:
  // Declared before saves, so the temporary user folder is in place when the save manager is built
  // and is removed after it is gone.
  kh::testing::TempUserData user;
  kh::SaveManager saves;

  // The fixed time outlives the fixture object unless it is undone, so the destructor sets it back
  // to 0.
  HarvestTest() { kh::wall_clock::set_fixed(1714557600); }  // 2024-05-01 10:00 UTC
  ~HarvestTest() override { kh::wall_clock::set_fixed(0); }

  static Json fighter(int id, Json skills = Json::array()) {
    return Json{{"person_id", id}, {"gender", "female"}, {"given_name", "远"}, {"age", 31.0},
                {"stats", {{"力", 9.5}}}, {"skills", std::move(skills)}};
  }
  // Ids run from 1, so a fighter's id tells its place in the list.
  static Json fighters(int n) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i) list.push_back(fighter(i));
    return list;
  }
  // The walk covers all of my_enemy, but names are given relative to the challenge year's folder,
  // so a file written to another place there shows up with ".." in its name. The error code turns
  // a missing folder into an empty list instead of an exception.
  std::vector<std::string> files(int64_t challenge) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(
             kh::join_path(kh::SaveManager::save_dir(), "my_enemy"), ec))
      if (e.is_regular_file()) names.push_back(e.path().lexically_relative(kh::SaveManager::harvest_dir(challenge)).string());
    return names;
  }
  // The local date is worked out as the code under test does it, so the names also match in other
  // time zones.
  static std::string today() { return kh::wall_clock::local_date(kh::wall_clock::now()); }
};

TEST_F(HarvestTest, VictoryOfFiveIsStoredOnce) {
  Json data = game(7, Json::object(), "Lin2");
  data["enemy"] = {{"id", "lu-10"}, {"challenge_year", 10}};
  Json team = fighters(7);
  // A fighter brings two skills at most. The blank id uses up neither place and a bare text counts
  // as an id, so the two kept are force_basic_slash and body_mountain_shake, and heart_magic_bolt
  // is cut.
  team[0]["skills"] = {Json{{"id", ""}}, Json{{"id", "force_basic_slash"}}, "body_mountain_shake",
                       Json{{"id", "heart_magic_bolt"}}};
  team.insert(team.begin() + 2, "not a fighter");
  EnemyDecade::record_victory(data, team, &saves);

  // The surname is put in lower case for the file name and the slug, while the payload's surname
  // and clan name keep Lin2.
  const std::string name = today() + "_beat-lu-10_lin2.json";
  ASSERT_EQ(files(10), std::vector<std::string>{name});
  auto text = kh::read_file(kh::join_path(kh::SaveManager::harvest_dir(10), name));
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\n\t\""), std::string::npos) << "indented with tabs";
  Json payload = kh::parse_json(*text);
  EXPECT_EQ(payload["id"], "win-" + today() + "-lin2-lu-10");
  EXPECT_EQ(payload["source"], "player");
  EXPECT_EQ(payload["challenge_year"], 10);
  EXPECT_EQ(payload["decade"], 0);
  EXPECT_EQ(payload["beat_team_id"], "lu-10");
  EXPECT_EQ(payload["generated_at"], today());
  EXPECT_EQ(payload["clan_name"], "Lin2氏");
  EXPECT_EQ(payload["slug"], "lin2");
  ASSERT_EQ(payload["members"].size(), 5u) << "the first five fighters";
  // The text put in at index 2 takes no place: the fifth member stored is still person 5.
  EXPECT_EQ(payload["members"][4]["person_id"], 5);
  EXPECT_EQ(payload["members"][0], (Json{{"person_id", 1},
                                         {"gender", "female"},
                                         {"surname", "Lin2"},
                                         {"given_name", "远"},
                                         {"age", 31},
                                         {"stats", {{"力", 9.5}}},
                                         {"skills", kh::testing::skill_refs({"force_basic_slash",
                                                                             "body_mountain_shake"})},
                                         {"followed", false}}));
}

TEST_F(HarvestTest, NothingWithFourFightersOrNoSaveService) {
  // The three calls that follow must each write nothing: too few fighters, no save service, and an
  // empty save.
  Json data = game(7);
  EnemyDecade::record_victory(data, fighters(4), &saves);
  EnemyDecade::record_victory(data, fighters(5), nullptr);
  EnemyDecade::record_victory(Json::object(), fighters(5), &saves);
  EXPECT_TRUE(files(10).empty());

  // Without a stored rival: the decade's legacy id; a Chinese surname slugs to clan + digits.
  data["world"]["year"] = 15;
  // Year 15 lies in decade 1 with challenge year 20, which gives both the folder and the
  // "legacy-d1" in the name.
  EnemyDecade::record_victory(data, fighters(5), &saves);
  // The hash is signed, so its absolute value is taken to keep a minus sign out of the slug.
  const std::string slug = "clan" + std::to_string(std::abs(kh::string_hash("顾")));
  EXPECT_EQ(files(20), std::vector<std::string>{today() + "_beat-legacy-d1_" + slug + ".json"});
}

TEST_F(HarvestTest, RivalIdFromAnEditedSaveStaysInsideItsFolder) {
  // Slashes, backslashes, spaces and characters outside ASCII each become one underscore, 沈 too in
  // spite of its three bytes, and the second of two dots does as well. So "../" turns into ".__",
  // and no part of the name can lead to a parent folder.
  const std::pair<std::string, std::string> cases[] = {
      {"../../../escape", ".__.__.__escape"},
      {"/etc/passwd", "_etc_passwd"},
      {"..", "._"},
      {"a/../b\\c 沈", "a_.__b_c__"},
  };
  for (const auto& [id, safe] : cases) {
    // The folder is emptied for each case, so the listing below holds this case's file alone.
    std::filesystem::remove_all(kh::join_path(kh::SaveManager::save_dir(), "my_enemy"));
    Json data = game(3, Json::object(), "gu");
    data["enemy"] = {{"id", id}, {"challenge_year", 10}};
    EnemyDecade::record_victory(data, fighters(5), &saves);
    const std::string name = today() + "_beat-" + safe + "_gu.json";
    ASSERT_EQ(files(10), std::vector<std::string>{name}) << id;
    auto text = kh::read_file(kh::join_path(kh::SaveManager::harvest_dir(10), name));
    ASSERT_TRUE(text);
    Json payload = kh::parse_json(*text);
    EXPECT_EQ(payload["beat_team_id"], id) << "the payload keeps the id as it was";
    // The id inside the file is built from the unaltered rival id; the replacements apply to the
    // file name.
    EXPECT_EQ(payload["id"], "win-" + today() + "-gu-" + id);
  }
}

// File names end at 255 bytes, and the atomic write adds ".tmp" while it writes.
TEST_F(HarvestTest, OverlongNamesAreCutSoTheFileIsWritten) {
  const std::string long_id(400, 'x');
  struct Case {
    std::string surname, id, name;
  };
  const std::string head = today() + "_beat-";
  // 255 bytes less four for ".tmp" leave 251. With a ten-character date the head takes 16 and
  // "_gu.json" 8, so 227 of the 400 x remain. In the second case the rival id gives way completely
  // before the slug is cut, to 251 - 16 - 6 = 229 letters.
  const Case cases[] = {
      {"gu", long_id, head + std::string(251 - head.size() - 8, 'x') + "_gu.json"},
      {std::string(300, 'L'), long_id, head + "_" + std::string(251 - head.size() - 6, 'l') + ".json"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(kh::join_path(kh::SaveManager::save_dir(), "my_enemy"));
    Json data = game(3, Json::object(), c.surname);
    data["enemy"] = {{"id", c.id}, {"challenge_year", 10}};
    EnemyDecade::record_victory(data, fighters(5), &saves);
    ASSERT_EQ(files(10), std::vector<std::string>{c.name}) << c.surname.size();
    EXPECT_EQ(c.name.size(), 251u);
    const Json payload = kh::parse_json(kh::read_file(kh::join_path(kh::SaveManager::harvest_dir(10), c.name)).value_or(""));
    EXPECT_EQ(payload["beat_team_id"], c.id) << "the payload keeps the whole id";
  }
}

TEST_F(HarvestTest, SameNameTwiceKeepsTheLater) {
  Json data = game(3, Json::object(), "gu");
  // No challenge year is stored, so the folder follows from the world's year 3, which plays for
  // year 10.
  data["enemy"] = {{"id", "lu-10"}};
  EnemyDecade::record_victory(data, fighters(5), &saves);
  Json second = fighters(5);
  second[0]["given_name"] = "晚";
  // Day, rival and clan are the same, so the name is too, and the second file must replace the
  // first instead of failing or standing beside it.
  EnemyDecade::record_victory(data, second, &saves);
  ASSERT_EQ(files(10).size(), 1u);
  auto text = kh::read_file(kh::join_path(kh::SaveManager::harvest_dir(10), files(10)[0]));
  EXPECT_EQ(kh::parse_json(*text)["members"][0]["given_name"], "晚");
}

}  // namespace
