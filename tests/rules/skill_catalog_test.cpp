/*
 * Checks skill lookup, display texts, starter-skill choice and catalogue validation against a
 * small fixture catalogue. SkillCatalog is called through static functions, so a FixtureCatalog
 * object has to be alive while a test makes its lookups. The usual path is a reference passed to
 * resolve, whose merged entry then goes to the text functions; some edge tests hand those
 * functions a bare entry instead. The last test points the fixture at its own temporary folder to
 * see what lookups give when the catalogue cannot be read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/log.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/catalog_fixture.hpp"
#include "support/deep_json.hpp"
#include "support/temp_dir.hpp"

using kh::Json;
using kh::SkillCatalog;

namespace {

// GoogleTest builds a new object of this class for each TEST_F, so the catalogue is in place
// before the body runs and is released after it. The bodies never name catalog_; its lifetime is
// what matters.
class SkillCatalogTest : public ::testing::Test {
 protected:
  kh::testing::FixtureCatalog catalog_;
};

Json ref(const std::string& id) { return {{"id", id}}; }

}  // namespace

TEST_F(SkillCatalogTest, ResolveGivesIndependentCopiesWithIcons) {
  Json first = SkillCatalog::resolve(ref("force_basic_slash"));
  const Json second = SkillCatalog::resolve(ref("force_basic_slash"));
  EXPECT_EQ(first["display_name"], "基础斩");
  EXPECT_EQ(first["icon"], "assets/ui/public/skill/force/slash.png");  // registered icon
  first["display_name"] = "changed";
  // Changes a nested array as well as a top-level text, so a copy that shared its inner values
  // would show up in second or in the next resolve.
  first["effects"].push_back(1);
  EXPECT_EQ(second["display_name"], "基础斩");
  EXPECT_EQ(SkillCatalog::resolve(ref("force_basic_slash")), second);

  // The later entry of a repeated id wins; icon_set and icon_file build the icon path.
  const Json borrow = SkillCatalog::resolve(ref("tech_borrow_strength"));
  EXPECT_EQ(borrow["name"], "借力");
  EXPECT_EQ(borrow["icon"], "assets/ui/public/skill/tech/borrow.png");
}

TEST_F(SkillCatalogTest, ResolveFindsReferencesByEveryKey) {
  struct Case {
    Json item;
    std::string id;    // skill_id of the item
    std::string name;  // display name of what it resolves to
  };
  // Paths are matched by their last two parts, the set folder and the file name, with either
  // slash: C:\art\tech\borrow.png is matched as tech plus borrow.png. A lone borrow.png lacks the
  // folder and matches nothing.
  const Case cases[] = {
      {ref("heart_magic_bolt"), "heart_magic_bolt", "未名招式"},  // empty display_name wins over name
      {{{"icon_key", "icon_orphan"}}, "", "无名之技"},
      {{{"icon_set", "tech"}, {"icon_file", "borrow.png"}}, "tech_borrow_strength", "借力"},
      {{{"path", "elsewhere/tech/borrow.png"}}, "tech_borrow_strength", "借力"},
      {"res://any/where/tech/borrow.png", "tech_borrow_strength", "借力"},
      {"C:\\art\\tech\\borrow.png", "tech_borrow_strength", "借力"},
      {"force_basic_slash", "", "未名招式"},  // a bare text is an icon path, never an id
      {"borrow.png", "", "未名招式"},
      {ref("not_in_catalog"), "not_in_catalog", "未名招式"},
      {Json(), "", "未名招式"},
  };
  for (const Case& c : cases) {
    // skill_id is asked about the raw reference, not the resolved entry. That is why the icon_key
    // row has an empty id yet resolves to a named skill, and an unknown id is still returned
    // unchanged.
    EXPECT_EQ(SkillCatalog::skill_id(c.item), c.id) << c.item.dump();
    EXPECT_EQ(SkillCatalog::display_name(SkillCatalog::resolve(c.item)), c.name) << c.item.dump();
  }
  // An unknown reference comes back as itself with an empty icon; a bare path keeps its icon.
  EXPECT_EQ(SkillCatalog::resolve(ref("not_in_catalog")), (Json{{"id", "not_in_catalog"}, {"icon", ""}}));
  EXPECT_EQ(SkillCatalog::resolve("a.png"), (Json{{"icon", "a.png"}}));
}

TEST_F(SkillCatalogTest, AllSkillsAreInIdOrder) {
  const Json all = SkillCatalog::all_skills();
  std::vector<std::string> ids;
  for (const Json& entry : all) ids.push_back(entry["id"]);
  // The order is plain text order of the ids, not the order in which the validation test below
  // lists its faults.
  EXPECT_EQ(ids, (std::vector<std::string>{"body_mountain_shake", "force_basic_slash", "heart_magic_bolt",
                                           "tech_borrow_strength"}));
  EXPECT_EQ(all[2]["icon"], "assets/ui/public/skill/heart/bolt.png");
}

TEST_F(SkillCatalogTest, TextsOfCatalogueEntries) {
  struct Case {
    const char* id;
    const char* kind_ap;
    const char* coef_short;
    const char* effect;
    uint32_t color;
    const char* type_label;
    int64_t threshold;
  };
  // The two coefficient texts format differently: 1 is shown as 1x力 in the short form but as 1.0力
  // in the sentence. An unknown id reads as an active skill with the 力 colour but an empty type
  // label, so the colour alone does not tell the type.
  const Case cases[] = {
      {"force_basic_slash", "主动 · 2AP", "1x力", "造成物理伤害（1.0力），流血，破防。", 0x833f22, "力系技能", 0},
      {"tech_borrow_strength", "主动 · 1AP", "1.25x技", "造成伤害（1.25技）。", 0x456063, "技系技能", 0},
      {"body_mountain_shake", "被动", "", "护体。", 0x415034, "体系技能", 6},
      {"heart_magic_bolt", "主动", "1.5x心", "灼烧敌人", 0x987e52, "心系技能", 0},
      {"not_in_catalog", "主动", "", "", 0x833f22, "", 0},
  };
  for (const Case& c : cases) {
    const Json entry = SkillCatalog::resolve(ref(c.id));
    EXPECT_EQ(SkillCatalog::kind_ap_text(entry), c.kind_ap) << c.id;
    EXPECT_EQ(SkillCatalog::coef_short(entry), c.coef_short) << c.id;
    EXPECT_EQ(SkillCatalog::effect_line(entry), c.effect) << c.id;
    EXPECT_EQ(SkillCatalog::type_color(entry), c.color) << c.id;
    EXPECT_EQ(SkillCatalog::type_label(entry), c.type_label) << c.id;
    EXPECT_EQ(SkillCatalog::threshold_value(entry), c.threshold) << c.id;
  }
  EXPECT_EQ(SkillCatalog::card_line(SkillCatalog::resolve(ref("force_basic_slash"))),
            "基础斩  |  主动 · 2AP  |  1x力");
}

TEST_F(SkillCatalogTest, EffectLineAndCoefficientEdges) {
  // Two decimals at most, with trailing zeros dropped, so 1.999 becomes 2. The double nearest to
  // 1.005 lies slightly below it, so plain two-decimal printing would give 1.00; expecting 1.01
  // requires the rounding to allow for that.
  const std::pair<double, const char*> plain[] = {
      {1, "1"}, {1.5, "1.5"}, {1.25, "1.25"}, {1.999, "2"}, {1.234, "1.23"}, {0.15, "0.15"}, {1.005, "1.01"}};
  for (const auto& [value, text] : plain) EXPECT_EQ(SkillCatalog::coef_plain(value), text) << value;

  struct Case {
    Json entry;
    const char* line;
  };
  // A non-empty effect_text replaces everything else and is not given a second full stop.
  // Otherwise the coefficient and traits form the sentence, then description and desc are tried in
  // turn. A coefficient of 0.001 counts as none, and repeated, unknown or non-text traits are
  // skipped, so four listed traits leave one 护体.
  const Case cases[] = {
      {{{"effect_text", "已成句。"}, {"coefficient", 2}, {"stat", "力"}}, "已成句。"},
      {{{"coefficient", 2}, {"stat", "心"}}, "造成法术伤害（2.0心）。"},
      {{{"coefficient", 0.001}, {"stat", "力"}, {"description", "说明"}}, "说明"},
      {{{"coefficient", 1}, {"description", ""}, {"desc", "旧说明"}}, "旧说明"},  // no stat, no part
      {{{"traits", {"t_guard", "t_unknown", "t_guard", 5}}}, "护体。"},
      {{{"traits", Json::array({"t_bleed"})}, {"effect_text", ""}}, "流血。"},
      {Json::object(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SkillCatalog::effect_line(c.entry), c.line) << c.entry.dump();

  EXPECT_EQ(SkillCatalog::coef_short({{"coefficient", 0.001}, {"stat", "力"}}), "");
  EXPECT_EQ(SkillCatalog::coef_short({{"coefficient", 1.2}, {"stat", "力"}}), "1.2x力");
  EXPECT_EQ(SkillCatalog::coef_short({{"coefficient", 1.2}}), "");
  struct ApCase {
    Json ap;
    const char* text;
  };
  // AP may be a number or numeric text. 2.9 is cut to 2, empty text and null give no label, and
  // 1e300 stops at the largest int64_t instead of overflowing.
  const ApCase aps[] = {{2.9, "2AP"}, {"3", "3AP"}, {"", ""}, {Json(), ""}, {1e300, "9223372036854775807AP"}};
  for (const ApCase& c : aps) EXPECT_EQ(SkillCatalog::ap_text({{"ap", c.ap}}), c.text) << c.ap.dump();
  // A passive skill shows no AP even when its entry has one.
  EXPECT_EQ(SkillCatalog::ap_text({{"ap", 2}, {"kind", "passive"}}), "");
}

TEST_F(SkillCatalogTest, StarterSkillFollowsGrowthThenCurrentValue) {
  struct Case {
    Json growth;
    Json stats;
    const char* expected;
  };
  const Json tied_growth = {{"力", 1.2}, {"技", 0.8}, {"体", 1.2}, {"心", 0.6}};
  // Highest growth decides, and a tie goes to the higher current value: 力 and 体 both grow by 1.2,
  // so 体 at 7 beats 力 at 4. If the values tie as well, 5 and 5, 力 wins. The key dex is read as 技.
  const Case cases[] = {
      {tied_growth, {{"力", 4}, {"体", 7}}, "body_mountain_shake"},
      {tied_growth, {{"力", 5}, {"体", 5}}, "force_basic_slash"},
      {{{"dex", 1.4}, {"int", 1.3}}, Json(), "tech_borrow_strength"},  // older keys count
      {{{"心", 0.5}}, Json(), "heart_magic_bolt"},
      {Json(), Json(), "force_basic_slash"},
  };
  for (const Case& c : cases) {
    Json person = {{"growth", c.growth}, {"stats", c.stats}};
    EXPECT_EQ(SkillCatalog::apply_starter_skill(person), c.expected) << c.growth.dump();
    EXPECT_EQ(person["skills"], Json::array({ref(c.expected)}));
  }
  Json skilled = {{"skills", Json::array({ref("tech_borrow_strength"), ref("heart_magic_bolt")})},
                 {"growth", {{"力", 9}}}};
  const Json before = skilled;
  // Someone who already has skills gets the first one's id back and is not changed, although a
  // growth of 9 in 力 would otherwise choose force_basic_slash.
  EXPECT_EQ(SkillCatalog::apply_starter_skill(skilled), "tech_borrow_strength");
  EXPECT_EQ(skilled, before);
}

TEST_F(SkillCatalogTest, ValidationListsEveryFault) {
  // Both wording and order are compared. The count line comes first and appears for this fixture
  // because it has 4 skills, not 89. One skill can add several lines, as heart_magic_bolt does.
  EXPECT_EQ(SkillCatalog::validate_catalog(), (std::vector<std::string>{
                                                  "技能数量应为 89，实际为 4",
                                                  "技能缺少图标注册：tech_borrow_strength",
                                                  "技能缺少稳定 ID 或正式名：heart_magic_bolt",
                                                  "主动技能缺少 AP：heart_magic_bolt",
                                                  "技能缺少图标注册：body_mountain_shake",
                                                  "技能缺少效果：body_mountain_shake",
                                              }));
}

TEST(SkillCatalogFile, MissingOrDamagedCatalogueLeavesEveryLookupToTheReference) {
  // This text is well-formed and contains the id looked up below, but its nesting must make the
  // whole file count as damaged, with no entry kept.
  const std::string deep =
      "{\"skills\": [{\"id\": \"force_basic_slash\", \"effects\": " + kh::testing::nested_arrays(kh::testing::DEEP_LEVELS) + "}]}";
  // A null content means no file is written. The cast is needed because a braced list in a
  // range-for must have a single element type, and a bare nullptr has its own.
  for (const char* content : {static_cast<const char*>(nullptr), "[1, 2]", "{ not json", deep.c_str()}) {
    kh::testing::TempDir root;
    if (content) {
      ASSERT_TRUE(kh::make_dirs(root.file("data/skills")));
      // The two helpers report in opposite ways: make_dirs gives true on success, while
      // write_file_atomic gives a value that tests false.
      ASSERT_FALSE(kh::write_file_atomic(root.file("data/skills/skill_catalog.json"), content));
    }
    kh::testing::FixtureCatalog catalog(root.path());
    // Capturing has to start before the first lookup. The catalogue is read on demand, not when
    // the fixture is built, and that read logs the error counted below.
    kh::log::Capture log;
    EXPECT_TRUE(SkillCatalog::all_skills().empty());
    const Json resolved = SkillCatalog::resolve(ref("force_basic_slash"));
    EXPECT_EQ(resolved, (Json{{"id", "force_basic_slash"}, {"icon", ""}}));
    EXPECT_EQ(SkillCatalog::display_name(resolved), "未名招式");
    EXPECT_EQ(SkillCatalog::kind_label(resolved), "主动");
    EXPECT_EQ(SkillCatalog::ap_text(resolved), "");
    EXPECT_EQ(SkillCatalog::validate_catalog(), std::vector<std::string>{"技能数量应为 89，实际为 0"});
    // One error for the run, naming the file.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, kh::log::Level::Error);
    EXPECT_EQ(log.lines()[0].text, std::string(content ? "SkillCatalog: 招式表损坏 " : "SkillCatalog: 招式表缺失 ") +
                                       root.file("data/skills/skill_catalog.json"));
  }
}
