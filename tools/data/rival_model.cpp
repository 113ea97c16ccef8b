/*
 * Expands the authored description into the enemy index and one JSON file per scheduled team. The
 * Generator constructor loads and checks roles, given names and clans in that order, because each
 * clan slot is checked against the roles and names already read. Its run then walks the schedule
 * decade by decade; each team looks up its tuning by id and builds five members from the strength
 * model. Nothing is random: ages, names and portraits vary only through running serial numbers, so
 * the same input gives the same files. Changing the schedule's order therefore changes the members
 * of later teams too.
 */
#include "rival_model.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"

namespace kh::rivals {
namespace {

// The position here is the stat's index everywhere: in Role's arrays, in member_stats' result and
// in CatalogSkill::stat.
constexpr std::array<const char*, 4> kStats{"力", "技", "体", "心"};
constexpr int kTeamSize = 5;
constexpr int kPortraits = 50;
constexpr int kBalanceRevision = 5;

// An array that does not hold exactly two entries yields the whole fallback; otherwise each half
// is converted with its own fallback.
std::array<double, 2> read_pair(const Json& object, const char* key,
                                std::array<double, 2> fallback) {
  const Json& pair = read_array(object, key);
  if (pair.size() != 2) return fallback;
  return {to_real(pair[0], fallback[0]), to_real(pair[1], fallback[1])};
}

// Unlike read_pair, a wrong length throws, because a role has no sensible default spread.
std::array<double, 4> read_four(const Json& object, const char* key, const std::string& role) {
  const Json& four = read_array(object, key);
  if (four.size() != 4) throw DescriptionError("role " + role + ": " + key + " needs four numbers");
  return {to_real(four[0], 0), to_real(four[1], 0), to_real(four[2], 0), to_real(four[3], 0)};
}

// t = 0 gives the first value, t = 1 the second. The callers pass Model::selection, so the result
// moves from the average recruit towards the selected one.
double lerp(const std::array<double, 2>& range, double t) {
  return range[0] + (range[1] - range[0]) * t;
}

struct CatalogSkill {
  int stat = -1;  // index into kStats, -1 for none
  int threshold = 0;
};

// Keeps only what make_member needs to judge whether a skill can be learnt. Entries without an id
// are skipped, and a repeated id keeps its last entry. A stat name outside kStats leaves stat at
// -1, which no member can meet if the threshold is positive.
std::map<std::string, CatalogSkill> catalog_skills(const Json& catalog) {
  std::map<std::string, CatalogSkill> skills;
  for (const Json& entry : read_array(catalog, "skills")) {
    const std::string id = read_text(entry, "id");
    if (id.empty()) continue;
    CatalogSkill skill;
    const std::string stat = read_text(entry, "stat");
    for (int i = 0; i < 4; ++i)
      if (stat == kStats[i]) skill.stat = i;
    skill.threshold = static_cast<int>(read_int(entry, "threshold", 0, -1000, 1000));
    skills[id] = skill;
  }
  return skills;
}

// Each inner list yields one skill per member, and its order is the order of preference:
// make_member takes from the front first.
struct DescribedRole {
  Role role;
  std::vector<std::vector<std::string>> skill_lists;
};

// One member slot of a clan's line-up.
struct Slot {
  std::string role;
  std::string gender;
  int age = 30;
};

struct Clan {
  std::string slug, surname, clan_name, description;
  std::vector<Slot> lineup;
};

class Generator {
 public:
  Generator(const Json& description, const Json& catalog, const Json& tunings)
      : model_(Model::from_json(read_object(description, "model"))),
        skills_(catalog_skills(catalog)),
        tunings_(tunings.is_object() ? tunings : Json::object()) {
    read_roles(read_object(description, "roles"));
    for (const char* gender : {"male", "female"}) {
      for (const Json& name : read_array(read_object(description, "given_names"), gender))
        names_[gender].push_back(to_text(name));
      if (names_[gender].size() < kTeamSize)
        throw DescriptionError(std::string("too few given names: ") + gender);
    }
    read_clans(read_object(description, "clans"));
    schedule_ = read_array(description, "schedule");
  }

