// Five hundred years of one clan through the rules alone: actions, recruits, settlements,
// decade rivals and victories, with a save and reload every ten years.
#include <set>

#include <gtest/gtest.h>

#include "core/rounding.hpp"
#include "rules/clan_people.hpp"
#include "rules/decade_clock.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/year_end.hpp"
#include "rules/people_fixture.hpp"

namespace {

using kh::ClanPeople;
using kh::Json;
using kh::StatFourRow;
using kh::YearEnd;

// Plain text "idle" is busy while a record of type idle is free. The is_object test matters
// because a number has no type text either, and an empty type would otherwise make it count as
// free.
bool free_to_act(const Json& member) {
  if (!ClanPeople::is_living(member)) return false;
  const Json& action = kh::value_at(member, "action");
  if (action.is_null()) return true;
  if (action.is_string()) return action == "" || action == "可行动";
  std::string type = kh::read_text(action, "type");
  return action.is_object() && (type.empty() || type == "idle" || type == "可行动");
}

// What the skill picker would let this member study.
std::vector<std::string> learnable(const Json& member, const Json& library) {
  // A member at SKILL_CAP gets an empty list, which action_for turns into training, so nobody is
  // sent to learn a skill beyond the cap.
  std::vector<std::string> known = YearEnd::known_skill_ids(member);
  std::vector<std::string> out;
  if (known.size() >= YearEnd::SKILL_CAP) return out;
  for (const Json& skill : kh::SkillCatalog::all_skills()) {
    std::string id = kh::read_text(skill, "id");
    // Calling contains with a text looks for an object key, so library has to be an object keyed
    // by skill id. A JSON array, such as the record's own skill_library, would match nothing.
    if (!library.contains(id) || std::find(known.begin(), known.end(), id) != known.end()) continue;
    int64_t threshold = kh::SkillCatalog::threshold_value(skill);
    double value = StatFourRow::read_named(kh::read_object(member, "stats"),
                                           kh::SkillCatalog::threshold_stat(skill));
    // A threshold of 0 or less is open to everyone. Otherwise reaching it is enough: 6 admits a
    // value of 6 and refuses 5.9.
    if (threshold <= 0 || value >= threshold) out.push_back(id);
  }
  return out;
}

Json action_for(kh::Rng& rng, const Json& member, const Json& library) {
  switch (rng.index(3)) {
    case 0: {
      std::vector<std::string> ids = learnable(member, library);
      // The list must be non-empty before an index is drawn from it. When nothing can be learned
      // the case falls through to training, which makes training more frequent than one draw in
      // three.
      if (!ids.empty())
        return {{"type", "学艺"}, {"years_left", 2}, {"skill_id", ids[rng.index(std::ssize(ids))]}};
      [[fallthrough]];
    }
    case 1:
      return {{"type", "修炼"}, {"years_left", 1},
              {"stat", StatFourRow::NAMES[static_cast<size_t>(rng.index(4))]}};
    default:
      return {{"type", "历练"}, {"years_left", 3}};
  }
}

// data must already hold clan and members, because indexing a const Json with a missing key is not
// allowed. Portrait and given name are chosen against those in use, which keeps the check in
// check_clan that no two living members share a portrait key.
Json recruit(kh::Rng& rng, const Json& data) {
  const std::string surname = kh::read_text(data["clan"], "surname");
  ClanPeople::PortraitPick face =
      ClanPeople::pick_portrait(rng, ClanPeople::used_living_portraits(data["members"]));
  Json stats = Json::object(), growth = Json::object();
  for (auto glyph : StatFourRow::NAMES) {
    stats[std::string(glyph)] = rng.range(3, 8);
    // Growth is rounded to tenths, so a draw of 1.234 is stored as about 1.2.
    growth[std::string(glyph)] = kh::round_to_step(rng.real_range(0.5, 1.8), 0.1);
  }
  // Elements of a braced list are evaluated left to right, so the name is drawn after the face,
  // stats and growth. Moving a draw changes every later value of the seeded run.
  return {{"person_id", face.id},
          {"gender", face.gender},
          {"surname", surname},
          {"given_name", ClanPeople::pick_given_name(
                             rng, surname, ClanPeople::used_names(data["members"], surname))},
          {"age", 16},
          {"stats", stats},
          {"growth", growth},
          {"skills", Json::array()},
          {"action", "可行动"}};
}

// The player's year: three points, each a recruit or a member sent out, then the battle of a
// battle year, the settlement and the year change. The clan is kept to about a dozen living
// members, so the record (every member who ever lived) stays small enough to reload yearly.
constexpr size_t kClanSize = 12;

void play_year(kh::Rng& rng, Json& data) {
  // Copied as a number because the stored year is overwritten at the end, while the battle and the
  // year change still need the old one.
  const int64_t year = data["world"]["year"].get<int64_t>();
  const Json library = YearEnd::library_ids(data);
  for (int point = 0; point < 3; ++point) {
    Json& members = data["members"];
    // Rebuilt for each point, since the previous point may have added a recruit or made someone
    // busy.
    std::vector<size_t> free;
    for (size_t i = 0; i < members.size(); ++i)
      if (free_to_act(members[i])) free.push_back(i);
    const bool room = ClanPeople::living_members(members).size() < kClanSize;
    // With room in the clan, a recruit is certain when nobody is free and otherwise has a 0.35
    // chance. With a full clan and nobody free, the point is spent on nothing.
    if (room && (free.empty() || rng.randf() < 0.35)) {
      members.push_back(recruit(rng, data));
    } else if (!free.empty()) {
      Json& member = data["members"][free[static_cast<size_t>(rng.index(std::ssize(free)))]];
      member["action"] = action_for(rng, member, library);
    }
  }

  kh::EnemyDecade::ensure(data);
  if (year % 10 == 0) {
    Json team = Json::array();
    // Takes the first five living members in record order. A smaller clan sends a shorter team.
    for (const Json* member : ClanPeople::living_members(data["members"]))
      if (team.size() < 5)
        team.push_back({{"person_id", (*member)["person_id"]}, {"gender", (*member)["gender"]},
                        {"skill_ids", Json::array()}});
    data["battle_team"]["slots"] = team;
    data["battle_presets"] = Json::array({Json{{"name", "旧阵"}, {"slots", team}}});
    Json fighters = team;  // the battle screen's fighters carry the same identities
    // Counted before the settlement, while those who fought are still among the living.
    ClanPeople::record_victory_battles(data["members"], fighters);
    data["world"]["decade_cleared"] = kh::decade_clock::decade_index(year);
  }

  // Must run before the year is advanced, so that it settles the year just played. It also comes
  // after the battle, so the team and presets can lose anyone who dies in it.
  YearEnd::ensure_settled(data, &rng);
  Json& world = data["world"];
  world["year"] = year + 1;
  world["season"] = "春";
  world["action_points"] = 3;
  // meta repeats the year and season held in world, so both are moved on together.
  data["meta"]["year"] = year + 1;
  data["meta"]["season"] = "春";
}

// Run after the settlement, so it sees the clan as the next year will start with it. Skills and
// stats are checked for the dead as well; only the portrait check is limited to the living.
void check_clan(const Json& data, int64_t year) {
  std::set<std::string> identities;
  Json library = kh::read_array(data, "skill_library");
  std::set<std::string> held;
  for (const Json& id : library) held.insert(id.get<std::string>());
  for (const Json& member : data["members"]) {
    if (ClanPeople::is_living(member)) {
      // insert reports false in second when the key is already in the set, which means an earlier
      // living member has the same portrait.
      EXPECT_TRUE(identities.insert(ClanPeople::portrait_key(member)).second)
          << "year " << year << ": two living members share " << ClanPeople::portrait_key(member);
    }
    EXPECT_LE(member["skills"].size(), 5u) << "year " << year;
    for (auto& [key, value] : member["stats"].items())
      EXPECT_GE(value.get<double>(), 0.0) << "year " << year << " stat " << key;
    for (const std::string& id : YearEnd::known_skill_ids(member))
      EXPECT_TRUE(held.count(id)) << "year " << year << ": library lacks " << id;
  }
  // Before the first battle in year 10 the slots are empty and this loop checks nothing. Later it
  // shows that the settlement removed the dead from the team.
  for (const Json& slot : data["battle_team"]["slots"])
    EXPECT_NE(ClanPeople::find_living(data["members"], slot["person_id"].get<int64_t>(),
                                      slot["gender"].get<std::string>()),
              nullptr)
        << "year " << year << ": the team keeps someone no longer living";
}

TEST(PeopleSoak, FiveHundredYears) {
  kh::testing::PeopleResources resources;
  kh::testing::TempUserData user;
  kh::SaveManager saves;
  // A fixed seed gives the same draws on each run, so a failing year can be reached again.
  kh::SeededRng rng(20240501);

  Json founder = {{"person_id", 1},   {"gender", "male"}, {"given_name", "远"},
                  {"age", 16},        {"action", "可行动"},
                  {"stats", {{"力", 5}, {"技", 4}, {"体", 6}, {"心", 3}}},
                  {"growth", {{"力", 1.1}, {"技", 0.7}, {"体", 1.3}, {"心", 0.5}}}};
  Json data = kh::SaveManager::make_new_save("顾", "plum", founder);
  // The record is moved into the manager, so data has to be filled again from current() before it
  // is used.
  ASSERT_EQ(saves.save_game(std::move(data)), kh::SaveError::ok);
  data = saves.current();

  size_t deaths = 0, events = 0;
  for (int64_t n = 1; n <= 500; ++n) {
    const int64_t year = data["world"]["year"].get<int64_t>();
    play_year(rng, data);
    // Read after play_year, when the log holds the events of the year just settled.
    deaths += data["world"]["year_log"]["death_events"].size();
    events += data["world"]["year_log"]["person_events"].size();
    check_clan(data, year);
    ASSERT_EQ(kh::parse_json(kh::dump_file(data)), data) << "year " << year << " does not reload";
    if (n % 10 == 0) {
      // Saves a copy, because data is still needed. The reloaded record is compared with what the
      // manager held after saving, and play then continues from the reloaded one.
      ASSERT_EQ(saves.save_game(Json(data)), kh::SaveError::ok);
      Json written = saves.current();
      data = saves.load_game();
      ASSERT_EQ(data, written) << "year " << year;
    }
    // EXPECT failures inside check_clan do not stop the run by themselves. Leaving here keeps one
    // fault from being reported again for hundreds of years.
    if (HasFailure()) break;
  }
  EXPECT_EQ(data["world"]["year"], 501);
  EXPECT_GT(deaths, 50u) << "generations came and went";
  EXPECT_GT(events, 500u);
  // Play starts in year 1, so the 500th round is year 500, a battle year, and the clock has
  // already moved on to 501.
  EXPECT_EQ(data["enemy"]["challenge_year"], 500);
}

}  // namespace
