// The skill-slot row: the first five skills as icons, an empty ring for each free slot and for
// a skill the catalogue gives no icon; five slots however many skills a person knows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/paths.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/shared/skill_slot_row.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// Lays the slot row out for several hand-written person records and checks the place, mouse filter
// and kind of each child. The fixture points the resource root at the test resources for the
// length of a test, and unloads the skill catalogue on both changes of root so that neither side
// keeps skills read under the other's.
class SkillSlotRowTest : public ::testing::Test {
 protected:
  // The old root is saved in the initialiser list, before the body replaces it.
  SkillSlotRowTest() : previous_root_(paths::resource_root()) {
    paths::set_resource_root(KH_RESOURCE_DIR);
    SkillCatalog::unload();
  }
  ~SkillSlotRowTest() override {
    paths::set_resource_root(previous_root_);
    SkillCatalog::unload();
  }

  std::string previous_root_;
  testing::Harness h{540, 960};
};

Json skills_of(std::initializer_list<const char*> ids) {
  Json list = Json::array();
  for (const char* id : ids) list.push_back({{"id", id}});
  return {{"skills", list}};
}

TEST_F(SkillSlotRowTest, ShowsFiveSlotsOfIconsAndRings) {
  struct Case {
    const char* what;
    Json person;
    int icons;
  };
  const Case cases[] = {
      {"seven skills", skills_of({"force_basic_slash", "force_heavy_fist", "force_find_opening", "force_take_opening",
                                  "force_break_formation", "force_double_kick", "force_iron_fist"}),
       5},
      {"none", Json::object(), 0},
      {"two, one unknown", skills_of({"force_basic_slash", "no_such_skill"}), 1},
      {"skills not a list", {{"skills", "force_basic_slash"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh parent for each case, so the counts below see one row only.
    auto* parent = h.root().add<Control>();
    _add_skill_slots(*parent, c.person, 10, 4, 46);
    int icons = 0, rings = 0;
    double x = 10;
    for (const auto& child : parent->children()) {
      auto* slot = dynamic_cast<Control*>(child.get());
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->rect(), (Rect{x, 4, 46, 46}));
      EXPECT_EQ(slot->mouse_filter(), MouseFilter::Ignore);
      // 46 of slot and 6 of gap: the slots start at 10, 62, 114, 166 and 218.
      x += 52;
      if (dynamic_cast<Picture*>(slot) != nullptr) ++icons;
      if (dynamic_cast<Panel*>(slot) != nullptr) ++rings;
    }
    EXPECT_EQ(icons, c.icons);
    // Catches a missing or extra slot, which the loop alone would let through.
    EXPECT_EQ(icons + rings, SKILL_COUNT);
    // 5 × 46 + 4 × 6, with no gap after the last slot.
    EXPECT_EQ(skill_slots_width(46), 254);
  }
}

}  // namespace
}  // namespace kh
