/*
 * Turns two fixed tables of rows into JSON fighter lists. The public calls hand their table to a
 * shared builder, which expands the rows in table order and looks up both skill ids of a row
 * through SkillCatalog. Nothing is kept between calls except the constant tables, so the calls may
 * come in any order.
 */
#include "battle/battle_sample_data.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "rules/skill_catalog.hpp"

namespace kh {

// The char pointers are not owned. They point at string literals in the tables below, which live
// as long as the program.
struct BattleSampleData::Row {
  const char* id;
  const char* name;
  int age;
  std::array<int, 4> stats;  // 力 技 体 心
  std::array<const char*, 2> skill_ids;
};

Json BattleSampleData::fighter(const Row& row) {
  Json stats = Json::object();
  // Values and names are paired by position, so reordering either the row's numbers or
  // STARTER_STAT_ORDER silently gives a number to another stat.
  for (size_t i = 0; i < 4; ++i) stats[std::string(SkillCatalog::STARTER_STAT_ORDER[i])] = row.stats[i];
  Json skills = Json::array();
  for (const char* id : row.skill_ids) {
    // A catalogue without the id still gives the bare record: an active skill of cost 0.
    Json entry = SkillCatalog::resolve(Json{{"id", id}});
    // An empty entry is dropped, not kept as a gap: if the first skill fails to resolve, the
    // second moves to index 0.
    if (!entry.empty()) skills.push_back(std::move(entry));
  }
  return Json{{"id", row.id},
              {"name", row.name},
              {"age", row.age},
              {"stats", std::move(stats)},
              {"skills", std::move(skills)},
              {"acted", false}};
}

Json BattleSampleData::team(std::span<const Row> rows) {
  Json fighters = Json::array();
  for (const Row& row : rows) fighters.push_back(fighter(row));
  return fighters;
}

Json BattleSampleData::players() {
  static const Row rows[] = {
      {"p-guard", "守", 35, {26, 18, 40, 14}, {"body_mountain_shake", "body_passive_physical_resistance"}},
      {"p-lan", "澜", 28, {17, 31, 34, 18}, {"tech_borrow_strength", "tech_buff_critical"}},
      {"p-shi", "石", 42, {34, 19, 51, 13}, {"force_basic_slash", "force_take_opening"}},
      {"p-yun", "芸", 26, {13, 25, 31, 30}, {"heart_magic_bolt", "heart_erosion"}},
      {"p-elder", "老", 72, {8, 16, 27, 48}, {"heart_heal", "heart_vital_mark"}},
  };
  return team(rows);
}

Json BattleSampleData::enemies() {
  // The e- ids share no value with the p- ids of the other table, although a skill such as
  // body_mountain_shake appears in both.
  static const Row rows[] = {
      {"e-zheng", "峥", 45, {29, 20, 44, 14}, {"force_heavy_slash", "force_steady_strike"}},
      {"e-ce", "策", 33, {18, 30, 36, 17}, {"tech_exploit_status", "tech_debuff_physical_resistance"}},
      {"e-pan", "磐", 50, {24, 17, 54, 16}, {"body_reflect_physical", "body_mountain_shake"}},
      {"e-lie", "烈", 29, {32, 23, 39, 12}, {"force_find_opening", "force_break_formation"}},
      {"e-xuan", "玄", 68, {10, 18, 31, 44}, {"heart_magic_blast", "heart_ap_sever"}},
  };
  return team(rows);
}

}  // namespace kh
