#include "typical_clan.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/team_slots.hpp"
#include "rules/year_end.hpp"

namespace kh::balance {

namespace {

constexpr int kTeamSize = 5;

double stat_total(const Json& person) {
  double total = 0;
  for (int i = 0; i < 4; ++i) total += StatFourRow::read_num(read_object(person, "stats"), i);
  return total;
}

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

bool deeper(const Json& a, const Json& b) {
  return SkillCatalog::threshold_value(a) > SkillCatalog::threshold_value(b);
}

// The two skills a member carries into battle: its deepest striking skill, then the deepest
// of the rest, passive or not.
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

}  // namespace

void TypicalClan::spend_points(int& points) {
  const Json library = YearEnd::library_ids(record_);
  std::vector<Json*> free = free_members();
  std::stable_sort(free.begin(), free.end(),
                   [](const Json* a, const Json* b) { return stat_total(*a) > stat_total(*b); });
  for (Json* member : free) {
    if (points == 0) break;
    const std::vector<Json> known = known_skills(*member);
    std::vector<Json> learnable;
    for (const auto& item : library.items()) {
      const std::string& id = item.key();  // a plain name, which every compiler lets a lambda capture
      const Json skill = SkillCatalog::resolve({{"id", id}});
      const bool knows = std::any_of(known.begin(), known.end(),
                                     [&](const Json& k) { return read_text(k, "id") == id; });
      if (!knows && meets_threshold(*member, skill)) learnable.push_back(skill);
    }
    // Studies the deepest library skill it would carry into battle, while it knows few skills
    // or has room for one that beats what it carries.
    std::stable_sort(learnable.begin(), learnable.end(), deeper);
    const Json* study = nullptr;
    for (const Json& skill : learnable) {
      std::vector<Json> with = known;
      with.push_back(skill);
      if (carries(carried_skills(with), skill)) {
        study = &skill;
        break;
      }
    }
    if (!study && known.size() < STUDIED_SKILLS && !learnable.empty()) study = &learnable[0];
    Json action;
    if (study && known.size() < YearEnd::SKILL_CAP) {
      action = {{"type", "学艺"}, {"years_left", 2}, {"skill_id", read_text(*study, "id")}};
    } else if (year() % EXPEDITION_EVERY == 0) {
      action = {{"type", "历练"}, {"years_left", 3}};
    } else {
      action = {{"type", "修炼"}, {"years_left", 1}, {"stat", best_growth_stat(*member)}};
    }
    (*member)["action"] = action;
    --points;
  }
}

Json TypicalClan::chosen_slots() const {
  std::vector<const Json*> living = ClanPeople::living_members(read_array(record_, "members"));
  std::stable_sort(living.begin(), living.end(),
                   [](const Json* a, const Json* b) { return stat_total(*a) > stat_total(*b); });
  Json slots = Json::array();
  for (const Json* member : living) {
    if (slots.size() == kTeamSize) break;
    Json ids = Json::array();
    for (const Json& skill : carried_skills(known_skills(*member))) ids.push_back(read_text(skill, "id"));
    slots.push_back(team_slots::_make_slot(*member, ids));
  }
  return slots;
}

}  // namespace kh::balance
