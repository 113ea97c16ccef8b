#pragma once
// The rival clans of the fifty decades, expanded from the authored description in
// tools/data/rivals.json. Each rival member is modelled as a member of a well-led clan about
// as old as the player's, grown by the rules' own growth by age and cultivation, then scaled
// by its team's measured tuning (tools/data/rival_tuning.json); data/enemy/strength.md
// writes the model out. kinhall_rivals runs this and writes the files it returns; a test checks
// that the committed files are exactly its output.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh::rivals {

using Json = nlohmann::json;

// A fault of the description (unknown role, skill or clan, a skill list that yields nothing).
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The numbers of the strength model ("model" in the description).
struct Model {
  // A rival of decade d stands for a clan founded founding_lag years after the player's: in
  // the challenge year 10·d it is 10·d − founding_lag years old.
  double years_per_decade = 10;
  double founding_lag = 1.5;
  double selection_years = 120;
  std::array<double, 2> base_stat{5.5, 7.5};  // a recruit's stat at 16: average, then selected
  std::array<double, 2> growth{1.15, 1.6};    // yearly growth per stat: average, then selected
  std::array<double, 2> growth_bounds{0.5, 1.8};
  std::array<double, 2> cultivation_per_year{0.3, 0.6};

  static Model from_json(const Json& model);
  // The age in years of the clan a rival of this decade (1 = challenge year 10) stands for.
  double clan_years(int decade) const;
  // How far that clan has gone in choosing strong recruits: 0 at founding, towards 1.
  double selection(double clan_years) const;
};

// How a member of one role spreads its growth and its cultivation over 力 技 体 心.
struct Role {
  std::array<double, 4> growth{};
  std::array<double, 4> cultivation{};
};

// Years of growth by age a member of this age has had: +1 a year from 16 to 29, none from 30 to
// 49, −1 a year from 50 on.
int growth_years(int age);

// The four stats of a rival member (before rounding).
std::array<double, 4> member_stats(const Model& model, const Role& role, int age,
                                   double clan_years);

// How far one team departs from the model, as kinhall_rival_tuning measures it so that clans
// beat the team as often as the targets ask (an entry of tools/data/rival_tuning.json).
struct TeamTuning {
  double strength = 1;  // factor on the model's stats, before they are rounded
  int skill_lag = 0;    // how many skills each member stays behind the deepest it could know

  static TeamTuning from_json(const Json& entry);
  Json to_json() const;
};

struct GeneratedFile {
  std::string path;  // relative to the source tree, e.g. data/enemy/10/lu.json
  std::string text;
};

// The enemy index and every team file. The catalogue gives each skill's stat and threshold;
// `tunings` maps a team id to its TeamTuning; a team it does not name is not tuned.
std::vector<GeneratedFile> generate(const Json& description, const Json& catalog,
                                    const Json& tunings);

}  // namespace kh::rivals
