/*
 * Decides a member's next action and its battle skills from its record and the skill catalogue,
 * keeping no state. Both decisions rest on the same ranking in carried_skills, so a member studies
 * what it would really take into battle and cultivates the stat those skills strike with. Study is
 * considered first, then the expedition year, then cultivation.
 */
#include "thoughtful_choices.hpp"

#include <algorithm>

#include "core/json_read.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/year_end.hpp"

namespace kh::balance {

namespace {

bool meets_threshold(const Json& person, const Json& skill) {
  return SkillCatalog::threshold_met(
      SkillCatalog::threshold_value(skill),
      StatFourRow::read_named(read_object(person, "stats"), SkillCatalog::threshold_stat(skill)));
}

bool deals_damage(const Json& skill) {
  const Json& effects = read_array(skill, "effects");
  return std::any_of(effects.begin(), effects.end(),
                     [](const Json& e) { return read_text(e, "type") == "damage"; });
}

// Strictly greater, so the highest threshold sorts first and the stable sorts leave equals in
// their earlier order.
bool deeper(const Json& a, const Json& b) {
  return SkillCatalog::threshold_value(a) > SkillCatalog::threshold_value(b);
}

// Takes a copy because it reorders. The rotation brings the deepest damaging skill to the front
// and keeps the others in order: a passive at 30 and damaging skills at 20 and 10 give 20, then
// 30. Without a damaging skill the two deepest remain.
std::vector<Json> carried_skills(std::vector<Json> skills) {
  std::stable_sort(skills.begin(), skills.end(), deeper);
  auto striking = std::find_if(skills.begin(), skills.end(), deals_damage);
  if (striking != skills.end()) std::rotate(skills.begin(), striking, striking + 1);
  if (skills.size() > 2) skills.resize(2);
  return skills;
}

bool carries(const std::vector<Json>& carried, const Json& skill) {
  return std::any_of(carried.begin(), carried.end(),
                     [&](const Json& c) { return read_text(c, "id") == read_text(skill, "id"); });
}

std::vector<Json> known_skills(const Json& person) {
  std::vector<Json> skills;
  for (const std::string& id : YearEnd::known_skill_ids(person))
    skills.push_back(SkillCatalog::resolve({{"id", id}}));
  return skills;
}

// The stat whose yearly growth is highest (the first of equals).
const char* best_growth_stat(const Json& person) {
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (StatFourRow::read_num(read_object(person, "growth"), i) >
        StatFourRow::read_num(read_object(person, "growth"), best))
      best = i;
  return StatFourRow::NAMES[best].data();
}

// The stat its striking skill hits with, else the one that grows fastest.
std::string cultivated_stat(const Json& member, const std::vector<Json>& known) {
  // Follows the carried order, so the front skill's damage effect decides if it names a source
  // stat.
  for (const Json& skill : carried_skills(known))
    for (const Json& effect : read_array(skill, "effects"))
      if (read_text(effect, "type") == "damage" && !read_text(effect, "source_stat").empty())
        return read_text(effect, "source_stat");
  return best_growth_stat(member);
}

// The library skill worth two years of study, or none.
const Json* skill_to_study(const std::vector<Json>& known, const std::vector<Json>& learnable) {
  // Tries each candidate as if already known; the first that would be carried wins, and it is the
  // deepest because the caller sorted them. The candidate is appended last, so on an equal
  // threshold a known skill keeps its place. The returned pointer points into `learnable`, which
  // must outlive it.
  for (const Json& skill : learnable) {
    std::vector<Json> with = known;
    with.push_back(skill);
    if (carries(carried_skills(with), skill)) return &skill;
  }
  if (known.size() < STUDIED_SKILLS && !learnable.empty()) return &learnable[0];
  return nullptr;
}

}  // namespace

double stat_total(const Json& person) {
  double total = 0;
  for (int i = 0; i < 4; ++i) total += StatFourRow::read_num(read_object(person, "stats"), i);
  return total;
}

Json thoughtful_action(const Json& member, const Json& library, int64_t year) {
  const std::vector<Json> known = known_skills(member);
  std::vector<Json> learnable;
  for (const auto& item : library.items()) {
    const std::string& id = item.key();  // a plain name, which every compiler lets a lambda capture
    const Json skill = SkillCatalog::resolve({{"id", id}});
    const bool knows = std::any_of(known.begin(), known.end(),
                                   [&](const Json& k) { return read_text(k, "id") == id; });
    if (!knows && meets_threshold(member, skill)) learnable.push_back(skill);
  }
  // Must come before skill_to_study, which takes the first fit.
  std::stable_sort(learnable.begin(), learnable.end(), deeper);
  const Json* study = skill_to_study(known, learnable);
  // A member at the skill cap gets no study, however good the find, and falls through to the
  // choices below.
  if (study && known.size() < YearEnd::SKILL_CAP)
    return {{"type", "学艺"}, {"years_left", 2}, {"skill_id", read_text(*study, "id")}};
  if (year % EXPEDITION_EVERY == 0) return {{"type", "历练"}, {"years_left", 3}};
  return {{"type", "修炼"}, {"years_left", 1}, {"stat", cultivated_stat(member, known)}};
}

// The order matters: a damaging skill, if the member knows one, comes first.
std::vector<std::string> carried_skill_ids(const Json& member) {
  std::vector<std::string> ids;
  for (const Json& skill : carried_skills(known_skills(member))) ids.push_back(read_text(skill, "id"));
  return ids;
}

}  // namespace kh::balance
