#pragma once
// What the skill picker shows for a person who is to study: the status of every catalogue
// skill (why it cannot be studied, or nothing when it can), the stat tab it opens on, and the
// rows of one tab, learnable ones first. Worked out afresh at every use; nothing is cached.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh::action_arrangement {

using Json = nlohmann::json;

struct RowStatus {
  std::string text;       // empty: the skill can be studied
  bool condition = false; // the threshold is not met (shown in red)
  bool learnable() const { return text.empty(); }
};

// `library` is the clan's skill library as a set (id → true).
bool _person_has(const Json& person, const std::string& skill_id);
int _person_skill_count(const Json& person);
double _stat_value(const Json& person, const std::string& stat);
RowStatus _row_status(const Json& skill, const Json& person, const Json& library);

// Catalogue skills of the stat at `stat_index`, in catalogue order, learnable ones first.
std::vector<Json> _sorted_rows(const Json& all_skills, int stat_index, const Json& person,
                               const Json& library);
bool _has_learnable_skill(const Json& all_skills, int stat_index, const Json& person,
                          const Json& library);
// The first highest current stat when it has a learnable skill, else 力 (index 0).
int _default_filter_stat(const Json& all_skills, const Json& person, const Json& library);

// A skill's kind and cost as the action screens write it: "主动 · 2 AP", "被动".
std::string kind_ap_line(const Json& skill);

}  // namespace kh::action_arrangement
