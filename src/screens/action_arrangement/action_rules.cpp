#include "screens/action_arrangement/action_rules.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::action_arrangement {

namespace {
bool is_free_word(const std::string& word) { return word.empty() || word == save_record::ACTION_FREE; }

int clamped_action(int index) { return std::clamp(index, 0, static_cast<int>(ACTIONS.size()) - 1); }
}  // namespace

bool _can_act(const Json& person) {
  if (!ClanPeople::is_living(person)) return false;
  const Json& action = value_at(person, "action");
  if (action.is_object()) {
    const std::string type = read_text(action, "type");
    return is_free_word(type) || type == "idle";
  }
  // Any other value counts by its text form: a plain "idle" is busy, a number is busy.
  return action.is_null() || (action.is_string() && is_free_word(action.get<std::string>()));
}

bool _same_person(const Json* a, const Json* b) {
  if (a == nullptr || b == nullptr || !a->is_object() || !b->is_object() || a->empty() || b->empty())
    return false;
  return read_int(*a, "person_id", 0) == read_int(*b, "person_id", 0) &&
         read_text(*a, "gender") == read_text(*b, "gender") &&
         read_text(*a, "given_name") == read_text(*b, "given_name");
}

int _skill_count(const Json& person) {
  int count = 0;
  for (const Json& skill : read_array(person, "skills"))
    if (!SkillCatalog::skill_id(skill).empty()) ++count;
  return count;
}

std::string _season_for_points(int64_t points) { return save_record::season_of_points(points); }

Json _action_record(int action_index, int stat_index, const Json& selected_skill) {
  const ActionKind& kind = ACTIONS[clamped_action(action_index)];
  Json record = {{"type", kind.name}, {"years_left", kind.years}};
  if (kind.id == "cultivate")
    record["stat"] = StatFourRow::NAMES[std::clamp(stat_index, 0, 3)];
  else if (kind.id == "study")
    record["skill_id"] = SkillCatalog::skill_id(selected_skill);
  return record;
}

std::string _option_text(int action_index, int stat_index, const Json& selected_skill) {
  const ActionKind& kind = ACTIONS[clamped_action(action_index)];
  if (kind.id == "cultivate") return std::string(StatFourRow::NAMES[std::clamp(stat_index, 0, 3)]);
  if (kind.id == "study") return SkillCatalog::display_name(selected_skill);
  return {};
}

}  // namespace kh::action_arrangement
