/*
 * Decides which catalogue skills a person can study and how the picker orders them. _row_status()
 * is the single rule: _sorted_rows() groups by it and _has_learnable_skill() searches with it,
 * which in turn settles the tab chosen by _default_filter_stat(). The functions keep no state and
 * depend only on the records passed in.
 */
#include "screens/action_arrangement/skill_rows.hpp"

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh::action_arrangement {

namespace {
// The status text "已满 5 个" in _row_status() spells out this number, so the two must change
// together.
constexpr int kSkillCap = 5;

bool in_tab(const Json& skill, int stat_index) {
  // The range test must stay ahead of the NAMES lookup, which has no bounds check of its own.
  return skill.is_object() && stat_index >= 0 && stat_index < 4 &&
         read_text(skill, "stat") == StatFourRow::NAMES[stat_index];
}
}  // namespace

bool _person_has(const Json& person, const std::string& skill_id) {
  // Known skills may also yield an empty id; without this test, two entries lacking an id would
  // count as the same skill.
  if (skill_id.empty()) return false;
  for (const Json& known : save_record::skills(person))
    if (SkillCatalog::skill_id(known) == skill_id) return true;
  return false;
}

// Entries without an id take up no place: five stored skills with one such entry count as 4, below
// the cap.
int _person_skill_count(const Json& person) {
  int count = 0;
  for (const Json& known : save_record::skills(person))
    if (!SkillCatalog::skill_id(known).empty()) ++count;
  return count;
}

double _stat_value(const Json& person, const std::string& stat) {
  return StatFourRow::read_named(save_record::stats(person), stat);
}

// The first matching reason wins, so a person with five skills sees "已学习" on those five and "已满 5
// 个" on the others. For the library only the key's presence counts, not its value. Only a missed
// threshold sets `condition`.
RowStatus _row_status(const Json& skill, const Json& person, const Json& library) {
  const std::string id = SkillCatalog::skill_id(skill);
  if (_person_has(person, id)) return {"已学习"};
  if (_person_skill_count(person) >= kSkillCap) return {"已满 5 个"};
  if (id.empty() || !library.is_object() || !library.contains(id)) return {"尚未收录"};
  const std::string stat = SkillCatalog::threshold_stat(skill);
  const double current = _stat_value(person, stat);
  if (!SkillCatalog::threshold_met(SkillCatalog::threshold_value(skill), current))
    return {"条件不足 当前" + stat + " " + StatFourRow::format_current(current), true};
  return {};
}

std::vector<Json> _sorted_rows(const Json& all_skills, int stat_index, const Json& person,
                               const Json& library) {
  std::vector<Json> learnable, blocked;
  if (!all_skills.is_array()) return learnable;
  for (const Json& skill : all_skills) {
    if (!in_tab(skill, stat_index)) continue;
    (_row_status(skill, person, library).learnable() ? learnable : blocked).push_back(skill);
  }
  // Both groups keep catalogue order: A blocked, B learnable, C blocked, D learnable gives B, D,
  // A, C.
  learnable.insert(learnable.end(), blocked.begin(), blocked.end());
  return learnable;
}

bool _has_learnable_skill(const Json& all_skills, int stat_index, const Json& person,
                          const Json& library) {
  if (!all_skills.is_array()) return false;
  for (const Json& skill : all_skills)
    if (in_tab(skill, stat_index) && _row_status(skill, person, library).learnable()) return true;
  return false;
}

int _default_filter_stat(const Json& all_skills, const Json& person, const Json& library) {
  const Json& stats = save_record::stats(person);
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (StatFourRow::read_num(stats, i) > StatFourRow::read_num(stats, best)) best = i;
  return _has_learnable_skill(all_skills, best, person, library) ? best : 0;
}

std::string kind_ap_line(const Json& skill) {
  const std::string line = SkillCatalog::kind_label(skill);
  const std::string ap = SkillCatalog::ap_text(skill);
  if (ap.empty()) return line;
  // An "AP" found after the first character gets a space before it, so "2AP" becomes "2 AP"; other
  // texts are appended as they are.
  const size_t at = ap.find("AP");
  if (at == std::string::npos || at == 0) return line + " · " + ap;
  return line + " · " + ap.substr(0, at) + " " + ap.substr(at);
}

}  // namespace kh::action_arrangement
