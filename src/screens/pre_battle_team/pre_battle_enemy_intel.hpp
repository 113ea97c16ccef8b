#pragma once
// The rival intelligence pop-up `pre_battle_enemy_intel` ("敌方情报"): the decade's rival
// fighters, read-only, one row each with portrait, name, age, current stats and the first two
// skills; a tap on a skill opens the pop-up's own skill card. It writes nothing.
//
// The host creates it once over its design canvas (it fills it, draws on layer 80, starts
// hidden and lets presses through) and opens it with the rival team record. Esc closes an open
// skill card first, then the pop-up; close() closes both.
#include <nlohmann/json.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/layer.hpp"

namespace kh {

using Json = nlohmann::json;
class ScrollContainer;
class SkillDetailPopup;

class PreBattleEnemyIntel : public Control, public Layer {
 public:
  static constexpr int LAYER = 80;
  static constexpr Rect CARD_RECT{80, 400, 920, 1120};
  static constexpr double TITLE_H = 90;

  PreBattleEnemyIntel();

  void open(const Json& enemy, const Font& font);
  bool is_open() const override { return visible(); }
  void close() override;
  bool handle_escape() override;

  SkillDetailPopup* skill_popup() const { return skill_popup_; }
  ScrollContainer* list() const { return list_; }

 protected:
  void on_enter_tree() override;

 private:
  void _rebuild();
  void _make_row(const Json& member, double y, double width, bool with_divider);

  Json enemy_ = Json::object();
  Font display_font_;
  Control* content_ = nullptr;
  ScrollContainer* list_ = nullptr;
  SkillDetailPopup* skill_popup_ = nullptr;
};

}  // namespace kh
