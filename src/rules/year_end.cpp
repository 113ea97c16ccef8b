#include "rules/year_end.hpp"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/rounding.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

namespace {
constexpr std::string_view kCultivation = "修炼";
constexpr std::string_view kStudy = "学艺";
constexpr std::string_view kExpedition = "历练";
constexpr std::string_view kInsight = "领悟";
constexpr std::string_view kDeath = "寿终";
constexpr int kDefaultCultivationStat = 1;  // 技
// Ages from an edited save may be absurd; an age this high only stops growing.
constexpr int64_t kAgeLimit = 1'000'000'000;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Adds amount to one stat, to the nearest 0.1 and never below 0. The value is read and written
// under the key the map holds it by: the glyph, else the older English key, else a new glyph.
double add_to_stat(Json& stats, int index, double amount) {
  auto it = stats.find(StatFourRow::NAMES[index]);
  if (it == stats.end()) it = stats.find(StatFourRow::EN[index]);
  const double current = it == stats.end() ? 0.0 : to_real(*it, 0.0);
  // A sum past the largest double saturates there: stored numbers stay finite, since the
  // file would hold an infinity as null and read it back as 0.
  const double value =
      std::clamp(round_to_step(current + amount, 0.1), 0.0, std::numeric_limits<double>::max());
  if (it == stats.end()) stats[std::string(StatFourRow::NAMES[index])] = value;
  else *it = value;
  return value;
}

// The key a team slot or a living member is matched by: the portrait key when the gender is
// known, the id alone when it is not.
std::string slot_key(const Json& slot) {
  return save_record::gender(slot).empty() ? std::to_string(save_record::person_id(slot))
                                           : ClanPeople::portrait_key(slot);
}

Json log_event(const Json& person, std::string_view kind, const std::string& headline,
               const std::string& detail, const std::string& skill_id) {
  Json event = Json::object();
  event["kind"] = kind;
  event["person_id"] = save_record::person_id(person);
  event["gender"] = save_record::gender(person);
  event["headline"] = headline;
  event["detail"] = detail;
  event["skill_id"] = skill_id;
  return event;
}

void keep_living_slots(Json& holder, const std::unordered_set<std::string>& living) {
  Json kept = Json::array();
  for (const Json& slot : read_array(holder, "slots"))
    if (slot.is_object() && living.count(slot_key(slot))) kept.push_back(slot);
  holder["slots"] = std::move(kept);
}

// The library: the stored ids (texts, once each, in order), then every id a member knows, in
// member order.
void rebuild_library(Json& data, const std::vector<const std::vector<std::string>*>& known) {
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;  // a save may hold a library of 100,000 ids
  auto add = [&](const std::string& id) {
    if (!id.empty() && seen.insert(id).second) ids.push_back(id);
  };
  for (const Json& entry : read_array(data, "skill_library")) add(to_text(entry));
  for (const auto* member_ids : known)
    for (const std::string& id : *member_ids) add(id);
  data["skill_library"] = ids;
}
}  // namespace

struct YearEnd::Log {
  Json person_events = Json::array();
  Json death_events = Json::array();
};

bool YearEnd::Member::living() const {
  return !deceased && age < ClanPeople::DEATH_AGE_MAX && !record->empty();
}

YearEnd::YearEnd(Rng* rng)
    : own_rng_(rng ? std::nullopt : std::optional<SeededRng>(SeededRng::from_clock())),
      rng_(rng ? *rng : *own_rng_) {}

YearEnd::~YearEnd() = default;

Json& YearEnd::ensure_settled(Json& data, Rng* rng) {
  if (!data.is_object() || data.empty()) return data;
  if (save_record::settled_year(data) == year_of(data)) return data;
  YearEnd settlement(rng);
  return settlement.settle(data);
}

int64_t YearEnd::year_of(const Json& data) { return save_record::progress_year(data); }

Json& YearEnd::settle(Json& data) {
  if (!data.is_object()) return data;
  data_ = &data;
  clan_surname_ = save_record::clan_surname(data);
  year_ = year_of(data);
  log_ = std::make_unique<Log>();

  // A `members` that is not a list is left as it is: nobody to settle, no team to prune by it.
  const bool readable = !has_key(data, "members") || data["members"].is_array();
  roster_.clear();
  if (readable) {
    for (Json& record : ensure_array(data, "members"))
      if (record.is_object())
        roster_.push_back({&record, save_record::age(record), save_record::is_deceased(record),
                           known_skill_ids(record)});
  }
  std::vector<const std::vector<std::string>*> known;
  for (const Member& member : roster_) known.push_back(&member.known);
  rebuild_library(data, known);
  library_.clear();
  for (const Json& id : data["skill_library"]) library_.insert(id.get<std::string>());

  if (readable) {
    for (Member& member : roster_)
      if (!member.deceased) grow_and_act(member);
    for (Member& member : roster_)
      if (member.living()) try_insight(member);
    for (Member& member : roster_)
      if (!member.deceased) age_and_roll_death(member);
    drop_dead_from_teams();
  }

  Json& world = ensure_object(data, "world");
  world["settled_year"] = year_of(data);
  world["year_log"] = Json{{"person_events", std::move(log_->person_events)},
                           {"death_events", std::move(log_->death_events)}};
  log_.reset();
  roster_.clear();
  data_ = nullptr;
  return data;
}

