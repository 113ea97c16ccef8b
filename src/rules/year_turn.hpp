#pragma once
// The turn of the year as the year-end events screen makes it: the settled year's log read
// back as events that carry their person and skill, and the step into the next year. Plain
// functions over the save record; the caller saves.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kh {

using Json = nlohmann::json;

struct YearTurn {
  // The events of the year log, each a copy of the stored event with `person` (its member, or
  // an empty record), `skill` (the resolved skill, or an empty record) and `headline` (the
  // person's name when the log's is empty). The log itself is never changed.
  struct Events {
    Json person_events;
    Json death_events;
  };
  static Events hydrated_log(const Json& save, std::string_view clan_surname);

  // One event made ready to show. `settled_year` is the year whose log holds the event.
  static Json _hydrate_event(const Json& event, const Json& members, std::string_view clan_surname,
                             int64_t settled_year);
  // The member an event speaks of, by person_id and gender (both must match). A portrait and
  // name may come back with a later recruit once their bearer has died, so a death prefers
  // the member who died in the settled year and any other event prefers the living member;
  // failing that, the first match in save order. Null when none matches.
  static const Json* _find_person(const Json& members, const Json& event, int64_t settled_year);

  // Enters the year after `year`: world's year, season and refilled points, meta's copies, and
  // a recruitment record of the year just ended, so the next visit rolls a fresh pool. Nothing
  // else changes. An empty record is left empty (false): stepping a year on nothing would make
  // a record that replaces a save which exists but could not be read.
  static bool enter_next_year(Json& save, int64_t year);
};

}  // namespace kh
