/*
 * Turns the chosen action, stat and skill into the record to be saved and into the option text
 * shown to the player, and tests identity and skill count. The functions keep no state. Record and
 * text clamp their indices alike, so both describe the same choice.
 */
#include "screens/action_arrangement/action_rules.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::action_arrangement {

namespace {
int clamped_action(int index) { return std::clamp(index, 0, static_cast<int>(ACTIONS.size()) - 1); }
}  // namespace

bool _same_person(const Json* a, const Json* b) {
  // Null, empty or non-object records match nobody, not even themselves.
  if (a == nullptr || b == nullptr || !a->is_object() || !b->is_object() || a->empty() || b->empty())
    return false;
  return save_record::person_id(*a) == save_record::person_id(*b) &&
         save_record::gender(*a) == save_record::gender(*b) &&
         save_record::given_name(*a) == save_record::given_name(*b);
}

// Entries without a skill id are not counted: three entries, one of them without an id, give 2.
int _skill_count(const Json& person) {
  int count = 0;
  for (const Json& skill : save_record::skills(person))
    if (!SkillCatalog::skill_id(skill).empty()) ++count;
  return count;
}

Json _action_record(int action_index, int stat_index, const Json& selected_skill) {
  const ActionKind& kind = ACTIONS[clamped_action(action_index)];
  Json record = save_record::make_action(std::string(kind.name), kind.years);
  // Any other kind keeps just its name and years, matching the empty text from _option_text().
  if (kind.id == "cultivate")
    save_record::set_action_stat(record, StatFourRow::NAMES[std::clamp(stat_index, 0, 3)]);
  else if (kind.id == "study")
    save_record::set_action_skill_id(record, SkillCatalog::skill_id(selected_skill));
  return record;
}

std::string _option_text(int action_index, int stat_index, const Json& selected_skill) {
  const ActionKind& kind = ACTIONS[clamped_action(action_index)];
  if (kind.id == "cultivate") return std::string(StatFourRow::NAMES[std::clamp(stat_index, 0, 3)]);
  if (kind.id == "study") return SkillCatalog::display_name(selected_skill);
  return {};
}

}  // namespace kh::action_arrangement
