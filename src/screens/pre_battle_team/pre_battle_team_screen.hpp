#pragma once
// The team selection screen `pre_battle_team` ("战前组队"): once a decade the player picks up
// to five living members for the battle, the skills each carries, keeps named presets of
// teams, looks at the rival and starts the battle. Its rules are TeamSelection's; this screen
// wires them to the controls, saves after every change (and on entering) and repaints.
//
// A record still empty after loading (no save, or a damaged one) is never written: the screen
// works in memory and "出战" still leads on.
//
// Its layers, innermost first for Esc: the person detail, the rival intelligence, the loadout,
// the preset card layer. The roster's sort menu is no layer: Esc with only a menu open leaves
// the screen. The state and wiring are in pre_battle_team_screen.cpp, what it draws in
// pre_battle_team_layout.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/font.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "rules/save_record.hpp"
#include "screens/pre_battle_team/team_selection.hpp"

namespace kh {

class Button;
class Control;
class DropDownMenu;
class Label;
class LineEdit;
class MemberFilterBar;
class Overlay;
class PersonDetailPopup;
class PreBattleEnemyIntel;
class PreBattleLoadout;
class ScrollContainer;

class PreBattleTeamScreen final : public LayeredScreen {
 public:
  static constexpr const char* BACKDROP = "assets/ui/pre-battle-team/pre-battle-team-scene.png";
  static constexpr Rect HINT_RECT{40, 1880, 1000, 40};  // under "出战", in the canvas's bottom gap

  PreBattleTeamScreen();
  ~PreBattleTeamScreen() override;

  const TeamSelection& model() const { return model_; }
  MemberFilterBar& filter_bar() const { return *filter_bar_; }

 protected:
  void on_enter_tree() override;
  std::vector<Layer*> layers() override;
  void _go_back() override;

 private:
  // State and operations (pre_battle_team_screen.cpp).
  Json& record();
  Json& members();
  std::vector<Json*> member_list();
  void _persist();
  void _try_join(Json& person);
  void _edit_slot(int index);
  void _remove_slot(int index);
  void _toggle_follow(Json& person);
  void _open_detail(const Json& person);
  void _open_intel();
  void _save_preset();
  void _apply_preset(int index);
  void _delete_preset(int index);
  void _on_cta();
  void _refresh();
  bool cleared();

  // Layout (pre_battle_team_layout.cpp).
  void _build_ui();
  void _add_opponent();
  void _paint_opponent();
  void _add_team_panel();
  void _refresh_team();
  void _fill_slot(Control& column, int index, const Json& member);
  void _add_list_panel();
  void _refresh_list();
  void _make_row(Control& list, Json& person, double y, bool with_divider);
  Control& _overlay_card(Vec2 size, const std::string& title);
  void _open_save_preset();
  void _open_load_preset();
  void _build_load_preset();
  void _update_save_card();
  void _add_confirm_button();

  TeamSelection model_;
  ScreenRecord record_;
  Json no_members_ = Json::array();
  std::string surname_{save_record::DEFAULT_SURNAME};

  Font display_font_;
  Control* canvas_ = nullptr;
  Control* opponent_ = nullptr;
  Control* opponent_content_ = nullptr;
  Label* team_count_ = nullptr;
  Control* columns_ = nullptr;
  std::unique_ptr<MemberFilterBar> filter_bar_;  // tabs 全部 and 关注, sorted by 体 high to low at first
  DropDownMenu* popup_layer_ = nullptr;
  ScrollContainer* list_ = nullptr;
  Label* hint_ = nullptr;
  Button* cta_ = nullptr;
  Overlay* cards_ = nullptr;
  LineEdit* preset_field_ = nullptr;
  Label* preset_counter_ = nullptr;
  Control* save_veil_ = nullptr;
  PreBattleLoadout* loadout_ = nullptr;
  PreBattleEnemyIntel* intel_ = nullptr;
  PersonDetailPopup* detail_ = nullptr;
};

}  // namespace kh
