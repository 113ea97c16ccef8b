/*
 * Keeps the battle team, the presets and the rival as JSON values apart from the save record:
 * _load_state reads them in, the operations change them, and _persist writes them back. A member
 * joins either directly through _add_slot or, with too many skills, by way of a pending state that
 * the loadout's confirmation or cancellation ends. That state is shared by joining and editing,
 * and editing_index_ tells them apart: -1 for a join, a slot's index for an edit. Operations
 * report by their return value whether anything changed, and saving is left to the caller.
 */
#include "screens/pre_battle_team/team_selection.hpp"

#include <vector>

#include "core/json_read.hpp"
#include "core/utf8.hpp"
#include "rules/clan_people.hpp"
#include "rules/decade_clock.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_record.hpp"
#include "rules/team_slots.hpp"

namespace kh {

using namespace team_slots;

namespace {

// The record entries of a list, copied, in stored order.
Json record_entries(const Json& list) {
  Json out = Json::array();
  // A missing or damaged list counts as an empty one.
  if (!list.is_array()) return out;
  for (const Json& entry : list)
    if (entry.is_object()) out.push_back(entry);
  return out;
}

// Slots rebuilt for the living: each entry whose member still lives becomes a fresh slot of that
// member with the entry's carried ids, up to `cap` slots.
Json living_slots(const Json& members, const Json& entries, size_t cap) {
  Json out = Json::array();
  if (!entries.is_array()) return out;
  for (const Json& entry : entries) {
    // The cap counts the slots built, not the entries read. With a cap of 5 and six entries whose
    // second member is dead, the other five all get a slot.
    if (out.size() >= cap) break;
    const Json* member = _member_from_slot(members, entry);
    if (member != nullptr) out.push_back(_make_slot(*member, _string_ids(save_record::slot_skill_ids(entry))));
  }
  return out;
}

bool is_unicode_space(char32_t c) {
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  // Zero-width characters such as 0x200B are not counted as spaces.
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

void TeamSelection::_load_state(Json& record) {
  // Must be read before EnemyDecade::ensure, which can write a rival into the record; an empty
  // record would then look like one worth saving.
  persists_ = record.is_object() && !record.empty();
  EnemyDecade::ensure(record);
  // Read only: an empty record must stay empty.
  const Json& stored = record;
  presets_ = record_entries(save_record::battle_presets(stored));
  enemy_ = save_record::enemy(stored);
  // Entering keeps the stored team whole (no cut to five), dropping only the dead.
  slots_ = living_slots(save_record::members(stored), battle_team_slots(stored), SIZE_MAX);
  pending_join_ = Json::object();
  editing_index_ = -1;
}

TeamSelection::Join TeamSelection::_try_join(const Json& person) {
  // Tested with >= because a stored team is taken over uncut and may hold more than TEAM_CAP
  // slots. Such a team takes nobody new until it is below the cap.
  if (static_cast<int>(slots_.size()) >= TEAM_CAP || _is_on_team(slots_, person)) return Join::Refused;
  Json ids = _person_skill_ids(person);
  if (ids.size() > CARRIED_SKILLS) {
    pending_join_ = person;
    editing_index_ = -1;
    // Only the first skills are preselected, in the person's own order: with room for two, the ids
    // a, b, c, d become a, b.
    ids.erase(ids.begin() + CARRIED_SKILLS, ids.end());
    preselect_ = std::move(ids);
    return Join::NeedsLoadout;
  }
  // _add_slot can still refuse here, for example a person without an id above 0.
  return _add_slot(person, ids) ? Join::Joined : Join::Refused;
}

bool TeamSelection::_add_slot(const Json& person, const Json& skill_ids) {
  if (!person.is_object() || person.empty()) return false;
  // The cap and the duplicate test are repeated because a confirmed loadout comes here without
  // passing through _try_join again.
  if (static_cast<int>(slots_.size()) >= TEAM_CAP) return false;
  if (save_record::person_id(person) <= 0 || _is_on_team(slots_, person)) return false;
  slots_.push_back(_make_slot(person, skill_ids));
  return true;
}

bool TeamSelection::_edit_slot(const Json& members, int index) {
  if (index < 0 || index >= static_cast<int>(slots_.size())) return false;
  const Json& slot = slots_[static_cast<size_t>(index)];
  const Json* member = _member_from_slot(members, slot);
  if (member == nullptr) return false;
  pending_join_ = *member;
  editing_index_ = index;
  // Preselects what the slot carries now, not the member's whole skill list.
  preselect_ = _string_ids(save_record::slot_skill_ids(slot));
  return true;
}

void TeamSelection::_on_loadout_confirmed(const Json& skill_ids) {
  // The index is tested first because an edit fills pending_join_ too. An edit only replaces the
  // slot's skills, so its place in the team stays the same.
  if (editing_index_ >= 0 && editing_index_ < static_cast<int>(slots_.size()))
    save_record::set_slot_skill_ids(slots_[static_cast<size_t>(editing_index_)], _string_ids(skill_ids));
  else if (!pending_join_.empty())
    _add_slot(pending_join_, _string_ids(skill_ids));
  _on_loadout_cancelled();
}

// Ends a pending join or edit without touching the team. Confirmation calls it as well, after its
// change is made, so no stale index is left for the next loadout.
void TeamSelection::_on_loadout_cancelled() {
  pending_join_ = Json::object();
  editing_index_ = -1;
  preselect_ = Json::array();
}

bool TeamSelection::_remove_slot(int index) {
  if (index < 0 || index >= static_cast<int>(slots_.size())) return false;
  slots_.erase(slots_.begin() + index);
  return true;
}

bool TeamSelection::_save_preset(std::string_view name) {
  const std::string stored = preset_name(name);
  // The test is on the trimmed name, so one made of spaces alone is refused. Names are not
  // compared, so two presets may share one.
  if (stored.empty() || slots_.empty() || static_cast<int>(presets_.size()) >= PRESET_CAP) return false;
  presets_.push_back(save_record::make_preset(stored, slots_));
  return true;
}

bool TeamSelection::_apply_preset(const Json& members, int index) {
  if (index < 0 || index >= static_cast<int>(presets_.size())) return false;
  // Replaces the whole team. If none of the preset's members live, the team becomes empty and the
  // result is still true.
  slots_ = living_slots(members, save_record::preset_slots(presets_[static_cast<size_t>(index)]), TEAM_CAP);
  return true;
}

bool TeamSelection::_delete_preset(int index) {
  if (index < 0 || index >= static_cast<int>(presets_.size())) return false;
  presets_.erase(presets_.begin() + index);
  return true;
}

void TeamSelection::_persist(Json& record) const {
  store_battle_team(record, slots_);
  save_record::set_battle_presets(record, presets_);
  // The filtered copy takes the place of the live list, so pointers and references to members held
  // by callers become stale here.
  save_record::members(record) = record_entries(save_record::members(record));
  save_record::set_enemy(record, enemy_);
}

bool TeamSelection::_is_decade_cleared(const Json& record) const {
  // Needs no reset: once the year reaches another decade, the stored index no longer matches.
  return save_record::decade_cleared(record) == decade_clock::decade_index(save_record::progress_year(record));
}

int TeamSelection::_missing_skill_slot_count() const {
  int missing = 0;
  for (const Json& slot : slots_)
    if (slot.is_object() && _string_ids(save_record::slot_skill_ids(slot)).empty()) ++missing;
  return missing;
}

// Joins the notices that apply. Three slots with one lacking skills give "当前出战人数 3/5；1
// 名人物未携带技能，仍可出战。"; a full team with skills throughout gives the ready line.
std::string TeamSelection::_battle_readiness_hint(int slot_count, int missing_skills) {
  std::vector<std::string> notices;
  if (slot_count < TEAM_CAP)
    notices.push_back("当前出战人数 " + std::to_string(slot_count) + "/" + std::to_string(TEAM_CAP));
  if (missing_skills > 0) notices.push_back(std::to_string(missing_skills) + " 名人物未携带技能");
  if (notices.empty()) return "队伍已就绪，可前往决战。";
  std::string text = notices.front();
  for (size_t i = 1; i < notices.size(); ++i) text += "；" + notices[i];
  return text + "，仍可出战。";
}

std::string TeamSelection::readiness_hint(const Json& record) const {
  if (_is_decade_cleared(record)) return "";
  return _battle_readiness_hint(static_cast<int>(slots_.size()), _missing_skill_slot_count());
}

std::string TeamSelection::trimmed(std::string_view raw) {
  // Works on code points, so a space of several bytes is removed whole. For text of spaces alone
  // the first loop runs up to last and the result is empty.
  std::vector<char32_t> cps = utf8::code_points(raw);
  size_t first = 0;
  size_t last = cps.size();
  while (first < last && is_unicode_space(cps[first])) ++first;
  while (last > first && is_unicode_space(cps[last - 1])) --last;
  return utf8::from_code_points(std::vector<char32_t>(cps.begin() + static_cast<std::ptrdiff_t>(first),
                                                      cps.begin() + static_cast<std::ptrdiff_t>(last)));
}

std::string TeamSelection::preset_name(std::string_view raw) {
  // Trimming comes before the cut, so leading spaces use up none of the eight characters: two
  // spaces and nine letters give the first eight letters.
  return utf8::left(trimmed(raw), PRESET_NAME_MAX);
}

}  // namespace kh