  // Teams are numbered across all decades by team_ordinal, while generations counts each clan's
  // appearances, so a clan's first team is generation 1.
  std::vector<GeneratedFile> run() {
    std::vector<GeneratedFile> files;
    Json index = {{"entries", Json::object()}};
    std::map<std::string, int> generations;
    int team_ordinal = 0;
    for (size_t i = 0; i < schedule_.size(); ++i) {
      // The schedule's position is the decade: entry 0 is decade 1, whose files go under year 10.
      const int decade = static_cast<int>(i) + 1;
      const std::string year = std::to_string(decade * 10);
      Json& pool = index["entries"][year] = Json::array();
      for (const Json& slug_value : schedule_[i]) {
        const std::string slug = to_text(slug_value);
        auto clan = clans_.find(slug);
        if (clan == clans_.end()) throw DescriptionError("schedule names an unknown clan: " + slug);
        const Json team = make_team(clan->second, decade, ++generations[slug], team_ordinal++);
        const std::string file = slug + ".json";
        pool.push_back({{"id", team["id"]}, {"file", file}});
        files.push_back({"data/enemy/" + year + "/" + file, dump_file(team)});
      }
    }
    // The index can only be written once every pool is filled, yet it goes first: the tuning tool
    // reads it as the front of the result.
    files.insert(files.begin(), GeneratedFile{"data/enemy/index.json", dump_file(index)});
    return files;
  }

 private:
  void read_roles(const Json& roles) {
    for (const auto& [name, described] : roles.items()) {
      DescribedRole role;
      role.role.growth = read_four(described, "growth", name);
      role.role.cultivation = read_four(described, "cultivation", name);
      for (const Json& list : read_array(described, "skills")) {
        std::vector<std::string> ids;
        for (const Json& id : list) {
          // Checked here so that make_member can look up each listed skill with at() without a
          // missing id.
          if (!skills_.count(to_text(id)))
            throw DescriptionError("role " + name + " names an unknown skill: " + to_text(id));
          ids.push_back(to_text(id));
        }
        role.skill_lists.push_back(ids);
      }
      roles_[name] = role;
    }
  }

  void read_clans(const Json& clans) {
    for (const auto& [slug, described] : clans.items()) {
      Clan clan{slug,
                read_text(described, "surname"),
                read_text(described, "clan_name"),
                read_text(described, "description"),
                {}};
      for (const Json& slot : read_array(described, "lineup")) {
        // A slot is an array of role, gender and age; the age defaults to 30 and is bounded to 16
        // to 79.
        Slot member{to_text(element_at(slot, 0)), to_text(element_at(slot, 1)),
                    static_cast<int>(to_int(element_at(slot, 2), 30, 16, 79))};
        if (!roles_.count(member.role))
          throw DescriptionError("clan " + slug + " names an unknown role: " + member.role);
        if (!names_.count(member.gender))
          throw DescriptionError("clan " + slug + " names an unknown gender: " + member.gender);
        clan.lineup.push_back(member);
      }
      // make_team indexes the line-up from 0 to kTeamSize - 1, so the count must be exact.
      if (clan.lineup.size() != kTeamSize)
        throw DescriptionError("clan " + slug + " needs five members");
      clans_[slug] = clan;
    }
  }

