/*
 * Turns person records into the fighter records of a battle, at most five to a side. Both side
 * builders hand each chosen person to _fighter_from_person, which settles skills, name, gender and
 * stats. The player's side is filled in two passes, first from the slots and then from living
 * members not yet on it.
 */
#include "rules/battle_sides.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/team_slots.hpp"

namespace kh::battle_sides {

namespace {

// A stored id as text: whole numbers without decimals, other texts as they stand.
std::string id_text(const Json& value) {
  if (value.is_number()) return std::to_string(to_int(value, 0));
  return to_text(value);
}

// The id alone does not tell people apart: 7 male and 7 female are two persons. Fighters keep
// person_id and gender, so they can be compared with member records directly.
bool same_person(const Json& fighter, const Json& person) {
  return save_record::person_id(fighter) == save_record::person_id(person) &&
         save_record::gender(fighter) == save_record::gender(person);
}

}  // namespace

Json _fighter_from_person(const Json& person, const Json& skill_ids, std::string_view side_surname) {
  Json candidates = team_slots::_string_ids(skill_ids);
  if (candidates.empty()) candidates = team_slots::_person_skill_ids(person);
  Json skills = Json::array();
  for (const Json& id : candidates) {
    if (skills.size() >= static_cast<size_t>(team_slots::CARRIED_SKILLS)) break;
    skills.push_back(SkillCatalog::resolve(Json{{"id", id}}));
  }
  std::string surname = read_text(person, "surname");
  if (surname.empty()) surname = std::string(side_surname);
  const std::string given = read_text(person, "given_name");
  // The default covers a missing gender and the check further down an empty one; both give "male".
  const std::string gender = read_text(person, "gender", "male");
  return {{"id", id_text(value_at(person, "person_id")) + "-" + to_text(value_at(person, "gender"))},
          {"person_id", save_record::person_id(person)},
          {"name", surname + given},
          {"surname", surname},
          {"given_name", given},
          {"gender", gender.empty() ? "male" : gender},
          {"age", save_record::age(person)},
          {"stats", StatFourRow::normalize(value_at(person, "stats"))},
          {"skills", std::move(skills)},
          {"acted", false}};
}

Json _player_fighters(const Json& slots, const Json& members, std::string_view surname) {
  Json side = Json::array();
  // Slots that are not an array count as none, and the side is then filled from the members alone.
  for (const Json& slot : slots.is_array() ? slots : Json::array()) {
    if (side.size() >= static_cast<size_t>(SIDE_SIZE)) return side;
    const Json* member = team_slots::_member_from_slot(members, slot);
    // A slot that yields no member uses up no place, so later slots and the second pass can still
    // fill it.
    if (member == nullptr) continue;
    side.push_back(_fighter_from_person(*member, value_at(slot, "skill_ids"), surname));
  }
  for (const Json* member : ClanPeople::living_members(members)) {
    if (side.size() >= static_cast<size_t>(SIDE_SIZE)) break;
    bool already = false;
    // Fighters are new records, not pointers into members, so the check goes by identity. With
    // three fighters from the slots, the first two living members not among them complete the
    // side.
    for (const Json& fighter : side) already = already || same_person(fighter, *member);
    // The empty skill list makes the fighter fall back on the person's own skills.
    if (!already) side.push_back(_fighter_from_person(*member, Json::array(), surname));
  }
  return side;
}

Json _enemy_fighters(const Json& enemy) {
  std::string surname = read_text(enemy, "surname");
  if (surname.empty()) surname = std::string(ENEMY_SURNAME);
  Json side = Json::array();
  for (const Json& member : read_array(enemy, "members")) {
    if (side.size() >= static_cast<size_t>(SIDE_SIZE)) break;
    // Entries that are not objects are skipped without counting towards the five.
    if (member.is_object()) side.push_back(_fighter_from_person(member, Json::array(), surname));
  }
  return side;
}

}  // namespace kh::battle_sides
