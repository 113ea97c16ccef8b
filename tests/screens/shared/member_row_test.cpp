// The member rows' middle block: its age never stands under the skill slots, which keep their
// right end and shrink only as far as the age needs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/paths.hpp"
#include "engine/label.hpp"
#include "kit/display_font.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/shared/member_row.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

class MemberRowTest : public ::testing::Test {
 protected:
  MemberRowTest() : previous_root_(paths::resource_root()) {
    paths::set_resource_root(KH_RESOURCE_DIR);
    SkillCatalog::unload();
  }
  ~MemberRowTest() override {
    paths::set_resource_root(previous_root_);
    SkillCatalog::unload();
  }
  std::string previous_root_;
  testing::Harness h{540, 960};
};

TEST_F(MemberRowTest, TheAgeStandsClearOfTheSkillSlots) {
  struct Case {
    double width, age_x, end_gap;
    double side;  // of each slot
  };
  // The hall's and the picker's blocks at their default widths, and a block with room to spare.
  for (const Case& c : {Case{446, 182, 16, 32}, Case{486, 182, 8, 42}, Case{446, 60, 16, 46}}) {
    SCOPED_TRACE(c.width);
    auto* row = h.root().add<Control>();
    const Json person = {{"given_name", "晚知"}, {"age", 52}, {"skills", Json::array({{{"id", "force_basic_slash"}}})}};
    Control* middle = add_member_middle(*row, person, {0, 0, c.width, MEMBER_MIDDLE_H}, "林", DisplayFont::load_kaiti(),
                                        {c.age_x, c.end_gap, 46, {}});
    const Label* age = dynamic_cast<Label*>(h.find_shown_text_in(*middle, "52岁"));
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->position().x, c.age_x);
    // The slots: the five controls after the two labels.
    const auto& parts = middle->children();
    ASSERT_GE(parts.size(), 7u);
    const auto* first = dynamic_cast<const Control*>(parts[2].get());
    const auto* last = dynamic_cast<const Control*>(parts[6].get());
    EXPECT_EQ(first->size().x, c.side);
    EXPECT_EQ(last->rect().right(), c.width - c.end_gap);
    EXPECT_GE(first->position().x, age->position().x + age->content_width());
    EXPECT_NEAR(first->position().y + first->size().y / 2, 4 + 23, 1);  // centred on the full-size slots
  }
}

}  // namespace
}  // namespace kh
