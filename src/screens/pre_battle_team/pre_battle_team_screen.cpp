// The team selection screen's state, its operations and Esc.
#include "screens/pre_battle_team/pre_battle_team_screen.hpp"

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/button.hpp"
#include "engine/line_edit.hpp"
#include "engine/scene_tree.hpp"
#include "kit/display_font.hpp"
#include "kit/overlay.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "screens/pre_battle_team/pre_battle_enemy_intel.hpp"
#include "screens/pre_battle_team/pre_battle_loadout.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

PreBattleTeamScreen::PreBattleTeamScreen() = default;

PreBattleTeamScreen::~PreBattleTeamScreen() = default;

// The record is loaded first because the model and the surname are both read from it. _load_state
// can change what it finds, by drawing the decade's rival and dropping the dead from the team, so
// _persist stores that result before the controls are built.
void PreBattleTeamScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  record_.load();
  model_._load_state(record());
  surname_ = save_record::shown_surname(record());
  _persist();
  _build_ui();
  _refresh();
}

Json& PreBattleTeamScreen::record() { return record_.get(); }

// Without a record to keep, the members' list is not made in it either.
Json& PreBattleTeamScreen::members() {
  if (!model_.persists()) return no_members_;
  return save_record::members(record());
}

// The member records in save order, for the roster's filter bar.
std::vector<Json*> PreBattleTeamScreen::member_list() {
  std::vector<Json*> out;
  // These pointers reach into the record's own list. A _persist that writes replaces that list, so
  // they must be fetched again after a save.
  for (Json& member : members()) out.push_back(&member);
  return out;
}

// Does nothing while the model may not write. Otherwise the model's state goes into the record
// first and the record is saved second; member references taken before the call are stale after
// it.
void PreBattleTeamScreen::_persist() {
  if (!model_.persists()) return;
  model_._persist(record());
  record_.save();
}

std::vector<Layer*> PreBattleTeamScreen::layers() {
  return {detail_, intel_, loadout_, cards_};
}

bool PreBattleTeamScreen::cleared() { return model_._is_decade_cleared(record()); }

void PreBattleTeamScreen::_try_join(Json& person) {
  switch (model_._try_join(person)) {
    case TeamSelection::Join::Refused: return;
    case TeamSelection::Join::NeedsLoadout: loadout_->open(person, model_.loadout_preselect(), display_font_); return;
    // The person reference may be stale once _persist has run, so nothing after it uses it.
    case TeamSelection::Join::Joined: _persist(); _refresh(); return;
  }
}

void PreBattleTeamScreen::_edit_slot(int index) {
  if (!model_._edit_slot(members(), index)) return;
  // The pop-up is opened on the model's copy of the member. The team is still unchanged here, so
  // there is nothing to save.
  loadout_->open(model_.pending_join(), model_.loadout_preselect(), display_font_);
}

void PreBattleTeamScreen::_remove_slot(int index) {
  if (!model_._remove_slot(index)) return;
  _persist();
  _refresh();
}

void PreBattleTeamScreen::_toggle_follow(Json& person) {
  save_record::set_followed(person, !save_record::is_followed(person));
  // Saving rebuilds the members' list, so the person is found again by id afterwards.
  const int64_t id = save_record::person_id(person);
  const std::string gender = save_record::gender(person);
  _persist();
  _refresh_list();
  if (!detail_->visible()) return;
  if (const Json* again = ClanPeople::find_living(members(), id, gender)) _open_detail(*again);
}

void PreBattleTeamScreen::_open_detail(const Json& person) {
  const int64_t id = save_record::person_id(person);
  const std::string gender = save_record::gender(person);
  // The pop-up gets a lookup, not a pointer. It searches the current list by id and gender, so it
  // still finds the member after a save has replaced the records.
  detail_->open([this, id, gender]() -> Json* { return ClanPeople::find_living(members(), id, gender); },
                display_font_, surname_);
}

void PreBattleTeamScreen::_open_intel() { intel_->open(model_.enemy(), display_font_); }

void PreBattleTeamScreen::_save_preset() {
  // A refused name returns before the close, leaving the card open with the text as typed.
  if (!model_._save_preset(preset_field_->text())) return;
  _persist();
  cards_->close();
}

void PreBattleTeamScreen::_apply_preset(int index) {
  if (!model_._apply_preset(members(), index)) return;
  _persist();
  cards_->close();
  _refresh();
}

void PreBattleTeamScreen::_delete_preset(int index) {
  if (!model_._delete_preset(index)) return;
  _persist();
  // Erasing a preset moves the later ones down by one index, so the card is rebuilt, not closed.
  _build_load_preset();
}

void PreBattleTeamScreen::_on_cta() {
  if (cleared()) return;
  // Saved before the scene changes, so the stored team matches the one on screen. A short or empty
  // team is not held back.
  _persist();
  if (tree() != nullptr) tree()->change_scene(screen_name::kBattle);
}

void PreBattleTeamScreen::_go_back() {
  if (tree() != nullptr) tree()->change_scene(screen_name::kCultivationHome);
}

}  // namespace kh
