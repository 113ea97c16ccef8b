/*
 * Runs the year-end screen over records written by each test and checks the rows it shows against
 * what it leaves in the save. Most tests hand it a year already marked as settled with a log of
 * their own, so the rows follow from that log; two enter an open year and let the screen settle
 * it. The record lives both in the file and in memory, and tests remove one or both to see which
 * is read and when a write happens. Leaving by the back link, Esc or the next-year button ends on
 * the home screen, a frame later. The last test needs no screen and looks at the turned year tag
 * alone.
 */
#include "screens/annual_events/annual_events_screen.hpp"

#include "kit/popups/skill_detail_popup.hpp"
#include "kit/portrait/portrait_framed.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "screens/year_fixture.hpp"
#include "support/frame_pixels.hpp"

namespace kh::testing::yearly {
namespace {

class AnnualEvents : public YearScreens {
 protected:
  // A settled year whose log is exactly these events, so rows can be checked one by one.
  static Json settled(int year, Json members, Json person_events, Json death_events = Json::array()) {
    Json record = clan_at(year, std::move(members));
    // Matching settled_year to the year is what makes the screen show the log as given; otherwise
    // entry would settle the year and write its own events.
    record["world"]["settled_year"] = year;
    record["world"]["year_log"] = {{"person_events", std::move(person_events)}, {"death_events", std::move(death_events)}};
    return record;
  }
  static Json event(std::string kind, int id, std::string gender, std::string headline, std::string detail,
                    std::string skill_id = "") {
    return {{"kind", std::move(kind)}, {"person_id", id},         {"gender", std::move(gender)},
            {"headline", std::move(headline)}, {"detail", std::move(detail)}, {"skill_id", std::move(skill_id)}};
  }
  // Each row becomes the list of its texts, so a test can compare a whole row, order included, in
  // one step.
  std::vector<std::vector<std::string>> rows(std::string_view name) {
    std::vector<std::vector<std::string>> out;
    for (Control* row : all_named(name)) out.push_back(texts_in(*row));
    return out;
  }
  // Tries all direct children before going down into any of them, then takes the first portrait
  // met. Children that are no Control, or have nothing inside, are passed over.
  PortraitFramed* portrait_in(Control& row) {
    for (const auto& child : row.children())
      if (auto* p = dynamic_cast<PortraitFramed*>(child.get())) return p;
    for (const auto& child : row.children())
      if (auto* c = dynamic_cast<Control*>(child.get()); c && !c->children().empty())
        if (PortraitFramed* p = portrait_in(*c)) return p;
    return nullptr;
  }
  // A popup that is not in the tree counts as closed.
  bool popup_open() {
    auto* popup = dynamic_cast<SkillDetailPopup*>(h.find("SkillDetailPopup"));
    return popup != nullptr && popup->visible();
  }
};

TEST_F(AnnualEvents, EnteredTwiceShowsTheSameRowsAgesOnceAndWritesBothTimes) {
  // Three skills each: no insight can add a row by chance.
  Json skills = Json::array();
  for (const Json& skill : SkillCatalog::all_skills())
    if (skills.size() < 3) skills.push_back({{"id", skill["id"]}});
  // With one year left the training ends in this settlement, which is what gives her a row in the
  // log.
  Json trainee = member(2, "female", "禾", {{"action", {{"type", "修炼"}, {"years_left", 1}, {"stat", "力"}}}, {"skills", skills}});
  Json elder = member(3, "male", "松", {{"age", 80}, {"battles", 4}, {"skills", skills}});
  write_save(clan_at(4, Json::array({member(1, "male", "云", {{"skills", skills}}), trainee, elder})));
  open(screen_name::kAnnualEvents);

  const auto people = rows("person_row");
  ASSERT_EQ(people.size(), 1u);
  // Read from the file instead of being written out, so the row's number is held against the value
  // that was really saved.
  const int strength = saved()["members"][1]["stats"]["力"];
  EXPECT_EQ(people[0], (std::vector<std::string>{"修\n炼", "顾禾·完成修炼", "力 +1，现为 " + std::to_string(strength) + "。"}));
  EXPECT_EQ(rows("death_row"), (std::vector<std::vector<std::string>>{{"顾松", "80岁", "寿终", "参战 4 次"}}));
  EXPECT_TRUE(shows("第 4 年 · 年终"));
  EXPECT_TRUE(shows("进入第 5 年"));
  const Json first = saved();
  EXPECT_EQ(first["world"]["settled_year"], 4);
  EXPECT_EQ(first["members"][0]["age"], 21);
  // Settling marks year 4 as done but does not move on; the year itself changes only through the
  // next-year button.
  EXPECT_EQ(first["world"]["year"], 4);

  // Back home and in again, the game still running: nothing settles twice, the file is
  // written again.
  press("< 返回");
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  // With the file gone, finding one after the second entry proves that it was written anew. The
  // record in memory survives, and its settled_year of 4 is what stops a second ageing, which
  // would make 云 22.
  std::filesystem::remove(save.slot_path());
  open(screen_name::kAnnualEvents);
  EXPECT_EQ(rows("person_row"), people);
  EXPECT_EQ(rows("death_row").size(), 1u);
  ASSERT_TRUE(save_exists());
  EXPECT_EQ(saved()["members"], first["members"]);
  EXPECT_EQ(saved()["world"], first["world"]);
}

TEST_F(AnnualEvents, AnEmptyLogAndNoSaveAtAll) {
  write_save(settled(3, Json::array({member(1, "male", "云")}), Json::array()));
  open(screen_name::kAnnualEvents);
  EXPECT_TRUE(shows("本年无事件"));
  EXPECT_TRUE(shows("本年纪事"));
  EXPECT_EQ(named("person_block"), nullptr);
  EXPECT_EQ(named("death_row"), nullptr);

  // No save: nothing settled or written on entry, year 1 by default, and the call to action
  // writes nothing either (a damaged file must not be replaced by a record of a few keys).
  std::filesystem::remove(save.slot_path());
  // The file is not enough: the record in memory would still fill the screen.
  memory() = Json::object();
  open(screen_name::kAnnualEvents);
  EXPECT_TRUE(shows("本年无事件"));
  EXPECT_TRUE(shows("第 1 年 · 年终"));
  press("进入第 2 年");
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  EXPECT_FALSE(save_exists());
  EXPECT_TRUE(memory().empty());
}

TEST_F(AnnualEvents, EachEventFindsItsOwnPersonAndAnEmptyHeadlineShowsTheName) {
  // Two people share id 5; 9-male died years ago and his portrait came back with a recruit.
  Json old_nine = member(9, "male", "旧", {{"deceased", true}, {"death_year", 1}, {"age", 81}});
  // The two people with id 5 differ in gender, so id and gender together tell them apart. The two
  // with id 9 share both, and only the death_year of 6, the year being shown, singles out 新.
  const Json members = Json::array({member(5, "male", "远", {{"age", 55}}), member(5, "female", "禾"), old_nine,
                                    member(9, "male", "新", {{"deceased", true}, {"death_year", 6}, {"age", 72}})});
  write_save(settled(6, members,
                     Json::array({event("修炼", 5, "female", "", "心 +1，现为 6。"),
                                  event("修炼", 5, "male", "顾远·完成修炼", "力 +1，现为 6。"),
                                  event("历练", 5, "female", "顾禾·历练归来", "无收获")}),
                     Json::array({event("寿终", 9, "male", "顾新", "参战 0 次")})));
  open(screen_name::kAnnualEvents);
  const std::vector<Control*> people = all_named("person_row");
  ASSERT_EQ(people.size(), 3u);
  // The first text of a row is its tag, so the headline is at index 1. An empty one falls back to
  // surname and given name.
  EXPECT_EQ(texts_in(*people[0])[1], "顾禾");  // the empty headline
  EXPECT_EQ(portrait_in(*people[0])->portrait_file(), "assets/ui/public/people/005-female.png");
  EXPECT_EQ(portrait_in(*people[1])->portrait_file(), "assets/ui/public/people/005-male.png");
  EXPECT_EQ(portrait_in(*people[1])->age_index(), 2);  // 55: the third cell
  // Dividers under the first two rows only.
  EXPECT_NE(people[0]->find("row_divider"), nullptr);
  EXPECT_NE(people[1]->find("row_divider"), nullptr);
  EXPECT_EQ(people[2]->find("row_divider"), nullptr);
  // The death row shows the one who died this year (72: the fourth cell), its age from the
  // event (none stored: 0), and a tap on it opens nothing.
  Control* death = named("death_row");
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(portrait_in(*death)->age_index(), 3);
  EXPECT_EQ(texts_in(*death), (std::vector<std::string>{"顾新", "0岁", "寿终", "参战 0 次"}));
  h.press(*death);
  settle();
  EXPECT_FALSE(popup_open());
}

// The long name reaches the screen by two ways, inside the log's headline for the living and as
// the headline of the death row, and each must cut what it draws while the label keeps the full
// text.
TEST_F(AnnualEvents, HeadlinesOfAHundredKilobyteNameAreCutToTheirRows) {
  std::string hostile;
  while (hostile.size() < 100 * 1024) hostile += "长风";
  const Json members = Json::array({member(5, "female", hostile), member(9, "male", hostile, {{"deceased", true}, {"death_year", 6}})});
  write_save(settled(6, members, Json::array({event("修炼", 5, "female", "顾" + hostile + "·完成修炼", "心 +1，现为 6。")}),
                     Json::array({event("寿终", 9, "male", "顾" + hostile, "参战 0 次")})));
  open(screen_name::kAnnualEvents);
  // A lambda cannot name itself, so it is handed in as self; the recursion also needs the return
  // type spelled out. Only labels above 100 KB are checked and counted, which leaves the tag and
  // the detail line out.
  const auto check_names_in = [](const Node& node, int& names, auto& self) -> void {
    for (const auto& child : node.children()) {
      if (auto* label = dynamic_cast<const Label*>(child.get()); label && label->text().size() > 100 * 1024) {
        EXPECT_LT(label->shown_text().size(), 200u);
        EXPECT_LE(label->content_width(), label->size().x);
        ++names;
      }
      self(*child, names, self);
    }
  };
  for (Control* row : {all_named("person_row").at(0), named("death_row")}) {
    ASSERT_NE(row, nullptr);
    int names = 0;
    check_names_in(*row, names, check_names_in);
    // Just one label in the row may hold the long text; a count of 0 would mean that nothing had
    // been checked.
    EXPECT_EQ(names, 1);
  }
}

// The person block is ruled by one line 2 wide with no second line inside it; each death row
// by the double rule.
TEST_F(AnnualEvents, ThePersonBlockHasOneThinLineAndTheDeathRowTwo) {
  write_save(settled(6, Json::array({member(5, "male", "远")}),
                     Json::array({event("修炼", 5, "male", "顾远·完成修炼", "力 +1，现为 6。")}),
                     Json::array({event("寿终", 5, "male", "顾远", "参战 0 次")})));
  open(screen_name::kAnnualEvents);
  const Control* block = named("person_block")->find_as<LineFrame>("LineFrame");
  const FramePixels look = frame_pixels(h, *block, 2, 4, 2);
  expect_color(look.outer, card_palette::LINE_BTN);
  // The three points inside the outer line must look alike, within 12 steps of 255, and each must
  // stand clearly apart from the line's colour. Without the second check a block filled with that
  // colour would pass as having one line.
  for (Color paper : {look.between, look.inner, look.inside}) {
    expect_color(paper, look.between, 12.0f / 255);
    EXPECT_GT(std::abs(paper.r - card_palette::LINE_BTN.r) + std::abs(paper.g - card_palette::LINE_BTN.g), 0.2f);
  }
  const FramePixels death = frame_pixels(h, *named("death_box")->find_as<LineFrame>("LineFrame"), 4, 8, 2);
  expect_color(death.outer, card_palette::LINE_BTN);
  // The inner line is drawn at 0.85 opacity, so its expected colour is mixed with the paper
  // sampled between the two lines.
  expect_color(death.inner, over(card_palette::LINE_BTN.with_alpha(0.85f), death.between));
}

TEST_F(AnnualEvents, ASkillRowOpensTheDetailAndEscClosesItBeforeLeaving) {
  std::string skill;
  // Takes the first catalogue skill that has an icon, because the row is expected to show one.
  for (const Json& entry : SkillCatalog::all_skills())
    if (skill.empty() && !read_text(entry, "icon").empty()) skill = read_text(entry, "id");
  ASSERT_FALSE(skill.empty());
  write_save(settled(7, Json::array({member(1, "male", "云")}),
                     Json::array({event("领悟", 1, "male", "顾云·领悟新技", "领悟「x」，技能已收录", skill),
                                  event("修炼", 1, "male", "顾云·完成修炼", "力 +1，现为 6。")})));
  open(screen_name::kAnnualEvents);
  const std::vector<Control*> people = all_named("person_row");
  ASSERT_EQ(people.size(), 2u);
  EXPECT_NE(people[0]->find("skill_icon"), nullptr);
  // Pressed first, while no popup has been opened, so a popup here could only come from this row.
  h.press(*people[1]);  // no skill: nothing
  settle();
  EXPECT_FALSE(popup_open());
  h.press(*people[0]);
  settle();
  ASSERT_TRUE(popup_open());

  escape();
  h.frame();
  EXPECT_FALSE(popup_open());
  EXPECT_EQ(screen_name(), screen_name::kAnnualEvents);
  escape();
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  // Leaving by Esc is not the same as going on: the year stays at 7 and can be entered again.
  EXPECT_EQ(saved()["world"]["year"], 7);  // not advanced
  EXPECT_EQ(saved()["world"]["settled_year"], 7);
}

TEST_F(AnnualEvents, EnteringTheNextYearWritesItsKeysAndGoesHome) {
  Json record = clan_at(9, Json::array({member(1, "male", "云")}), 0);
  // Without a stored maximum the new year has to fall back on 3 action points.
  record["world"].erase("action_points_max");
  record["world"]["decade_cleared"] = 0;
  write_save(record);
  open(screen_name::kAnnualEvents);
  // Taken after entry has settled year 9, so the comparison below shows that moving on leaves the
  // log as it was.
  const Json settled_world = saved()["world"];
  press("进入第 10 年");
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  const Json after = saved();
  EXPECT_EQ(after["world"]["year"], 10);
  EXPECT_EQ(after["world"]["season"], "春");
  EXPECT_EQ(after["world"]["action_points"], 3);
  EXPECT_EQ(after["meta"]["year"], 10);
  EXPECT_EQ(after["meta"]["season"], "春");
  // Recruitment carries the year just ended, 9 and not 10, and the whole object is compared, so an
  // extra key would fail as well.
  EXPECT_EQ(after["recruitment"], (Json{{"year", 9}, {"selected", 0}, {"candidates", Json::array()}}));
  // Year 10 beside a settled_year of 9 no longer match, which leaves the new year open for its own
  // settlement.
  EXPECT_EQ(after["world"]["settled_year"], 9);
  EXPECT_EQ(after["world"]["year_log"], settled_world["year_log"]);
  EXPECT_EQ(after["world"]["decade_cleared"], 0);
}

TEST(AnnualEventsTag, TheYearPlaqueTurnedAQuarterTurnAndSized) {
  const std::string previous = paths::resource_root();
  paths::set_resource_root(KH_RESOURCE_DIR);
  const TexturePtr plaque = PreviewConfig::texture(AnnualEventsScreen::TAG_PATH);
  ASSERT_NE(plaque, nullptr);
  const AnnualEventsScreen::Tag tag = AnnualEventsScreen::_prepare_tag();
  ASSERT_NE(tag.texture, nullptr);
  // Turned, the plaque's height becomes its width.
  const double aspect = static_cast<double>(plaque->height()) / plaque->width();
  // The width is brought down to an even number and never goes below 56. At an aspect of 0.45, 152
  // gives 68.4 and so 68; at 0.3 it gives 45.6, then 44, and 56 is used.
  const double width = std::floor(152 * aspect / 2) * 2;
  if (width >= 56) {
    EXPECT_EQ(tag.size, (Vec2{width, 152}));
  } else {
    EXPECT_EQ(tag.size.x, 56);
  }
  EXPECT_EQ(tag.texture->width(), static_cast<int>(tag.size.x));
  EXPECT_EQ(tag.texture->height(), static_cast<int>(tag.size.y));
  // The plaque's top-left corner is the tag's top-right corner.
  const Image small = plaque->image().rotated_clockwise().resized(tag.texture->width(), tag.texture->height());
  EXPECT_EQ(tag.texture->image().pixel(tag.texture->width() - 1, 0), small.pixel(small.width() - 1, 0));

  paths::set_resource_root("");
  // Drops what was loaded under the real folder; a plaque still held from the first half would
  // hide the fallback to TAG_SIZE.
  PreviewConfig::reset();
  const AnnualEventsScreen::Tag none = AnnualEventsScreen::_prepare_tag();
  EXPECT_EQ(none.texture, nullptr);
  EXPECT_EQ(none.size, AnnualEventsScreen::TAG_SIZE);
  // The resource folder is shared by the whole process, so tests that run later depend on its
  // being put back.
  paths::set_resource_root(previous);
}

}  // namespace
}  // namespace kh::testing::yearly
