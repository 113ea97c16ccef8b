#include "typical_clan.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/json_read.hpp"
#include "rules/battle_sides.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/team_slots.hpp"
#include "rules/year_end.hpp"

namespace kh::balance {

namespace {

constexpr int kActionPoints = 3;
constexpr int kCandidates = 3;
constexpr int kTeamSize = 5;
constexpr int kYoungAge = 40;
const char* const kSurname = "顾";

double stat_total(const Json& person) {
  double total = 0;
  for (int i = 0; i < 4; ++i) total += StatFourRow::read_num(read_object(person, "stats"), i);
  return total;
}

double growth_total(const Json& person) {
  double total = 0;
  for (int i = 0; i < 4; ++i) total += StatFourRow::read_num(read_object(person, "growth"), i);
  return total;
}

bool is_free(const Json& person) {
  if (!ClanPeople::is_living(person)) return false;
  const Json& action = value_at(person, "action");
  return !action.is_object() || read_text(action, "type").empty();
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

TypicalClan::TypicalClan(uint64_t seed) : rng_(seed) {
  Json founder = roll_person(3, 7, 5, 14);
  founder.erase("surname");
  record_ = save_record::make_new_save(kSurname, "plum", founder);
}

int64_t TypicalClan::year() const { return save_record::progress_year(record_); }

Json TypicalClan::roll_person(int stat_lo, int stat_hi, int growth_lo, int growth_hi) {
  const Json& members = read_array(record_, "members");
  const std::string name =
      ClanPeople::pick_given_name(rng_, kSurname, ClanPeople::used_names(members, kSurname));
  const ClanPeople::PortraitPick portrait =
      ClanPeople::pick_portrait(rng_, ClanPeople::used_living_portraits(members));
  Json stats = Json::object(), growth = Json::object();
  for (std::string_view stat : StatFourRow::NAMES)
    stats[std::string(stat)] = rng_.range(stat_lo, stat_hi);
  for (std::string_view stat : StatFourRow::NAMES)
    growth[std::string(stat)] = static_cast<double>(rng_.range(growth_lo, growth_hi)) / 10.0;
  return {{"person_id", portrait.id},
          {"gender", portrait.gender},
          {"surname", kSurname},
          {"given_name", name},
          {"age", 16},
          {"stats", stats},
          {"growth", growth},
          {"skills", Json::array()},
          {"action", save_record::ACTION_FREE}};
}

// Takes the candidates of the highest total growth: with every point while the clan has fewer
// than five members below forty, else one a year while it has fewer than YOUNG_MEMBERS.
void TypicalClan::recruit(int& points) {
  std::vector<Json> candidates;
  for (int i = 0; i < kCandidates; ++i) candidates.push_back(roll_person(3, 8, 5, 18));
  std::sort(candidates.begin(), candidates.end(),
            [](const Json& a, const Json& b) { return growth_total(a) > growth_total(b); });
  for (Json& candidate : candidates) {
    int young = 0;
    for (const Json* member : ClanPeople::living_members(read_array(record_, "members")))
      young += read_int(*member, "age", 16) < kYoungAge;
    const bool wanted = young < kTeamSize || (young < YOUNG_MEMBERS && points == kActionPoints);
    if (points == 0 || !wanted) break;
    record_["members"].push_back(std::move(candidate));
    --points;
  }
}

void TypicalClan::send_on_actions(int& points) {
  const Json library = YearEnd::library_ids(record_);
  std::vector<Json*> free;
  for (Json* member : ClanPeople::living_members(record_["members"]))
    if (is_free(*member)) free.push_back(member);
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

void TypicalClan::play_year() {
  int points = kActionPoints;
  recruit(points);
  send_on_actions(points);
  YearEnd::ensure_settled(record_, &rng_);
  const int64_t next = year() + 1;
  record_["world"]["year"] = next;
  record_["meta"]["year"] = next;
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

Json TypicalClan::battle_team() const {
  return battle_sides::_player_fighters(chosen_slots(), save_record::members(record_),
                                        save_record::clan_surname(record_));
}

}  // namespace kh::balance
