/*
 * Keeps one clan's save record and moves it on a year at a time: recruit, let the derived clan
 * spend what points remain, settle the year, then advance the date. All chance comes from the
 * clan's own seeded generator, so the order of the draws is part of what a seed produces, and
 * adding or moving a draw changes every later year. The battle team is built from the same record
 * on request.
 */
#include "balance_clan.hpp"

#include <algorithm>
#include <string>

#include "core/json_read.hpp"
#include "rules/battle_sides.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/year_end.hpp"

namespace kh::balance {

namespace {

constexpr int kActionPoints = 3;
constexpr int kCandidates = 3;
constexpr int kTeamSize = 5;
constexpr int kYoungAge = 40;
const char* const kSurname = "顾";

double growth_total(const Json& person) {
  double total = 0;
  for (int i = 0; i < 4; ++i) total += StatFourRow::read_num(read_object(person, "growth"), i);
  return total;
}

// An action that is not an object, or has an empty type, counts as no action.
bool is_free(const Json& person) {
  if (!ClanPeople::is_living(person)) return false;
  const Json& action = value_at(person, "action");
  return !action.is_object() || read_text(action, "type").empty();
}

}  // namespace

BalanceClan::BalanceClan(uint64_t seed) : rng_(seed) {
  // The founder is rolled while record_ is still empty, so no names or portraits are taken yet.
  Json founder = roll_person(3, 7, 5, 14);
  founder.erase("surname");
  record_ = save_record::make_new_save(kSurname, "plum", founder);
}

int64_t BalanceClan::year() const { return save_record::progress_year(record_); }

Json BalanceClan::roll_person(int stat_lo, int stat_hi, int growth_lo, int growth_hi) {
  const Json& members = read_array(record_, "members");
  const std::string name =
      ClanPeople::pick_given_name(rng_, kSurname, ClanPeople::used_names(members, kSurname));
  const ClanPeople::PortraitPick portrait =
      ClanPeople::pick_portrait(rng_, ClanPeople::used_living_portraits(members));
  Json stats = Json::object(), growth = Json::object();
  for (std::string_view stat : StatFourRow::NAMES)
    stats[std::string(stat)] = rng_.range(stat_lo, stat_hi);
  // The growth range is given in tenths: a draw of 14 is stored as 1.4.
  for (std::string_view stat : StatFourRow::NAMES)
    growth[std::string(stat)] = static_cast<double>(rng_.range(growth_lo, growth_hi)) / 10.0;
  return {{"person_id", portrait.id},
          {"gender", portrait.gender},
          {"surname", kSurname},
          {"given_name", name},
          {"age", 16},
          {"stats", stats},
          {"growth", growth},
          {"skills", Json::array()},
          {"action", save_record::ACTION_FREE}};
}

// Takes the candidates of the highest total growth first.
void BalanceClan::recruit(int& points) {
  std::vector<Json> candidates;
  for (int i = 0; i < kCandidates; ++i) candidates.push_back(roll_person(3, 8, 5, 18));
  std::sort(candidates.begin(), candidates.end(),
            [](const Json& a, const Json& b) { return growth_total(a) > growth_total(b); });
  for (Json& candidate : candidates) {
    // The members are read again for each candidate, so a recruit just added, aged 16, counts
    // towards the limit.
    if (!wants_recruit(read_array(record_, "members"), points)) break;
    record_["members"].push_back(std::move(candidate));
    --points;
  }
}

bool BalanceClan::wants_recruit(const Json& members, int64_t points) {
  int young = 0;
  for (const Json* member : ClanPeople::living_members(members))
    young += read_int(*member, "age", 16) < kYoungAge;
  // With four young members and 3 points, the first recruit makes five and leaves 2 points. The
  // sixth must wait for next year, because the second condition needs all three points unspent.
  return points > 0 && (young < kTeamSize || (young < YOUNG_MEMBERS && points == kActionPoints));
}

// The pointers lead into record_'s member array, so adding or removing a member makes them
// invalid. play_year finishes recruiting before spend_points runs.
std::vector<Json*> BalanceClan::free_members() {
  std::vector<Json*> free;
  for (Json* member : ClanPeople::living_members(record_["members"]))
    if (is_free(*member)) free.push_back(member);
  return free;
}

void BalanceClan::play_year() {
  int points = kActionPoints;
  recruit(points);
  spend_points(points);
  // Settlement must come before the date changes, since it works on the record of the year just
  // played.
  YearEnd::ensure_settled(record_, &rng_);
  const int64_t next = year() + 1;
  // The year is stored in two places, which are advanced together to keep them equal.
  record_["world"]["year"] = next;
  record_["meta"]["year"] = next;
}

Json BalanceClan::battle_team() const {
  return battle_sides::_player_fighters(chosen_slots(), save_record::members(record_),
                                        save_record::clan_surname(record_));
}

}  // namespace kh::balance
