/*
 * Reads, builds and matches the battle team's slots as plain JSON records. A slot holds a person's
 * id and gender rather than the person, so the member is looked up again in the member list
 * whenever it is needed.
 */
#include "rules/team_slots.hpp"

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::team_slots {

namespace {
constexpr std::string_view kTeamKey = "battle_team";
constexpr std::string_view kSlotsKey = "slots";
}  // namespace

const Json& battle_team_slots(const Json& record) {
  return read_array(read_object(record, kTeamKey), kSlotsKey);
}

void store_battle_team(Json& record, const Json& slots) {
  // The team record is built anew, so any other key it held is dropped. The slots are copied
  // before the record is assigned, so `slots` may be the very list stored in it.
  Json team = Json::object();
  team[std::string(kSlotsKey)] = slots.is_array() ? slots : Json::array();
  record[std::string(kTeamKey)] = std::move(team);
}

Json _string_ids(const Json& raw) {
  Json ids = Json::array();
  if (!raw.is_array()) return ids;
  for (const Json& element : raw) {
    // Numbers and other scalars become their text, as a hand-edited slot may hold them.
    std::string id = element.is_string() ? element.get<std::string>() : (element.is_null() ? "" : dump_compact(element));
    // For example, ["a", 12, null, ""] becomes ["a", "12"].
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

Json _make_slot(const Json& person, const Json& skill_ids) {
  return {{"person_id", save_record::person_id(person)},
          {"gender", save_record::gender(person)},
          {"skill_ids", _string_ids(skill_ids)}};
}

const Json* _member_from_slot(const Json& members, const Json& slot) {
  if (!slot.is_object()) return nullptr;
  return ClanPeople::find_living(members, save_record::person_id(slot), save_record::gender(slot));
}

Json* _member_from_slot(Json& members, const Json& slot) {
  // The cast to const picks the other overload; without it this function would call itself without
  // end. Removing const afterwards is allowed because the caller's list is itself mutable.
  return const_cast<Json*>(_member_from_slot(static_cast<const Json&>(members), slot));
}

Json _person_skill_ids(const Json& person) {
  Json ids = Json::array();
  for (const Json& entry : read_array(person, "skills")) {
    // A bare text counts as an icon path, so it adds an id only if that icon belongs to a
    // catalogue entry.
    std::string id = SkillCatalog::skill_id(entry);
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

bool _is_on_team(const Json& slots, const Json& person) {
  // An empty person would read as id 0 with no gender and could match a slot that also lacks both.
  if (!person.is_object() || person.empty() || !slots.is_array()) return false;
  const int64_t id = save_record::person_id(person);
  const std::string gender = save_record::gender(person);
  for (const Json& slot : slots) {
    if (!slot.is_object() || save_record::person_id(slot) != id) continue;
    const std::string slot_gender = save_record::gender(slot);
    // A slot of the same id but another gender does not end the search, as a later slot may still
    // fit.
    if (slot_gender.empty() || slot_gender == gender) return true;
  }
  return false;
}

}  // namespace kh::team_slots
