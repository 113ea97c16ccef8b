/*
 * Rolls, restores and stores the candidates a clan can recruit in one year. A pool keeps two
 * lists: `slots` fixes the rows, while `candidates` shrinks as people are taken, and a row finds
 * its candidate by portrait key, not by position. holds_year tells whether the stored pool fits a
 * year, which decides between read_back and roll. take_selected changes just the pool in memory;
 * _persist_pool is the step that writes it into the save record.
 */
#include "rules/recruitment_pool.hpp"

#include <algorithm>

#include "core/json_read.hpp"
#include "core/rng.hpp"
#include "core/rounding.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

namespace {
constexpr std::string_view kRecord = "recruitment";
constexpr std::string_view kDefaultGivenName = "怀安";
constexpr int64_t kYearLimit = 1'000'000'000;
constexpr int kIndexLimit = 1'000'000;

bool is_filled_record(const Json& value) { return value.is_object() && !value.empty(); }

// A four-stat map with every stat at `value`.
Json even_stats(double value) {
  Json out = Json::object();
  for (std::string_view glyph : StatFourRow::NAMES) out[std::string(glyph)] = value;
  return out;
}

// With one candidate a wanted 1 becomes 0, and a negative wish becomes 0 too. An empty list also
// gives 0, which then names no candidate.
int clamp_selection(int64_t wanted, const Json& candidates) {
  if (candidates.empty()) return 0;
  return static_cast<int>(std::clamp<int64_t>(wanted, 0, static_cast<int64_t>(candidates.size()) - 1));
}
}  // namespace

int64_t RecruitmentPool::stored_year(const Json& save) {
  return read_int(read_object(save, kRecord), "year", -1, -kYearLimit, kYearLimit);
}

bool RecruitmentPool::holds_year(const Json& save, int64_t year) { return stored_year(save) == year; }

const Json& RecruitmentPool::stored_candidates(const Json& save) {
  return read_array(read_object(save, kRecord), "candidates");
}

RecruitmentPool::Pool RecruitmentPool::read_back(const Json& save, std::string_view surname) {
  const Json& stored = read_object(save, kRecord);
  const Json& members = read_array(save, "members");
  Pool pool;
  // A record without `slots` gets its rows from `candidates`, so people recruited before have no
  // row in it.
  pool.slots = _normalize_slots(has_key(stored, "slots") ? value_at(stored, "slots") : value_at(stored, "candidates"),
                                surname);
  // A candidate who has joined stays in `slots` but not in `candidates`; that difference is what
  // makes the row read as empty.
  for (const Json& slot : pool.slots)
    if (!slot.empty() && !_candidate_is_already_member(members, slot)) pool.candidates.push_back(slot);
  pool.selected = clamp_selection(read_int(stored, "selected", 1, -kIndexLimit, kIndexLimit), pool.candidates);
  return pool;
}

RecruitmentPool::Pool RecruitmentPool::roll(Rng& rng, const Json& save, std::string_view surname, int count) {
  Pool pool;
  pool.candidates = _roll_candidates(rng, read_array(save, "members"), surname, count);
  // Not padded here: a short roll leaves fewer than three rows until read_back fills them up.
  pool.slots = pool.candidates;
  pool.selected = clamp_selection(1, pool.candidates);
  return pool;
}

Json RecruitmentPool::_roll_candidates(Rng& rng, const Json& members, std::string_view surname, int count) {
  Json names = ClanPeople::used_names(members, surname);
  Json portraits = ClanPeople::used_living_portraits(members);
  const std::string sur(surname);
  Json out = Json::array();
  // Failed attempts count as well, so the loop ends even when no unused portrait or name is left.
  for (int attempt = 0; static_cast<int>(out.size()) < count && attempt < ROLL_ATTEMPTS; ++attempt) {
    const ClanPeople::PortraitPick face = ClanPeople::pick_portrait(rng, portraits);
    const std::string key = std::to_string(face.id) + "-" + face.gender;
    if (portraits.contains(key)) continue;  // all hundred portraits are worn
    const std::string given = ClanPeople::pick_given_name(rng, surname, names);
    if (names.contains(sur + given)) continue;  // only the last fallback name repeats
    // Entered at once, so the next attempt of this roll sees the face and name as taken.
    portraits[key] = true;
    names[sur + given] = true;

    // Portrait, name, stats and growth draw from one generator in this order; moving a draw
    // changes what a given seed yields.
    Json stats = Json::object();
    for (std::string_view glyph : StatFourRow::NAMES) stats[std::string(glyph)] = rng.range(STAT_MIN, STAT_MAX);
    Json growth = Json::object();
    for (std::string_view glyph : StatFourRow::NAMES)
      growth[std::string(glyph)] = round_to_step(rng.real_range(GROWTH_MIN, GROWTH_MAX), 0.1);
    out.push_back({{"person_id", face.id},
                   {"gender", face.gender},
                   {"surname", sur},
                   {"given_name", given},
                   {"age", save_record::DEFAULT_AGE},
                   {"skills", Json::array()},
                   {"action", std::string(save_record::ACTION_FREE)},
                   {"stats", std::move(stats)},
                   {"growth", std::move(growth)}});
  }
  return out;
}

