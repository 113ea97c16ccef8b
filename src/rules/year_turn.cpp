/*
 * Turns stored year-end events into records a screen can show, and moves a save on by one year.
 * hydrated_log reads the log and the members, then hydrate_list passes each object event to
 * _hydrate_event, which works on a copy and looks up its person and skill. enter_next_year writes
 * into the save itself but leaves the log and the settled year alone, so the log can still be read
 * after the step.
 */
#include "rules/year_turn.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"

namespace kh {

namespace {
// _find_person tells a death by this text alone, so it must equal the kind that YearEnd::die
// stores.
constexpr std::string_view kDeathKind = save_record::ACTION_DIED;
constexpr int64_t kYearLimit = 1'000'000'000;

Json hydrate_list(const Json& events, const Json& members, std::string_view surname, int64_t settled_year) {
  Json out = Json::array();
  if (!events.is_array()) return out;
  for (const Json& event : events)
    if (event.is_object()) out.push_back(YearTurn::_hydrate_event(event, members, surname, settled_year));
  return out;
}
}  // namespace

YearTurn::Events YearTurn::hydrated_log(const Json& save, std::string_view clan_surname) {
  const Json& log = read_object(read_object(save, "world"), "year_log");
  const Json& members = read_array(save, "members");
  const int64_t settled = save_record::settled_year(save);
  return {hydrate_list(value_at(log, "person_events"), members, clan_surname, settled),
          hydrate_list(value_at(log, "death_events"), members, clan_surname, settled)};
}

Json YearTurn::_hydrate_event(const Json& event, const Json& members, std::string_view clan_surname,
                              int64_t settled_year) {
  Json out = event;
  const Json* person = _find_person(members, event, settled_year);
  out["person"] = person != nullptr ? *person : Json::object();
  const std::string skill_id = read_text(event, "skill_id");
  out["skill"] = skill_id.empty() ? Json::object() : SkillCatalog::resolve(Json{{"id", skill_id}});
  // The person is stored first because the name is built from it; an event without a match builds
  // it from an empty record.
  if (read_text(event, "headline").empty()) out["headline"] = ClanPeople::full_name(out["person"], clan_surname);
  return out;
}

const Json* YearTurn::_find_person(const Json& members, const Json& event, int64_t settled_year) {
  if (!members.is_array()) return nullptr;
  const int64_t id = save_record::person_id(event);
  const std::string gender = save_record::gender(event);
  const bool death = read_text(event, "kind") == kDeathKind;
  const Json* first = nullptr;
  for (const Json& member : members) {
    if (!member.is_object() || save_record::person_id(member) != id || save_record::gender(member) != gender)
      continue;
    // If a member dead in year 3 and a living one share id and gender, a year 3 death picks the
    // first and an insight the second.
    const bool preferred =
        death ? save_record::is_deceased(member) &&
                    read_int(member, "death_year", -kYearLimit, -kYearLimit, kYearLimit) == settled_year
              : ClanPeople::is_living(member);
    if (preferred) return &member;
    if (first == nullptr) first = &member;
  }
  return first;
}

bool YearTurn::enter_next_year(Json& save, int64_t year) {
  if (!save.is_object() || save.empty()) return false;
  // Clamping first keeps year + 1 from overflowing on an absurd year.
  year = std::clamp(year, -kYearLimit, kYearLimit);
  const int64_t next = year + 1;
  const std::string spring(save_record::FIRST_SEASON);
  const int64_t points = save_record::action_points_max(save);
  Json& world = ensure_object(save, "world");
  world["year"] = next;
  world["season"] = spring;
  world["action_points"] = points;
  Json& meta = ensure_object(save, "meta");
  meta["year"] = next;
  meta["season"] = spring;
  // Leaving year 4 stores 5 in world and meta but 4 here.
  save["recruitment"] = {{"year", year}, {"selected", 0}, {"candidates", Json::array()}};
  return true;
}

}  // namespace kh