// Pass 1: the old die before anything else happens to them; the others grow and act.
void YearEnd::grow_and_act(Member& member) {
  if (member.age >= ClanPeople::DEATH_AGE_MAX) {
    die(member, member.age);
    return;
  }
  if (int factor = ClanPeople::growth_factor(member.age); factor != 0) {
    const Json& growth = read_object(*member.record, "growth");
    Json* stats = nullptr;  // made only when something grows
    for (int i = 0; i < 4; ++i) {
      double amount = StatFourRow::read_num(growth, i) * factor;
      if (amount == 0.0) continue;
      if (!stats) stats = &ensure_object(*member.record, "stats");
      add_to_stat(*stats, i, amount);
    }
  }
  count_action_down(member);
}

void YearEnd::count_action_down(Member& member) {
  auto it = member.record->find("action");
  if (it == member.record->end() || !it->is_object()) return;
  int64_t years_left = read_int(*it, "years_left", 0);
  if (years_left > 1) {
    (*it)["years_left"] = years_left - 1;
    return;
  }
  const Json done = std::move(*it);
  *it = save_record::ACTION_FREE;
  if (years_left <= 0) return;  // a record with no years left simply ends
  std::string type = read_text(done, "type");
  if (type == kCultivation) cultivate(member, done);
  else if (type == kStudy) study(member, done);
  else if (type == kExpedition) expedition(member);
}

void YearEnd::cultivate(Member& member, const Json& action) {
  // Only a glyph names the stat; anything else, an older English key included, trains 技.
  std::string stat = read_text(action, "stat");
  int index = StatFourRow::named_index(stat);
  if (index < 0 || StatFourRow::NAMES[index] != stat) index = kDefaultCultivationStat;
  double value = add_to_stat(ensure_object(*member.record, "stats"), index, 1.0);
  std::string detail = std::string(STAT_ZH[index]) + " +1，现为 " +
                       std::to_string(int_part_tolerant(value)) + "。";
  add_person_event(member, kCultivation, "完成修炼", detail, "");
}

void YearEnd::study(Member& member, const Json& action) {
  std::string skill_id = read_text(action, "skill_id");
  if (!skill_id.empty()) grant(member, skill_id);
  std::string name = skill_id.empty() ? "未知招式" : skill_name(skill_id);
  add_person_event(member, kStudy, "学艺有成", "习得「" + name + "」", skill_id);
}

void YearEnd::expedition(Member& member) {
  int gains[4] = {0, 0, 0, 0};
  std::string new_skill;
  for (int roll = 0; roll < EXPEDITION_ROLLS; ++roll) {
    if (new_skill.empty() && std::ssize(member.known) < SKILL_CAP &&
        rng_.randf() < EXPEDITION_SKILL_CHANCE) {
      std::vector<std::string> pool = expedition_pool(member);
      if (!pool.empty()) {
        new_skill = pool[static_cast<size_t>(draw_index(std::ssize(pool)))];
        grant(member, new_skill);
        continue;
      }
    }
    int stat = static_cast<int>(draw_index(4));
    add_to_stat(ensure_object(*member.record, "stats"), stat, 1.0);
    ++gains[stat];
  }

  std::vector<std::string> parts;
  for (int i = 0; i < 4; ++i)
    if (gains[i] > 0) parts.push_back(std::string(STAT_ZH[i]) + " +" + std::to_string(gains[i]));
  if (!new_skill.empty()) parts.push_back("新技「" + skill_name(new_skill) + "」");
  std::string detail = "获得：";
  for (size_t i = 0; i < parts.size(); ++i) detail += (i ? "、" : "") + parts[i];
  add_person_event(member, kExpedition, "历练归来", detail, new_skill);
}

// Pass 2: members who know fewer than three skills may see one that their stats allow.
void YearEnd::try_insight(Member& member) {
  const size_t count = member.known.size();
  if (count >= INSIGHT_RATES.size()) return;
  std::vector<std::string> pool = insight_pool(member);
  if (pool.empty() || rng_.randf() >= INSIGHT_RATES[count]) return;
  std::string skill_id = pool[static_cast<size_t>(draw_index(std::ssize(pool)))];
  grant(member, skill_id);
  add_person_event(member, kInsight, "领悟新技", "领悟「" + skill_name(skill_id) + "」，技能已收录",
                   skill_id);
}

// Pass 3: a year older, then the death roll at the new age (no draw when it is certain).
void YearEnd::age_and_roll_death(Member& member) {
  member.age = std::min(member.age, kAgeLimit) + 1;
  (*member.record)["age"] = member.age;
  double chance = ClanPeople::death_chance_at(member.age);
  if (chance >= 1.0 || (chance > 0.0 && rng_.randf() < chance)) die(member, member.age);
}

