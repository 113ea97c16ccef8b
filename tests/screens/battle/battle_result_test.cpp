// Whole battles fought by pressing buttons: a victory with its record in the save, a defeat
// retried move for move, and the victory record's own rules.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"
#include "battle_fixture.hpp"
#include "rules/enemy_decade.hpp"
#include "screens/battle/battle_victory.hpp"

namespace kh::testing {
namespace {

// Counts the times the slot file is put in place (every save ends with that rename).
class SlotWrites {
 public:
  explicit SlotWrites(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
    inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~SlotWrites() { close(fd_); }
  int count() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == SaveManager::SLOT_NAME)
          ++count_;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return count_;
  }

 private:
  int fd_;
  int count_ = 0;
};

Json team(int count, int stat) {
  Json members = Json::array();
  const char* names[] = {"一", "二", "三", "四", "五"};
  for (int i = 0; i < count; ++i)
    members.push_back(
        fighter_person(i + 1, i % 2 ? "female" : "male", names[i], stat, {"force_basic_slash", "tech_feint"}));
  return members;
}

class BattleRun : public BattleScreenTest {
 protected:
  // Every fighter uses its first skill while it can, then the round ends.
  void fight_round() {
    for (int f = 0; f < static_cast<int>(battle().player_team.size()); ++f) {
      Button* button = skill_button(f, 0);
      if (button == nullptr || button->disabled() || !battle().winner.empty()) continue;
      use_skill(f, 0);
    }
    if (battle().winner.empty()) end_round_and_play();
  }
  // The state after each step, to compare two runs.
  Json snapshot() {
    return {{"log", screen().log_rows()},      {"player_hp", battle().player_hp}, {"enemy_hp", battle().enemy_hp},
            {"player_ap", battle().player_ap}, {"enemy_ap", battle().enemy_ap},   {"round", battle().round_number}};
  }
};

TEST_F(BattleRun, AVictoryWonByPressingButtonsIsRecordedOnce) {
  open(clan_record(team(5, 40), rival(1, {"force_basic_slash"})));
  SlotWrites writes(SaveManager::save_dir());
  for (int round = 0; round < 20 && battle().winner.empty(); ++round) fight_round();
  ASSERT_EQ(battle().winner, "player");
  EXPECT_TRUE(shows("战胜"));
  EXPECT_TRUE(shows("敌方共享血量耗尽"));
  EXPECT_EQ(button("再次挑战"), nullptr);
  EXPECT_EQ(writes.count(), 1);

  const Json saved = parse_json(*save_text());
  EXPECT_EQ(saved["world"]["decade_cleared"], 0);
  for (const Json& member : saved["members"]) EXPECT_EQ(member["battles"], 1) << member["given_name"];
  // The harvest file of the decade's first victory, under the name the rival decides.
  const std::string dir = save.harvest_dir(10);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const Json harvest = parse_json(*read_file(files[0].string()));
  EXPECT_EQ(harvest["members"].size(), 5u);
  EXPECT_EQ(harvest["beat_team_id"], "test-rival");
  EXPECT_EQ(files[0].filename().string(), EnemyDecade::harvest_file_name(std::string(harvest["generated_at"]),
                                                                         "test-rival", std::string(harvest["slug"])));

  // The card's scrim does nothing; 返回家族 leads home and writes nothing more.
  settle();
  h.press_at({10, 10});
  EXPECT_TRUE(shows("战胜"));
  press_button("返回家族");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
  EXPECT_EQ(writes.count(), 1);
}

TEST_F(BattleRun, ADefeatRetriedRepeatsMoveForMove) {
  open(clan_record(team(2, 6), rival(9, {"force_basic_slash"})));
  const auto file_before = save_text();
  std::vector<Json> first;
  for (int round = 0; round < 20 && battle().winner.empty(); ++round) {
    fight_round();
    first.push_back(snapshot());
  }
  ASSERT_EQ(battle().winner, "enemy");
  ASSERT_GE(first.size(), 2u) << "a defeat of several rounds shows more";
  ASSERT_TRUE(shows("战败"));

  settle();
  press_button("再次挑战");
  h.frame();
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  EXPECT_EQ(screen().log_rows(), Json::array({{{"kind", "round"}, {"round", 1}}}));
  EXPECT_EQ(battle().player_hp, battle().player_max_hp);
  EXPECT_EQ(battle().player_ap, 2);
  EXPECT_TRUE(shows("结束本回合"));
  // The retry's veil stops presses for its life.
  h.press(*end_round());
  h.advance(300);
  h.press(*skill_button(0, 0));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  h.advance(VEIL_LIFE_MS);
  std::vector<Json> second;
  for (size_t round = 0; round < first.size(); ++round) {
    fight_round();
    second.push_back(snapshot());
  }
  EXPECT_EQ(second, first);
  EXPECT_EQ(save_text(), file_before);
}

TEST_F(BattleRun, OnlyTheFirstVictoryOfADecadeCountsBattlesAndKeepsTheTeam) {
  // A second victory: the decade stays cleared, nothing else changes.
  Json record = clan_record(team(5, 40), rival(1, {}));
  record["world"]["decade_cleared"] = 0;
  save.current() = record;
  battle_victory::record_victory(save, 10, "顾");
  Json saved = parse_json(*save_text());
  EXPECT_EQ(saved["world"]["decade_cleared"], 0);
  EXPECT_EQ(saved["members"][0]["battles"], 0);
  EXPECT_FALSE(std::filesystem::exists(save.harvest_dir(10)));

  // Four fighters (one member named by two slots): battles counted once each, no harvest file.
  record = clan_record(team(3, 40), rival(1, {}),
                       Json::array({{{"person_id", 1}, {"gender", "male"}}, {{"person_id", 1}, {"gender", "male"}}}));
  save.current() = record;
  battle_victory::record_victory(save, 10, "顾");
  saved = parse_json(*save_text());
  EXPECT_EQ(saved["world"]["decade_cleared"], 0);
  for (const Json& member : saved["members"]) EXPECT_EQ(member["battles"], 1);
  EXPECT_FALSE(std::filesystem::exists(save.harvest_dir(10)));

  // An empty record writes nothing.
  std::filesystem::remove(save.slot_path());
  save.current() = Json::object();
  battle_victory::record_victory(save, 10, "顾");
  EXPECT_FALSE(save_text().has_value());
}

}  // namespace
}  // namespace kh::testing
