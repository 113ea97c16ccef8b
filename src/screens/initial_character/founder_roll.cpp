/*
 * Rolls a founder from the given random source and turns the result into a save record or a
 * display name. roll_founder picks the portrait pair, then calls roll_given_name, then draws stats
 * and growths. All of them consume the same Rng, so reordering the draws would change the founder
 * a given seed produces.
 */
#include "screens/initial_character/founder_roll.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/rounding.hpp"
#include "core/utf8.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/save_record.hpp"

namespace kh {

namespace {

// A uniform 32-bit unsigned draw taken modulo n.
size_t pick(Rng& rng, size_t n) { return static_cast<size_t>(rng.range(0, 0xFFFFFFFFLL)) % n; }

// The values must hold at least as many entries as StatFourRow::NAMES, in the same order. Whole
// stats stay integers in the JSON and growths stay reals.
Json four_stat_map(const auto& values) {
  Json map = Json::object();
  for (size_t i = 0; i < StatFourRow::NAMES.size(); ++i) map[std::string(StatFourRow::NAMES[i])] = values[i];
  return map;
}

}  // namespace

const std::vector<std::string_view>& founder_given_names() {
  static const std::vector<std::string_view> names = {
      "云", "远", "清", "安", "行", "舟", "衡", "川", "白", "言", "疏", "晚", "知", "宁", "望", "澈",
      "临", "朔", "砚", "青", "云舟", "清远", "安行", "晚知", "望川", "疏白", "临砚", "朔青", "知远", "行舟",
      "白言", "澈宁"};
  return names;
}

std::string roll_given_name(Rng& rng, std::string_view surname) {
  // The inner min stops the unsigned subtraction from wrapping for surnames over 4 characters.
  // Lengths 1 and 2 leave room for 2, lengths 3 and above for 1. Room is never 0, so the
  // single-character names always fit and the pick below never divides by zero.
  const size_t room = std::clamp<size_t>(4 - std::min<size_t>(4, utf8::length(surname)), 1, 2);
  std::vector<std::string_view> fitting;
  for (std::string_view name : founder_given_names()) {
    const size_t n = utf8::length(name);
    if (n >= 1 && n <= room) fitting.push_back(name);
  }
  return std::string(fitting[pick(rng, fitting.size())]);
}

Founder roll_founder(Rng& rng, std::string_view surname, const Founder* exclude) {
  std::vector<std::pair<int, const char*>> pool;
  for (int id = 1; id <= Founder::PORTRAIT_COUNT; ++id)
    for (const char* gender : {"male", "female"})
      if (exclude == nullptr || exclude->person_id != id || exclude->gender != gender) pool.emplace_back(id, gender);
  Founder founder;
  // With nothing excluded, index 0 is portrait 1 male, 1 is portrait 1 female and 2 is portrait 2
  // male.
  const auto& [id, gender] = pool[pick(rng, pool.size())];
  founder.person_id = id;
  founder.gender = gender;
  founder.given_name = roll_given_name(rng, surname);
  for (int& stat : founder.stats) stat = static_cast<int>(rng.range(Founder::STAT_MIN, Founder::STAT_MAX));
  for (double& growth : founder.growth)
    growth = round_to_step(rng.real_range(Founder::GROWTH_MIN, Founder::GROWTH_MAX), 0.1);
  return founder;
}

Json Founder::record() const {
  return save_record::make_person(person_id, gender, given_name, AGE, four_stat_map(stats), four_stat_map(growth));
}

std::string Founder::full_name(std::string_view surname) const {
  return utf8::left(std::string(surname) + given_name, 4);
}

}  // namespace kh
