#pragma once
// The loadout pop-up `pre_battle_loadout` ("出战设置"): which of one member's skills, at most
// two, the member carries into the decade battle. Every skill the member knows is a row
// (passives too); a third pick drops the oldest. It changes no record: the host hears
// `confirmed(skill_ids)` from "确认" or `cancelled` from the close mark, the scrim or Esc —
// exactly one of the two for every time it is shown.
//
// The host creates it once over its design canvas (it fills it, draws on layer 80, starts
// hidden and lets presses through) and opens it with the member and the ids to preselect.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/layer.hpp"

namespace kh {

using Json = nlohmann::json;
class Label;
class ScrollContainer;

class PreBattleLoadout : public Control, public Layer {
 public:
  static constexpr int LAYER = 80;
  static constexpr int MAX_PICK = 2;
  static constexpr double CARD_W = 736;
  static constexpr double ROW_H = 128;
  static constexpr double PORTRAIT_SIZE = 180;
  static constexpr double SKILL_ICON = 52;
  static constexpr Vec2 CONFIRM_SIZE{234, 78};
  static constexpr double TITLE_H = 90;
  static constexpr double ROW_GAP = 8;

  PreBattleLoadout();

  // The member is copied: the pop-up reads it and never changes it. The preselection keeps the
  // first two distinct non-empty ids in their order, known to the member or not.
  void open(const Json& person, const Json& selected_ids, const Font& font);
  bool is_open() const override { return visible(); }
  // Hides the pop-up and emits `cancelled` (this pop-up's way of saying it closed).
  void close() override;

  const Json& picked() const { return picked_; }
  // The card for a member knowing `skill_count` skills: 382 + rows + 122, at most 1600.
  static Rect _card_rect(int skill_count);
  ScrollContainer* list() const { return list_; }

  Signal<const Json&> confirmed;
  Signal<> cancelled;

 protected:
  void on_enter_tree() override;

 private:
  void _rebuild();
  void _add_identity(Control& card);
  void _refresh_list();
  double _make_row(const Json& skill_ref, double y, bool with_divider);
  void _toggle(const std::string& id);
  void _on_confirm();
  double _list_inner_w() const;

  Json person_ = Json::object();
  Json picked_ = Json::array();
  Font display_font_;
  Control* content_ = nullptr;
  ScrollContainer* list_ = nullptr;
  Label* pick_count_ = nullptr;
};

}  // namespace kh
