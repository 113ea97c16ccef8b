#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "core/rng.hpp"
#include "screens/initial_character/founder_roll.hpp"

namespace kh {
namespace {

TEST(FounderRoll, TenThousandRerollsNeverRepeatThePairAndStayInRange) {
  SeededRng rng(20240611);
  Founder current = roll_founder(rng, "顾");
  std::set<std::pair<int, std::string>> pairs;
  std::set<double> growths;
  bool same_id_other_gender = false;
  for (int i = 0; i < 10000; ++i) {
    Founder next = roll_founder(rng, "顾", &current);
    ASSERT_FALSE(next.person_id == current.person_id && next.gender == current.gender) << i;
    same_id_other_gender |= next.person_id == current.person_id;
    ASSERT_GE(next.person_id, 1);
    ASSERT_LE(next.person_id, 50);
    ASSERT_TRUE(next.gender == "male" || next.gender == "female");
    for (int s : next.stats) {
      ASSERT_GE(s, 3);
      ASSERT_LE(s, 7);
    }
    for (double g : next.growth) growths.insert(g);
    pairs.emplace(next.person_id, next.gender);
    current = next;
  }
  EXPECT_TRUE(same_id_other_gender);
  EXPECT_EQ(pairs.size(), 100u);
  EXPECT_EQ(growths, (std::set<double>{0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4}));
}

TEST(FounderRoll, DrawsInTheOrderOfTheRoll) {
  // The pool runs (1, male), (1, female), (2, male), (2, female), (3, male)...: index 3 is
  // (2, female); with that pair left out the pool shifts and index 3 is (3, male).
  struct Case {
    const Founder* exclude;
    int id;
    const char* gender;
  };
  Founder excluded;
  excluded.person_id = 2;
  excluded.gender = "female";
  for (const Case& c : {Case{nullptr, 2, "female"}, Case{&excluded, 3, "male"}}) {
    // The 32-bit draw is taken modulo the pool: 103 % 100 and 102 % 99 both give index 3.
    ScriptedRng rng({0.04, 0.05, 0.06, 0.99}, {c.exclude ? 3 + 99 : 3 + 100, 20, 3, 7, 5, 4});
    Founder f = roll_founder(rng, "顾", c.exclude);
    EXPECT_EQ(f.person_id, c.id);
    EXPECT_EQ(f.gender, c.gender);
    EXPECT_EQ(f.given_name, "云舟");  // index 20: the first double name
    EXPECT_EQ(f.stats, (std::array<int, 4>{3, 7, 5, 4}));
    // 0.5 + 0.9 × r rounded: 0.536 → 0.5, 0.545 → 0.5, 0.554 → 0.6, 1.391 → 1.4.
    EXPECT_EQ(f.growth, (std::array<double, 4>{0.5, 0.5, 0.6, 1.4}));
    EXPECT_EQ(rng.whole_bounds().front(), (std::pair<int64_t, int64_t>{0, 0xFFFFFFFFLL}));
    EXPECT_TRUE(rng.exhausted());
  }
}

TEST(FounderRoll, GivenNamesFitTheSurname) {
  // Room is 4 minus the surname's length, held to 1..2: a single name only for a
  // three-character surname, which the founding screen never hands over.
  struct Case {
    const char* surname;
    size_t candidates;
  };
  for (const Case& c : {Case{"顾", 32}, Case{"欧阳", 32}, Case{"司马相", 20}, Case{"", 32}}) {
    ScriptedRng rng({}, {static_cast<int64_t>(c.candidates) - 1});
    std::string name = roll_given_name(rng, c.surname);
    EXPECT_EQ(name, founder_given_names()[c.candidates - 1]) << c.surname;
  }
}

TEST(FounderRoll, RecordHoldsExactlyTheFoundersKeys) {
  Founder f;
  f.person_id = 7;
  f.gender = "female";
  f.given_name = "晚知";
  f.stats = {3, 4, 5, 6};
  f.growth = {0.5, 0.7, 1.1, 1.4};
  const Json r = f.record();
  EXPECT_EQ(r, Json::parse(R"({"person_id":7,"gender":"female","given_name":"晚知","age":16,
      "stats":{"力":3,"技":4,"体":5,"心":6},"growth":{"力":0.5,"技":0.7,"体":1.1,"心":1.4},
      "skills":[],"action":"可行动"})"));
  EXPECT_EQ(f.full_name("欧阳"), "欧阳晚知");
  f.given_name = "云";
  EXPECT_EQ(f.full_name("司马相如"), "司马相如");
}

}  // namespace
}  // namespace kh
