// The action screen's state, rules, confirmation, follow toggle and Esc chain.
#include "screens/action_arrangement/action_arrangement_screen.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/button.hpp"
#include "engine/scene_tree.hpp"
#include "kit/dialog.hpp"
#include "kit/display_font.hpp"
#include "kit/overlay.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/preview_config.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/year_end.hpp"
#include "screens/action_arrangement/action_character_picker.hpp"
#include "screens/action_arrangement/action_rules.hpp"
#include "screens/action_arrangement/action_skill_picker.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

using namespace action_arrangement;

// make_unique<Json>() holds a JSON null, so *selected_skill_ can be read from the start and a null
// value means that no skill is chosen.
ActionArrangementScreen::ActionArrangementScreen()
    : selected_skill_(std::make_unique<Json>()) {}

// Defined here because the header only forward-declares Json, and unique_ptr needs the complete
// type to destroy it.
ActionArrangementScreen::~ActionArrangementScreen() = default;

// The state is loaded before the layout is built, since the widgets are made from it.
void ActionArrangementScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  _load_state();
  _build_ui();
}

Json& ActionArrangementScreen::record() {
  return record_.get();
}

void ActionArrangementScreen::_load_state() {
  record_.load();
  const Json& data = record();
  surname_ = save_record::shown_surname(data, PreviewConfig::draft_surname);
  year_ = save_record::progress_year(data);
  action_points_ = save_record::action_points(data);
  action_points_max_ = save_record::action_points_max(data);
  season_ = save_record::season_of_points(action_points_);
  // Slots are positions in the stored list, kept only for entries that are objects. A stored list
  // of record, null, record gives slots 0 and 2, so member index 1 means stored entry 2.
  member_slots_.clear();
  const Json& stored = save_record::members(data);
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i].is_object()) member_slots_.push_back(i);
  // Has to follow the slot loop, because the search goes through member_slots_.
  person_index_ = _first_can_act();
  action_index_ = 0;
  stat_index_ = 0;
  *selected_skill_ = nullptr;
}

// Checks the index against the slots and then the slot against the stored list, so -1 or an
// outdated index gives null. The pointer leads into the record itself and holds only until the
// stored list is changed.
Json* ActionArrangementScreen::member_at(int index) {
  if (index < 0 || index >= static_cast<int>(member_slots_.size())) return nullptr;
  Json& data = record();
  if (member_slots_[index] >= save_record::members(std::as_const(data)).size()) return nullptr;
  Json& member = save_record::members(data)[member_slots_[index]];
  return member.is_object() ? &member : nullptr;
}

std::vector<Json*> ActionArrangementScreen::members() {
  std::vector<Json*> out;
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i)
    if (Json* member = member_at(i)) out.push_back(member);
  return out;
}

Json* ActionArrangementScreen::person() { return member_at(person_index_); }

// Compares addresses, not identities: the argument must be a reference into the record. A copy of
// a member gives -1.
int ActionArrangementScreen::index_of(const Json& member) {
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i)
    if (member_at(i) == &member) return i;
  return -1;
}

// A followed member who can act wins over an earlier one who is not followed. If members 1 and 3
// can act and only 3 is followed, the result is 3; with neither followed it is 1; with nobody free
// it is -1, which member_at() turns into null.
int ActionArrangementScreen::_first_can_act() {
  int first_free = -1;
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i) {
    const Json* member = member_at(i);
    if (member == nullptr || !save_record::_can_act(*member)) continue;
    if (save_record::is_followed(*member)) return i;
    if (first_free < 0) first_free = i;
  }
  return first_free;
}

// With no current person, _same_person() is false for every member, so all who can act are listed.
std::vector<Json*> ActionArrangementScreen::_picker_candidates() {
  const Json* current = person();
  std::vector<Json*> out;
  for (Json* member : members())
    if (save_record::_can_act(*member) && !_same_person(member, current)) out.push_back(member);
  return out;
}

Json ActionArrangementScreen::_library_ids() { return YearEnd::library_ids(record()); }

bool ActionArrangementScreen::_can_confirm() {
  const Json* current = person();
  if (action_points_ <= 0 || current == nullptr || !save_record::_can_act(*current)) return false;
  // Study also needs a chosen skill and room for it: a member who already has SKILL_COUNT skills
  // cannot confirm. The other actions need only a point and a free person.
  if (action_index_ == STUDY) return !selected_skill_->is_null() && _skill_count(*current) < SKILL_COUNT;
  return true;
}

void ActionArrangementScreen::_refresh_confirm() {
  if (confirm_button_ != nullptr) confirm_button_->set_disabled(!_can_confirm());
}

void ActionArrangementScreen::_set_action(int index) {
  // The clamp keeps action_index_ valid for the direct ACTIONS lookup in _confirm_summary().
  action_index_ = std::clamp(index, 0, static_cast<int>(ACTIONS.size()) - 1);
  _paint_cards();
  _refresh_secondary();
  _refresh_confirm();
}

void ActionArrangementScreen::_set_stat(int index) {
  stat_index_ = std::clamp(index, 0, 3);
  _refresh_secondary();
}

void ActionArrangementScreen::_open_character_picker() {
  // The picker gets a function, not a list, so each refresh leaves out whoever is the current
  // person at that time.
  character_picker_->open([this] { return _picker_candidates(); }, display_font_, surname_);
}

// The skill was chosen for the previous person, so it is dropped before the panels and the confirm
// button are brought up to date.
void ActionArrangementScreen::_on_person_picked(Json& member) {
  person_index_ = index_of(member);
  *selected_skill_ = nullptr;
  _refresh_person();
  _refresh_secondary();
  _refresh_confirm();
}