  Json make_team(const Clan& clan, int decade, int generation, int ordinal) {
    Json team;
    char id[64];
    // The id is also the key into the tunings: decade 3 of slug lu gives d03-lu. Changing the
    // format would detach the teams from their stored tuning, and they would fall back to strength
    // 1 and lag 0.
    std::snprintf(id, sizeof id, "d%02d-%s", decade, clan.slug.c_str());
    team["id"] = id;
    team["challenge_year"] = decade * 10;
    // Stored counting from zero, unlike the id and the challenge year: decade 3 is saved as 2 with
    // challenge year 30.
    team["decade"] = decade - 1;
    team["source"] = "seed";
    team["balance_revision"] = kBalanceRevision;
    team["surname"] = clan.surname;
    team["clan_name"] = clan.clan_name;
    team["slug"] = clan.slug;
    team["description"] = clan.description;
    team["generation"] = generation;
    team["members"] = Json::array();
    std::set<std::string> used_names;
    std::map<std::string, int> role_count;
    const TeamTuning tuning = TeamTuning::from_json(value_at(tunings_, id));
    for (int m = 0; m < kTeamSize; ++m) {
      const Slot& slot = clan.lineup[m];
      // The serial is unique over all teams: member 3 of team ordinal 2 gets 13. The
      // post-increment hands the first member of a role repeat 0, the next 1.
      team["members"].push_back(make_member(clan, slot, decade, tuning, ordinal * kTeamSize + m,
                                            m, role_count[slot.role]++, used_names));
    }
    return team;
  }

  // Portraits and names are spread over the tables by a fixed stride, so neighbouring teams
  // look different and no two members of one team share a portrait or a name.
  // The k-th member of a role in one team (repeat 0, 1, ...) takes the k-th skill of each list
  // that it meets the threshold of (further down by the team's skill lag), so two swordsmen of
  // one clan do not fight alike. The stats are scaled by the team's strength first: a stronger
  // rival has also gone deeper in its arts, and a rival knows only what its stats let it learn.
  Json make_member(const Clan& clan, const Slot& slot, int decade, const TeamTuning& tuning,
                   int serial, int position, int repeat, std::set<std::string>& used_names) const {
    const double years = model_.clan_years(decade);
    // A clan of Y years has no member older than 16 + Y; its later recruits are younger still.
    const int jitter = (serial * 3 + position * 2) % 9 - 4;
    // In decade 1 with the default model the clan is 8.5 years old, cut to 8, so position 0 may be
    // at most 24 and position 4 at most 20, even if the line-up says 30. The jitter above stays
    // within -4 to 4.
    const int oldest = 16 + std::max(0, static_cast<int>(years) - position);
    const int age = std::max(16, std::min(slot.age + jitter, oldest));
    const DescribedRole& role = roles_.at(slot.role);
    const std::array<double, 4> raw = member_stats(model_, role.role, age, years);
    Json stats = Json::object();
    std::array<int, 4> whole{};
    for (int i = 0; i < 4; ++i) {
      // Rounds half up and keeps at least 1: a raw 12.4 at strength 1.1 is 13.64 and becomes 14.
      // The thresholds below are tested against this rounded value, the one written to the file.
      whole[i] = std::max(1, static_cast<int>(std::floor(raw[i] * tuning.strength + 0.5)));
      stats[kStats[i]] = whole[i];
    }
    Json skills = Json::array();
    // Shared by all the lists, so a skill that stands in two of them is not given to one member
    // twice.
    std::set<std::string> chosen;
    for (const auto& list : role.skill_lists) {
      std::vector<std::string> met;
      for (const std::string& id : list) {
        const CatalogSkill& skill = skills_.at(id);
        if (!chosen.count(id) &&
            (skill.threshold <= 0 || (skill.stat >= 0 && whole[skill.stat] >= skill.threshold)))
          met.push_back(id);
      }
      // Reached when the stats miss every threshold in the list or earlier lists already took what
      // was left; a low tuning strength can cause it.
      if (met.empty())
        throw DescriptionError("role " + slot.role + " has no skill for a member of clan " +
                               clan.slug);
      // With three skills met, repeat 1 and lag 1 take index 2; anything further stays on that
      // last one instead of running off the list.
      const std::string& pick =
          met[std::min<size_t>(repeat + tuning.skill_lag, met.size() - 1)];
      chosen.insert(pick);
      skills.push_back({{"id", pick}});
    }
    const std::vector<std::string>& names = names_.at(slot.gender);
    // Starts at a serial-dependent place (serial 4 with 20 names: 52 % 20 = 12), then steps
    // forward past names a teammate has or that equal the surname.
    size_t name_index = static_cast<size_t>(serial) * 13 % names.size();
    while (used_names.count(names[name_index]) || names[name_index] == clan.surname)
      name_index = (name_index + 1) % names.size();
    used_names.insert(names[name_index]);
    // 17 and 50 share no factor, so any 50 consecutive serials get 50 different portraits,
    // numbered from 1; serial 3 gets 51 % 50 + 1 = 2.
    return {{"person_id", serial * 17 % kPortraits + 1},
            {"gender", slot.gender},
            {"surname", clan.surname},
            {"given_name", names[name_index]},
            {"age", age},
            {"stats", stats},
            {"skills", skills},
            {"followed", false}};
  }

