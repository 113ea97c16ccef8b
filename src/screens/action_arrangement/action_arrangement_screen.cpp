// The action screen's state, rules, confirmation, follow toggle and Esc chain.
#include "screens/action_arrangement/action_arrangement_screen.hpp"

#include <algorithm>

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
#include "kit/services.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_manager.hpp"
#include "rules/year_end.hpp"
#include "screens/action_arrangement/action_character_picker.hpp"
#include "screens/action_arrangement/action_rules.hpp"
#include "screens/action_arrangement/action_skill_picker.hpp"

namespace kh {

using namespace action_arrangement;

namespace {
// Years and points from an edited save may be absurd; keep the sums the screen makes finite.
constexpr int64_t kNumberLimit = 1'000'000'000;

int64_t read_world_number(const Json& world, std::string_view key, int64_t fallback) {
  return read_int(world, key, fallback, -kNumberLimit, kNumberLimit);
}
}  // namespace

ActionArrangementScreen::ActionArrangementScreen()
    : selected_skill_(std::make_unique<Json>()), no_record_(std::make_unique<Json>(Json::object())) {}

ActionArrangementScreen::~ActionArrangementScreen() = default;

void ActionArrangementScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  _load_state();
  _build_ui();
}

Json& ActionArrangementScreen::record() {
  if (auto* save = services().get<SaveManager>()) return save->current();
  return *no_record_;
}

void ActionArrangementScreen::_load_state() {
  if (auto* save = services().get<SaveManager>(); save != nullptr && save->current().empty())
    save->load_game();
  const Json& data = record();
  surname_ = read_text(read_object(data, "clan"), "surname");
  if (surname_.empty()) surname_ = PreviewConfig::draft_surname.empty() ? "顾" : PreviewConfig::draft_surname;
  const Json& world = read_object(data, "world");
  year_ = read_world_number(world, "year", 1);
  action_points_ = read_world_number(world, "action_points", 3);
  action_points_max_ = read_world_number(world, "action_points_max", 3);
  season_ = _season_for_points(action_points_);
  member_slots_.clear();
  const Json& stored = read_array(data, "members");
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i].is_object()) member_slots_.push_back(i);
  person_index_ = _first_can_act();
  action_index_ = 0;
  stat_index_ = 0;
  *selected_skill_ = nullptr;
}

Json* ActionArrangementScreen::member_at(int index) {
  if (index < 0 || index >= static_cast<int>(member_slots_.size())) return nullptr;
  Json& data = record();
  auto list = data.find("members");
  if (list == data.end() || !list->is_array() || member_slots_[index] >= list->size()) return nullptr;
  Json& member = (*list)[member_slots_[index]];
  return member.is_object() ? &member : nullptr;
}

std::vector<Json*> ActionArrangementScreen::members() {
  std::vector<Json*> out;
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i)
    if (Json* member = member_at(i)) out.push_back(member);
  return out;
}

Json* ActionArrangementScreen::person() { return member_at(person_index_); }

int ActionArrangementScreen::index_of(const Json& member) {
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i)
    if (member_at(i) == &member) return i;
  return -1;
}

int ActionArrangementScreen::_first_can_act() {
  int first_free = -1;
  for (int i = 0; i < static_cast<int>(member_slots_.size()); ++i) {
    const Json* member = member_at(i);
    if (member == nullptr || !_can_act(*member)) continue;
    if (read_bool(*member, "followed", false)) return i;
    if (first_free < 0) first_free = i;
  }
  return first_free;
}

std::vector<Json*> ActionArrangementScreen::_picker_candidates() {
  const Json* current = person();
  std::vector<Json*> out;
  for (Json* member : members())
    if (_can_act(*member) && !_same_person(member, current)) out.push_back(member);
  return out;
}

Json ActionArrangementScreen::_library_ids() { return YearEnd::library_ids(record()); }

bool ActionArrangementScreen::_can_confirm() {
  const Json* current = person();
  if (action_points_ <= 0 || current == nullptr || !_can_act(*current)) return false;
  if (action_index_ == STUDY) return !selected_skill_->is_null() && _skill_count(*current) < SKILL_COUNT;
  return true;
}

void ActionArrangementScreen::_refresh_confirm() {
  if (confirm_button_ != nullptr) confirm_button_->set_disabled(!_can_confirm());
}

void ActionArrangementScreen::_set_action(int index) {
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
  character_picker_->open([this] { return _picker_candidates(); }, display_font_, surname_);
}

void ActionArrangementScreen::_on_person_picked(Json& member) {
  person_index_ = index_of(member);
  *selected_skill_ = nullptr;
  _refresh_person();
  _refresh_secondary();
  _refresh_confirm();
}

void ActionArrangementScreen::_open_skill_picker() {
  if (person() == nullptr) return;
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
  member["followed"] = !read_bool(member, "followed", false);
  if (!record().empty()) {
    store_members();
    save();
  }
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
  confirm_popup_->show_card(dialog);
}

void ActionArrangementScreen::_close_confirm_popup() { confirm_popup_->hide_overlay(); }

std::string ActionArrangementScreen::_confirm_summary() {
  const ActionKind& kind = ACTIONS[action_index_];
  const Json* current = person();
  std::string first = (current ? _display_name(*current, surname_) : std::string()) + " · " +
                      std::string(kind.name);
  const std::string option = _option_text(action_index_, stat_index_, *selected_skill_);
  if (!option.empty()) first += " · " + option;
  return first + "\n耗时 " + std::to_string(kind.years) + " 年 · 行动点 -1\n完成后为第 " +
         std::to_string(year_ + kind.years) + " 年";
}

void ActionArrangementScreen::_confirm() {
  if (!_can_confirm()) return;
  _close_confirm_popup();
  _write_member_action(_action_record(action_index_, stat_index_, *selected_skill_));
  action_points_ = std::max<int64_t>(0, action_points_ - 1);
  season_ = _season_for_points(action_points_);
  Json& world = ensure_object(record(), "world");
  world["action_points"] = action_points_;
  world["season"] = season_;
  store_members();
  save();
  if (action_points_ <= 0) {
    _go_back();
    return;
  }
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
    (*member)["action"] = action_record;
    person_index_ = i;
    return;
  }
}

void ActionArrangementScreen::store_members() {
  Json& data = record();
  if (!data.is_object()) return;
  auto stored = data.find("members");
  if (stored != data.end() && stored->is_array() && stored->size() == member_slots_.size()) return;
  Json list = Json::array();
  if (stored != data.end() && stored->is_array())
    for (size_t slot : member_slots_) list.push_back(std::move((*stored)[slot]));
  data["members"] = std::move(list);
  for (size_t i = 0; i < member_slots_.size(); ++i) member_slots_[i] = i;
}

void ActionArrangementScreen::save() {
  if (auto* service = services().get<SaveManager>()) service->save_game();
}

void ActionArrangementScreen::_go_back() {
  if (tree() != nullptr) tree()->change_scene(HOME);
}

bool ActionArrangementScreen::on_key(const InputEvent& event) {
  if (!event.is_escape()) return false;
  if (confirm_popup_->is_open()) {
    _close_confirm_popup();
  } else if (skill_detail_->visible()) {
    skill_detail_->close();
  } else if (person_detail_->visible()) {
    person_detail_->handle_escape();
  } else if (!skill_picker_->handle_escape() && !character_picker_->handle_escape()) {
    _go_back();
  }
  return true;
}

}  // namespace kh
