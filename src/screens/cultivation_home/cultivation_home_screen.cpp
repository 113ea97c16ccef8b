// The clan home's state, presses, seen markers, settings overlay and Esc.
#include "screens/cultivation_home/cultivation_home_screen.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/scene_tree.hpp"
#include "kit/display_font.hpp"
#include "kit/overlay.hpp"
#include "kit/popups/settings_card.hpp"
#include "kit/preview_config.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

using namespace cultivation_home;

namespace {

constexpr std::string_view kOrbAvailable = "06-action-orb-available.png";
constexpr std::string_view kOrbEmpty = "07-action-orb-empty.png";

}  // namespace

// The order matters: the layout measures text with the font and reads the clan name, action points
// and their maximum from the state, and _apply_state writes to the labels and orbs that the layout
// creates.
void CultivationHomeScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  _load_from_save();
  _build_ui();
  _apply_state();
}

void CultivationHomeScreen::_load_from_save() {
  record_.load();
  // The namespace is spelled out because the plain name would find this class's own method of the
  // same name.
  state_ = cultivation_home::_load_from_save(record_.get(), PreviewConfig::draft_surname);
}

void CultivationHomeScreen::_apply_state() {
  clan_label_->set_text(state_.clan_name);
  year_label_->set_text("第 " + std::to_string(state_.year) + " 年");
  season_label_->set_text(state_.season);
  action_label_->set_text("行动 " + std::to_string(state_.action_points));
  countdown_label_->set_text(state_._countdown_text());
  _apply_countdown_visible();
  _apply_cta();
  for (size_t i = 0; i < orbs_.size(); ++i) {
    // With 2 points and 3 orbs, orbs 0 and 1 are lit and orb 2 is empty. The index is cast to a
    // signed type so that a negative number of points lights none instead of turning into a huge
    // unsigned value.
    const bool lit = static_cast<int64_t>(i) < state_.action_points;
    orbs_[i]->set_texture(PreviewConfig::texture(std::string(HOME_UI_DIR).append(lit ? kOrbAvailable : kOrbEmpty)));
  }
}

// Needs both a state that asks for the countdown and a box with a size. The plaque and its text
// are switched together, so neither is left alone.
void CultivationHomeScreen::_apply_countdown_visible() {
  const bool shown = state_.countdown_visible() && countdown_drawable_;
  countdown_plaque_->set_visible(shown);
  countdown_label_->set_visible(shown);
}

void CultivationHomeScreen::_on_cta() {
  const std::string_view kind = state_._cta_kind();
  if (kind == CTA_RECRUIT) {
    _open_recruitment();
  } else if (kind == CTA_ARRANGE) {
    go_to(screen_name::kActionArrangement);
  } else if (kind == CTA_SCOUT || kind == CTA_BATTLE) {
    _open_mountain_gate();
  } else {
    // Any kind not named above leads to the annual events.
    go_to(screen_name::kAnnualEvents);
  }
}

// An id that matches none of the four does nothing.
void CultivationHomeScreen::_on_location(std::string_view id) {
  if (id == "gatehouse") {
    _open_recruitment();
  } else if (id == "ancestral") {
    go_to(screen_name::kAncestralHall);
  } else if (id == "backhill") {
    go_to(screen_name::kActionArrangement);
  } else if (id == "mountain_gate") {
    _open_mountain_gate();
  }
}

// The gatehouse and the call to action both come through here, so the year is marked as seen
// whichever was pressed.
void CultivationHomeScreen::_open_recruitment() {
  _mark_gatehouse_seen();
  go_to(screen_name::kRecruitment);
}

void CultivationHomeScreen::_open_mountain_gate() {
  _mark_gate_seen();
  go_to(screen_name::kPreBattleTeam);
}

// Each marker reaches the file only when there is a record: a home shown over no save (or a
// damaged one) leaves the disk alone, and the screen change follows all the same.
void CultivationHomeScreen::_mark_gatehouse_seen() {
  // The state in memory is marked even when there is no record to save.
  state_.gatehouse_seen_year = state_.year;
  Json& record = record_.get();
  if (record.empty()) return;
  save_record::set_gatehouse_seen_year(record, state_.year);
  record_.save();
}

void CultivationHomeScreen::_mark_gate_seen() {
  // The marker holds the index of the decade, not the year, so a visit counts until the index
  // changes.
  state_.mountain_gate_seen_decade = state_._decade_index();
  Json& record = record_.get();
  if (record.empty()) return;
  save_record::set_mountain_gate_seen_decade(record, state_.mountain_gate_seen_decade);
  record_.save();
}

void CultivationHomeScreen::_on_settings() { _show_settings(); }

void CultivationHomeScreen::_show_settings() {
  settings_overlay_->open(settings_card_);
  settings_card_->refresh();
}

void CultivationHomeScreen::_hide_settings() {
  if (settings_overlay_->is_open()) settings_overlay_->close();
}

void CultivationHomeScreen::_return_to_main_menu() {
  _hide_settings();
  // Runs before the scene change, while this screen and its record are still in use.
  record_.write_held();
  go_to(screen_name::kMainMenu);
}

void CultivationHomeScreen::_quit_game() {
  record_.write_held();  // one more try at a save that failed
  if (tree() != nullptr) tree()->quit();
}

// Does nothing while the screen is outside a scene tree, so a press there has its other effects
// but changes no screen.
void CultivationHomeScreen::go_to(std::string_view screen) {
  if (tree() != nullptr) tree()->change_scene(screen);
}

std::vector<Layer*> CultivationHomeScreen::layers() { return {settings_overlay_}; }

void CultivationHomeScreen::_go_back() { go_to(screen_name::kInitialCharacter); }

}  // namespace kh
