/*
 * Answers questions about person records and picks names and portraits for recruits. A person is
 * identified by id and gender together, and key_of joins the two into the text used for portraits
 * and for counting victories. The set builders feed the pickers: used_names lists the full names
 * that pick_given_name avoids, and used_living_portraits the keys that pick_portrait avoids. Only
 * normalize_person and record_victory_battles write to the records they are given.
 */
#include "rules/clan_people.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/rng.hpp"
#include "core/utf8.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

namespace {
// Counts from an edited save may be absurd; a count this high only stops growing.
constexpr int64_t kCountLimit = 1'000'000'000;

// Id 7 and "female" give "7-female".
std::string key_of(int64_t person_id, std::string_view gender) {
  return std::to_string(person_id) + "-" + std::string(gender);
}

// Matches id 0 only: id 10 gives "10-male", which starts with "10" and not "0-".
bool is_unset_key(std::string_view key) { return key.substr(0, 2) == "0-"; }

// One body serves both overloads: a const list yields const pointers and a mutable one yields
// pointers the caller may write through.
template <class MembersJson, class Out>
void collect_living(MembersJson& members, Out& out) {
  if (!members.is_array()) return;
  for (auto& person : members)
    if (person.is_object() && ClanPeople::is_living(person)) out.push_back(&person);
}
}  // namespace

const std::array<std::string_view, 27> ClanPeople::GIVEN_1 = {
    "云", "远", "清", "安", "行", "舟", "衡", "川", "白", "言", "疏", "晚", "知", "宁",
    "望", "澈", "临", "朔", "砚", "青", "禾", "柏", "节", "风", "松", "微", "平"};
const std::array<std::string_view, 22> ClanPeople::GIVEN_2 = {
    "怀安", "青禾", "承明", "文柏", "清越", "若云", "知节", "语风", "松年", "幼微", "云舟",
    "清远", "安行", "晚知", "望川", "疏白", "临砚", "朔青", "知远", "行舟", "白言", "澈宁"};

bool ClanPeople::is_living(const Json& person) {
  if (!person.is_object() || person.empty()) return false;
  // Age decides even without a deceased mark: 79 is living, 80 is not. This agrees with
  // death_chance_at, which reaches 1 at 80.
  return !save_record::is_deceased(person) && save_record::age(person) < DEATH_AGE_MAX;
}

std::vector<Json*> ClanPeople::living_members(Json& members) {
  std::vector<Json*> out;
  collect_living(members, out);
  return out;
}

std::vector<const Json*> ClanPeople::living_members(const Json& members) {
  std::vector<const Json*> out;
  collect_living(members, out);
  return out;
}

Json& ClanPeople::normalize_person(Json& person) {
  if (!person.is_object() || person.empty()) return person;
  for (const char* key : {"stats", "growth"}) {
    // Uses find because operator[] would insert a null under an absent key; a person without stats
    // or growth stays without them.
    auto it = person.find(key);
    if (it != person.end() && it->is_object()) *it = StatFourRow::normalize(*it);
  }
  return person;
}

std::string ClanPeople::full_name(const Json& person, std::string_view clan_surname) {
  std::string surname = read_text(person, "surname");
  if (surname.empty()) surname = clan_surname;
  return surname + read_text(person, "given_name");
}

std::string ClanPeople::portrait_key(const Json& person) {
  return key_of(save_record::person_id(person), save_record::gender(person));
}

const Json* ClanPeople::find_living(const Json& members, int64_t person_id,
                                    std::string_view gender) {
  // Deceased records are passed over, so a living member further down the list can still match.
  // With an empty gender the first living member with the id wins.
  for (const Json* member : living_members(members)) {
    if (save_record::person_id(*member) != person_id) continue;
    if (gender.empty() || save_record::gender(*member) == gender) return member;
  }
  return nullptr;
}

Json* ClanPeople::find_living(Json& members, int64_t person_id, std::string_view gender) {
  // The cast to const selects the other overload; without it this function would call itself
  // forever. Casting the constness away again is valid because the caller's list is mutable.
  return const_cast<Json*>(find_living(static_cast<const Json&>(members), person_id, gender));
}

int ClanPeople::growth_factor(int64_t age) {
  if (age < 30) return 1;
  if (age < 50) return 0;
  return -1;
}

Json ClanPeople::effective_growth(const Json& person) {
  const Json& growth = read_object(person, "growth");
  // A growth of 3 counts as 3 at age 29, as 0 from 30 to 49 and as -3 from 50 on.
  int factor = growth_factor(save_record::age(person));
  Json out = Json::object();
  for (int i = 0; i < 4; ++i) {
    // Adding 0.0 keeps a zero factor from showing as -0.0.
    out[std::string(STAT_ZH[i])] = StatFourRow::read_num(growth, i) * factor + 0.0;
  }
  return out;
}

