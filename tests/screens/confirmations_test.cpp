// Every confirmation of the game, opened as a player opens it over the sample clan: its title
// and its body, word for word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "engine/control.hpp"
#include "screen_stage.hpp"
#include "screen_states.hpp"

namespace kh {
namespace {

// The body of the dialog on screen.
const Control* shown_body(const Node& node) {
  if (auto* c = dynamic_cast<const Control*>(&node)) {
    if (!c->visible() || c->is_queued_for_free()) return nullptr;
    if (c->name() == "Body") return c;
  }
  for (const auto& child : node.children())
    if (const Control* found = shown_body(*child)) return found;
  return nullptr;
}

// The first text shown under `node`, depth first: a dialog's title.
std::string first_text(const Node& node) {
  if (auto* c = dynamic_cast<const Control*>(&node); c != nullptr && !c->displayed_text().empty())
    return std::string(c->displayed_text());
  for (const auto& child : node.children())
    if (std::string text = first_text(*child); !text.empty()) return text;
  return "";
}

TEST(Confirmations, EachAsksItsOwnQuestion) {
  struct Row {
    std::string_view state, title, body;
  };
  const Row rows[] = {
      {"main_menu-overwrite", "新的家族", "正式创建家族后将覆盖当前存档。"},
      {"initial_character-overwrite", "立族", "立族后将覆盖已有存档。"},
      // The sample clan's first member, in its sixth year, trains 力; its first fighter's skill.
      {"action_arrangement-confirm", "确认安排", "林知远 · 修炼 · 力\n耗时 1 年 · 行动点 -1\n完成后为第 7 年"},
      {"battle-skill_confirm", "确认释放", "撼山掌·2AP\n造成物理伤害1.5x6(体)"},
      {"battle-end_round_confirm", "结束本回合", "仍有人物可以行动。"},
      {"battle-retreat_confirm", "确认撤退", "离开本场战斗，返回出战组队。"},
  };
  SeededRng rng(ScreenStage::PICTURE_SEED);
  ScreenStage::seed_shared_rng();
  ScreenStage stage(KH_RESOURCE_DIR, rng, 360, 640);
  const std::vector<ScreenState> states = screen_states();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    auto state = std::find_if(states.begin(), states.end(), [&](const ScreenState& s) { return s.label() == row.state; });
    ASSERT_NE(state, states.end());
    ASSERT_TRUE(show_state(stage, *state));
    const Control* body = shown_body(stage.harness().root());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(first_text(*body->parent_control()), row.title);
    EXPECT_EQ(body->displayed_text(), row.body);
  }
}

}  // namespace
}  // namespace kh