Json RecruitmentPool::_normalize_slots(const Json& stored, std::string_view surname) {
  Json out = Json::array();
  if (stored.is_array())
    for (const Json& entry : stored) {
      // Counts accepted entries, so empty ones are skipped and the rows close up: empty, A, B
      // becomes A, B, empty.
      if (static_cast<int>(out.size()) == CANDIDATE_COUNT) break;
      if (is_filled_record(entry)) out.push_back(_normalize_candidate(entry, surname));
    }
  while (static_cast<int>(out.size()) < CANDIDATE_COUNT) out.push_back(Json::object());
  return out;
}

Json RecruitmentPool::_normalize_candidate(const Json& stored, std::string_view surname) {
  // Works on a copy, so keys not named below are carried along.
  Json out = stored.is_object() ? stored : Json::object();
  const auto fill = [&out](std::string_view key, Json value) {
    if (!out.contains(key)) out[std::string(key)] = std::move(value);
  };
  fill("person_id", 1);
  fill("gender", "male");
  fill("surname", std::string(surname));
  fill("given_name", std::string(kDefaultGivenName));
  fill("age", save_record::DEFAULT_AGE);
  fill("skills", Json::array());
  fill("action", std::string(save_record::ACTION_FREE));
  // Unlike the keys above, these are replaced also when present but not a map: each stat gets 5,
  // each growth 1.0.
  if (!value_at(out, "stats").is_object()) out["stats"] = even_stats(5);
  if (!value_at(out, "growth").is_object()) out["growth"] = even_stats(1.0);
  return ClanPeople::normalize_person(out);
}

bool RecruitmentPool::_candidate_is_already_member(const Json& members, const Json& candidate) {
  // Portrait number and gender together identify the person; the name plays no part.
  const int64_t id = save_record::person_id(candidate);
  const std::string gender = save_record::gender(candidate);
  for (const Json* member : ClanPeople::living_members(members))
    if (save_record::person_id(*member) == id && save_record::gender(*member) == gender) return true;
  return false;
}

std::string RecruitmentPool::_candidate_key(const Json& candidate) { return ClanPeople::portrait_key(candidate); }

std::optional<int> RecruitmentPool::_candidate_index_for_slot(const Pool& pool, int slot) {
  if (slot < 0 || slot >= static_cast<int>(pool.slots.size())) return std::nullopt;
  const Json& entry = pool.slots[static_cast<size_t>(slot)];
  if (!is_filled_record(entry)) return std::nullopt;
  // Positions drift apart once someone is taken: with slots A, B, C and candidates A, C, row 2
  // leads to index 1 and row 1 to none.
  const std::string key = _candidate_key(entry);
  for (size_t i = 0; i < pool.candidates.size(); ++i)
    if (_candidate_key(pool.candidates[i]) == key) return static_cast<int>(i);
  return std::nullopt;
}

int RecruitmentPool::_selected_slot_index(const Pool& pool) {
  // A row without a candidate gives an empty optional, which equals no number, so it cannot match
  // the selection.
  for (int slot = 0; slot < static_cast<int>(pool.slots.size()); ++slot)
    if (_candidate_index_for_slot(pool, slot) == pool.selected) return slot;
  return -1;
}

Json RecruitmentPool::record_of(const Pool& pool, int64_t year) {
  return {{"year", year}, {"candidates", pool.candidates}, {"slots", pool.slots}, {"selected", pool.selected}};
}

void RecruitmentPool::_persist_pool(Json& save, const Pool& pool, int64_t year) {
  if (!save.is_object() || save.empty()) return;
  save[std::string(kRecord)] = record_of(pool, year);
}

std::optional<Json> RecruitmentPool::take_selected(Pool& pool) {
  if (pool.selected < 0 || pool.selected >= static_cast<int>(pool.candidates.size())) return std::nullopt;
  Json taken = std::move(pool.candidates[static_cast<size_t>(pool.selected)]);
  // The move left a hollow entry behind, which is erased here. `slots` stays as it was, so the row
  // remains and turns empty.
  pool.candidates.erase(pool.candidates.begin() + pool.selected);
  // Taking index 1 of three leaves 1, now the former third; taking index 2 leaves two candidates
  // and moves the selection to 1.
  pool.selected = pool.candidates.empty() ? 0 : std::min(pool.selected, static_cast<int>(pool.candidates.size()) - 1);
  return taken;
}

}  // namespace kh