void ActionArrangementScreen::_open_skill_picker() {
  if (person() == nullptr) return;
  // Captured by value, so the pop-up stays with the member it was opened for even if person_index_
  // changes.
  const int index = person_index_;
  skill_picker_->open([this, index]() -> const Json* { return member_at(index); }, display_font_,
                      _library_ids());
}

void ActionArrangementScreen::_on_skill_picked(const Json& skill) {
  *selected_skill_ = skill;
  _refresh_secondary();
  _refresh_confirm();
}

void ActionArrangementScreen::_open_detail(Json& member) {
  const int index = index_of(member);
  if (index < 0) return;
  detail_index_ = index;
  person_detail_->open([this, index] { return member_at(index); }, display_font_, surname_);
}

void ActionArrangementScreen::_open_skill_detail(const Json& skill) {
  if (skill.is_object() && !skill.empty()) skill_detail_->open(skill, display_font_);
}

void ActionArrangementScreen::_toggle_follow(Json& member) {
  save_record::set_followed(member, !save_record::is_followed(member));
  // store_members() may move the records into a new list, so `member` must not be used after this
  // block. What follows works from indices, which keep their meaning because the order of members
  // stays the same.
  if (!record().empty()) {
    store_members();
    save();
  }
  // The detail is opened again on the same index, so that it shows the changed follow mark.
  if (person_detail_->visible() && detail_index_ >= 0) {
    const int index = detail_index_;
    person_detail_->open([this, index] { return member_at(index); }, display_font_, surname_);
  }
  if (character_picker_->visible()) character_picker_->_refresh_list();
  _refresh_person();
}

void ActionArrangementScreen::_open_confirm_popup() {
  if (!_can_confirm()) return;
  confirm_popup_->clear();
  Control* dialog = _make_dialog(*confirm_popup_, "确认安排", _confirm_summary(), "确认", [this] { _confirm(); });
  confirm_popup_->open(dialog);
}

void ActionArrangementScreen::_close_confirm_popup() { confirm_popup_->close(); }

std::string ActionArrangementScreen::_confirm_summary() {
  const ActionKind& kind = ACTIONS[action_index_];
  const Json* current = person();
  std::string first = (current ? _display_name(*current, surname_) : std::string()) + " · " +
                      std::string(kind.name);
  const std::string option = _option_text(action_index_, stat_index_, *selected_skill_);
  if (!option.empty()) first += " · " + option;
  // The year shown is the current one plus the length of the action: in year 5, a two-year action
  // reads 第 7 年. Nothing is changed until _confirm() runs.
  return first + "\n耗时 " + std::to_string(kind.years) + " 年 · 行动点 -1\n完成后为第 " +
         std::to_string(year_ + kind.years) + " 年";
}

void ActionArrangementScreen::_confirm() {
  // Tested again here because the dialog's button calls this directly, apart from the test made
  // when the dialog was opened.
  if (!_can_confirm()) return;
  _close_confirm_popup();
  // Must come before selected_skill_ is cleared below, since the record takes the skill's id from
  // it.
  _write_member_action(_action_record(action_index_, stat_index_, *selected_skill_));
  action_points_ = std::max<int64_t>(0, action_points_ - 1);
  // The season follows from the points left, so it is worked out after the point is taken.
  season_ = save_record::season_of_points(action_points_);
  save_record::set_action_points(record(), action_points_);
  store_members();
  save();
  // Going from 2 points to 1 keeps the player here for the next member; going from 1 to 0 leaves
  // for the clan home, and the return skips refreshing a screen that is being left.
  if (action_points_ <= 0) {
    _go_back();
    return;
  }
  // Searched only after the action is written, so that _can_act() judges the members with it in
  // place.
  person_index_ = _first_can_act();
  *selected_skill_ = nullptr;
  _refresh_year();
  _refresh_person();
  _refresh_secondary();
  _refresh_confirm();
}

// The action goes to the first living member with the shown person's identity: a dead
// namesake earlier in the list never receives it.
void ActionArrangementScreen::_write_member_action(const Json& action_record) {
  const Json* current = person();
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i) {
    Json* member = member_at(i);
    if (member == nullptr || !ClanPeople::is_living(*member) || !_same_person(member, current)) continue;
    save_record::set_action(*member, action_record);
    // The written member may stand at another index than the shown one, so the current person
    // moves there.
    person_index_ = i;
    return;
  }
}

void ActionArrangementScreen::store_members() {
  Json& data = record();
  // Slots cover only object entries, so equal sizes mean that there is nothing to leave out and
  // the list can stay where it is.
  if (!data.is_object() || save_record::members(std::as_const(data)).size() == member_slots_.size()) return;
  Json& stored = save_record::members(data);
  Json list = Json::array();
  // Moves each record out of the old list, which ends every pointer or reference to a member taken
  // earlier. Three stored entries with slots 0 and 2 become a list of two.
  for (size_t slot : member_slots_) list.push_back(std::move(stored[slot]));
  stored = std::move(list);
  // The new list has no gaps, so each slot now equals its index; slots 0 and 2 become 0 and 1.
  // Without this, member_at() would look up old positions.
  for (size_t i = 0; i < member_slots_.size(); ++i) member_slots_[i] = i;
}

void ActionArrangementScreen::save() {
  record_.save();
}

void ActionArrangementScreen::_go_back() {
  if (tree() != nullptr) tree()->change_scene(screen_name::kCultivationHome);
}

// The confirmation closes first, then the skill detail; the person detail takes the key while
// open (its own skill detail first); then the skill picker and the member picker.
std::vector<Layer*> ActionArrangementScreen::layers() {
  return {confirm_popup_, skill_detail_, person_detail_, skill_picker_, character_picker_};
}

}  // namespace kh
