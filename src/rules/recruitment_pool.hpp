#pragma once
// The year's recruitment pool: three candidates rolled on the first visit of the gatehouse in
// a year and kept in the save record's `recruitment`, so every later visit that year shows the
// same faces in the same rows. A row whose candidate has joined the clan stays empty for the
// rest of the year. Plain functions over records: nothing is drawn and nothing is saved here.
//
// The stored record is {year, candidates, slots, selected}: `slots` are the candidates as
// first rolled, by row (an empty record for a row without one), `candidates` those still to
// be recruited, in row order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kh {

class Rng;
using Json = nlohmann::json;

class RecruitmentPool {
 public:
  static constexpr int CANDIDATE_COUNT = 3;
  // For the whole roll, not per candidate.
  static constexpr int ROLL_ATTEMPTS = 400;
  static constexpr int STAT_MIN = 3, STAT_MAX = 8;
  static constexpr double GROWTH_MIN = 0.5, GROWTH_MAX = 1.8;

  // The pool as the recruitment screen holds it.
  struct Pool {
    Json candidates = Json::array();  // still recruitable, in row order
    Json slots = Json::array();       // by row; an empty record for a row without a candidate
    int selected = 0;                 // index into candidates
  };

  // The year the stored record was rolled in; -1 without one.
  static int64_t stored_year(const Json& save);
  // Whether the stored pool belongs to `year`, so that it is read back rather than rolled.
  static bool holds_year(const Json& save, int64_t year);
  // The stored candidates still to be recruited, as stored (an empty list without any).
  static const Json& stored_candidates(const Json& save);

  // Reads this year's stored pool back: its slots (its candidates when it has none), each
  // completed, padded to three rows; the candidates of those rows that no living member has
  // become; the stored selection clamped into range.
  static Pool read_back(const Json& save, std::string_view surname);
  // A fresh pool of up to `count` candidates against the record's members, the middle row
  // selected (clamped, so a pool of one selects its only candidate).
  static Pool roll(Rng& rng, const Json& save, std::string_view surname, int count = CANDIDATE_COUNT);

  // Up to `count` new candidates within ROLL_ATTEMPTS attempts: no portrait a living member
  // wears, no full name any member ever bore, none shared within the pool; fewer (or none)
  // when the portraits run out.
  static Json _roll_candidates(Rng& rng, const Json& members, std::string_view surname, int count);
  // The first three slot entries that are non-empty records, completed, padded with empty
  // records to three.
  static Json _normalize_slots(const Json& stored, std::string_view surname);
  // A copy with every missing key given its default and the four stats in glyph keys.
  static Json _normalize_candidate(const Json& stored, std::string_view surname);
  static bool _candidate_is_already_member(const Json& members, const Json& candidate);
  // "%d-%s" of person_id and gender.
  static std::string _candidate_key(const Json& candidate);
  // The index in candidates of the row's candidate; none for an empty or vanished row.
  static std::optional<int> _candidate_index_for_slot(const Pool& pool, int slot);
  // The row that shows the selected candidate; -1 when none does.
  static int _selected_slot_index(const Pool& pool);

  // The record written into the save: {year, candidates, slots, selected}.
  static Json record_of(const Pool& pool, int64_t year);
  // Puts the pool into the save record, replacing what was there. An empty save stays empty:
  // a pool alone must never become a record that a later save would write over the file.
  static void _persist_pool(Json& save, const Pool& pool, int64_t year);

  // Takes the selected candidate out of the pool and returns it; the selection moves to the
  // next candidate below, or to the one above when the last was taken. None when the
  // selection names no candidate.
  static std::optional<Json> take_selected(Pool& pool);
};

}  // namespace kh