  Model model_;
  std::map<std::string, CatalogSkill> skills_;
  Json tunings_;
  std::map<std::string, DescribedRole> roles_;
  std::map<std::string, std::vector<std::string>> names_;
  std::map<std::string, Clan> clans_;
  Json schedule_;
};

}  // namespace

// Missing numbers keep the defaults of Model. The lag is kept from going negative, and
// selection_years is held at 1 or more because selection divides by it.
Model Model::from_json(const Json& model) {
  Model m;
  m.years_per_decade = read_real(model, "years_per_decade", m.years_per_decade);
  m.founding_lag = std::max(0.0, read_real(model, "founding_lag", m.founding_lag));
  m.selection_years = std::max(1.0, read_real(model, "selection_years", m.selection_years));
  m.base_stat = read_pair(model, "base_stat", m.base_stat);
  m.growth = read_pair(model, "growth", m.growth);
  m.growth_bounds = read_pair(model, "growth_bounds", m.growth_bounds);
  m.cultivation_per_year = read_pair(model, "cultivation_per_year", m.cultivation_per_year);
  return m;
}

double Model::clan_years(int decade) const {
  return std::max(0.0, years_per_decade * decade - founding_lag);
}

// Rises quickly, then flattens: with the default 120 years, a clan of 8.5 years reaches about
// 0.07, one of 120 about 0.63 and one of 498.5 about 0.98.
double Model::selection(double years) const { return 1.0 - std::exp(-years / selection_years); }

TeamTuning TeamTuning::from_json(const Json& entry) {
  TeamTuning tuning;
  tuning.strength = std::max(0.1, read_real(entry, "strength", tuning.strength));
  tuning.skill_lag = static_cast<int>(read_int(entry, "skill_lag", 0, 0, 10));
  return tuning;
}

// The keys must match those from_json reads, since the tuning tool stores this and the generator
// reads it back.
Json TeamTuning::to_json() const { return {{"strength", strength}, {"skill_lag", skill_lag}}; }

// Peaks at 14 from age 30 to 50, is back to 0 at 64 and negative beyond, so old members fall below
// their starting stat before cultivation is added.
int growth_years(int age) {
  if (age <= 50) return std::max(0, std::min(age, 30) - 16);
  return 14 - (age - 50);
}

std::array<double, 4> member_stats(const Model& model, const Role& role, int age,
                                   double clan_years) {
  const double s = model.selection(clan_years);
  const double base = lerp(model.base_stat, s);
  const double growth = lerp(model.growth, s);
  const double cultivation = lerp(model.cultivation_per_year, s) * std::max(0, age - 16);
  std::array<double, 4> stats{};
  for (int i = 0; i < 4; ++i) {
    const double yearly =
        std::clamp(4 * growth * role.growth[i], model.growth_bounds[0], model.growth_bounds[1]);
    stats[i] = std::max(0.0, base + yearly * growth_years(age) + cultivation * role.cultivation[i]);
  }
  return stats;
}

std::vector<GeneratedFile> generate(const Json& description, const Json& catalog,
                                    const Json& tunings) {
  return Generator(description, catalog, tunings).run();
}

}  // namespace kh::rivals