double ClanPeople::death_chance_at(int64_t age) {
  if (age < DEATH_AGE_MIN) return 0.0;
  if (age >= DEATH_AGE_MAX) return 1.0;
  // The chance rises each year: 1/11 at 70, 1/6 at 75 and 1/2 at 79.
  return 1.0 / static_cast<double>(DEATH_AGE_MAX + 1 - age);
}

void ClanPeople::record_victory_battles(Json& members, const Json& fighters) {
  if (!members.is_array() || !fighters.is_array()) return;
  std::vector<std::string> seen;
  for (const Json& fighter : fighters) {
    if (!fighter.is_object()) continue;
    int64_t id = save_record::person_id(fighter);
    std::string gender = save_record::gender(fighter);
    std::string key = key_of(id, gender);
    // A fighter listed twice counts once, and id 0 is left out because it names nobody.
    if (is_unset_key(key) || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    for (Json& member : members) {
      // The living check belongs to the search: a deceased record with the same id and gender is
      // skipped and the search goes on.
      if (!member.is_object() || save_record::person_id(member) != id ||
          save_record::gender(member) != gender || !is_living(member))
        continue;
      // The limit applies before the addition, so the sum cannot overflow; a count above it
      // settles at 1000000001.
      member["battles"] = std::min(save_record::battles(member), kCountLimit) + 1;
      break;
    }
  }
}

Json ClanPeople::used_names(const Json& members, std::string_view clan_surname) {
  Json out = Json::object();
  if (!members.is_array()) return out;
  // Deceased members are included, so their names stay taken. Portraits differ:
  // used_living_portraits frees them once their owner is no longer living.
  for (const Json& person : members) {
    if (!person.is_object()) continue;
    std::string name = full_name(person, clan_surname);
    if (!name.empty()) out[name] = true;
  }
  return out;
}

Json ClanPeople::used_living_portraits(const Json& members) {
  Json out = Json::object();
  for (const Json* person : living_members(members)) {
    std::string key = portrait_key(*person);
    if (!is_unset_key(key)) out[key] = true;
  }
  return out;
}

std::string ClanPeople::pick_given_name(Rng& rng, std::string_view surname,
                                        const Json& used_full) {
  const std::string sur(surname);
  auto is_free = [&](const std::string& given) {
    return !(used_full.is_object() && used_full.contains(sur + given));
  };
  // Aims at four characters for the whole name, with one or two for the given part: a surname of
  // one or two characters leaves 2, a longer one leaves 1. The length is made signed first, so a
  // surname of five gives -1 and is raised to 1 instead of wrapping round.
  const int64_t room = std::clamp<int64_t>(4 - static_cast<int64_t>(utf8::length(surname)), 1, 2);

  std::vector<std::string> choices;
  if (room == 2)
    for (std::string_view name : GIVEN_2)
      if (is_free(std::string(name))) choices.emplace_back(name);
  for (std::string_view name : GIVEN_1)
    if (is_free(std::string(name))) choices.emplace_back(name);
  // The draw is made among free names only, so a single one is enough and no retry is needed.
  if (!choices.empty()) return choices[static_cast<size_t>(rng.index(std::ssize(choices)))];

  if (room == 2) {
    // Reached only when every listed name is taken. The 27 by 27 pairs are tried in list order
    // without the generator, and the first free one is returned.
    for (std::string_view first : GIVEN_1)
      for (std::string_view second : GIVEN_1) {
        std::string pair = std::string(first) + std::string(second);
        if (is_free(pair)) return pair;
      }
  }
  // Every pair is taken (or there is room for one character only): a name with a number.
  for (int n = 2; n <= 99; ++n) {
    std::string name = std::string(GIVEN_1[static_cast<size_t>(rng.index(std::ssize(GIVEN_1)))]) +
                       std::to_string(n);
    if (static_cast<int64_t>(utf8::length(name)) <= room && is_free(name)) return name;
  }
  // The last resort is a fixed name that may already be in use, so the caller still gets a name.
  return std::string(GIVEN_1[0]);
}

ClanPeople::PortraitPick ClanPeople::pick_portrait(Rng& rng, const Json& used_keys) {
  std::vector<PortraitPick> pool;
  // With nothing used the pool holds 100 picks, 50 ids in two genders, each equally open to the
  // draw. A used_keys that is not an object counts as empty.
  for (int id = 1; id <= PORTRAIT_ID_MAX; ++id)
    for (const char* gender : {"male", "female"})
      if (!(used_keys.is_object() && used_keys.contains(key_of(id, gender))))
        pool.push_back({id, gender});
  if (pool.empty()) {
    // Every portrait is in use: repeat one rather than give none.
    int id = static_cast<int>(rng.range(1, PORTRAIT_ID_MAX));
    return {id, rng.randf() < 0.5 ? "female" : "male"};
  }
  return pool[static_cast<size_t>(rng.index(std::ssize(pool)))];
}

}  // namespace kh