void YearEnd::die(Member& member, int64_t age) {
  Json& record = *member.record;
  member.deceased = true;
  record["deceased"] = true;
  record["death_year"] = year_;
  record["death_age"] = age;
  record["action"] = kDeath;
  Json event = log_event(record, kDeath, ClanPeople::full_name(record, clan_surname_),
                         "参战 " + std::to_string(save_record::battles(record)) + " 次", "");
  event["age"] = age;
  log_->death_events.push_back(std::move(event));
}

void YearEnd::add_person_event(const Member& member, std::string_view kind,
                               std::string_view action_text, const std::string& detail,
                               const std::string& skill_id) {
  const Json& record = *member.record;
  std::string headline = ClanPeople::full_name(record, clan_surname_) + "·" + std::string(action_text);
  log_->person_events.push_back(log_event(record, kind, headline, detail, skill_id));
}

void YearEnd::grant(Member& member, const std::string& skill_id) {
  if (skill_id.empty()) return;
  if (!contains(member.known, skill_id) && std::ssize(member.known) < SKILL_CAP) {
    ensure_array(*member.record, "skills").push_back(Json{{"id", skill_id}});
    member.known.push_back(skill_id);
  }
  add_to_library(skill_id);
}

// The library was rebuilt when the settlement began, so adding one id is the same as
// rebuilding it again: nothing else in it changes during a settlement.
void YearEnd::add_to_library(const std::string& skill_id) {
  if (library_.insert(skill_id).second) (*data_)["skill_library"].push_back(skill_id);
}

std::vector<std::string> YearEnd::expedition_pool(const Member& member) {
  std::vector<std::string> pool;
  for (const CatalogueSkill& skill : catalogue())
    if (!contains(member.known, skill.id) && !library_.count(skill.id)) pool.push_back(skill.id);
  return pool;
}

std::vector<std::string> YearEnd::insight_pool(const Member& member) {
  const Json& stats = read_object(*member.record, "stats");
  std::vector<std::string> pool;
  for (const CatalogueSkill& skill : catalogue()) {
    if (contains(member.known, skill.id)) continue;
    if (SkillCatalog::threshold_met(skill.threshold, StatFourRow::read_named(stats, skill.stat)))
      pool.push_back(skill.id);
  }
  return pool;
}

const std::string& YearEnd::skill_name(const std::string& skill_id) {
  auto [it, fresh] = skill_names_.try_emplace(skill_id);
  if (fresh) it->second = SkillCatalog::display_name(SkillCatalog::resolve(Json{{"id", skill_id}}));
  return it->second;
}

const std::vector<YearEnd::CatalogueSkill>& YearEnd::catalogue() {
  if (!catalogue_) {
    catalogue_.emplace();
    for (const Json& entry : SkillCatalog::all_skills()) {
      std::string id = read_text(entry, "id");
      if (id.empty()) continue;
      catalogue_->push_back({id, SkillCatalog::threshold_stat(entry),
                             SkillCatalog::threshold_value(entry)});
    }
  }
  return *catalogue_;
}

// An index draw is made only when there is a choice.
int64_t YearEnd::draw_index(int64_t n) { return n >= 2 ? rng_.index(n) : 0; }

void YearEnd::drop_dead_from_teams() {
  std::unordered_set<std::string> living;
  for (const Member& member : roster_) {
    if (!member.living()) continue;
    living.insert(ClanPeople::portrait_key(*member.record));
    living.insert(std::to_string(save_record::person_id(*member.record)));
  }
  Json& data = *data_;
  keep_living_slots(ensure_object(data, "battle_team"), living);
  Json presets = Json::array();
  for (Json& preset : ensure_array(data, "battle_presets")) {
    if (!preset.is_object()) continue;
    keep_living_slots(preset, living);
    presets.push_back(std::move(preset));
  }
  data["battle_presets"] = std::move(presets);
}

std::vector<std::string> YearEnd::known_skill_ids(const Json& person) {
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;
  for (const Json& skill : read_array(person, "skills")) {
    // The stored form, a record holding only the id, names its skill without a lookup.
    const Json& stored = value_at(skill, "id");
    std::string id = skill.size() == 1 && stored.is_string() ? stored.get<std::string>()
                                                            : SkillCatalog::skill_id(skill);
    if (!id.empty() && seen.insert(id).second) ids.push_back(std::move(id));
  }
  return ids;
}

void YearEnd::ensure_library(Json& data) {
  if (!data.is_object()) return;
  std::vector<std::vector<std::string>> ids;
  for (const Json& member : read_array(data, "members"))
    if (member.is_object()) ids.push_back(known_skill_ids(member));
  std::vector<const std::vector<std::string>*> known;
  for (const auto& member_ids : ids) known.push_back(&member_ids);
  rebuild_library(data, known);
}

Json YearEnd::library_ids(Json& data) {
  ensure_library(data);
  Json set = Json::object();
  for (const Json& id : read_array(data, "skill_library")) set[id.get<std::string>()] = true;
  return set;
}

void YearEnd::record_library(Json& data, std::string_view skill_id) {
  if (skill_id.empty() || !data.is_object()) return;
  ensure_library(data);
  Json& library = data["skill_library"];
  if (std::find(library.begin(), library.end(), Json(skill_id)) == library.end())
    library.push_back(skill_id);
}

}  // namespace kh
