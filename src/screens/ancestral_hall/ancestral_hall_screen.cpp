// The hall's state, its follow toggle and its Esc.
#include "screens/ancestral_hall/ancestral_hall_screen.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene_tree.hpp"
#include "kit/display_font.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/preview_config.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

AncestralHallScreen::AncestralHallScreen() = default;

AncestralHallScreen::~AncestralHallScreen() = default;

void AncestralHallScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  _load_state();
  _build_ui();
}

Json& AncestralHallScreen::record() {
  return record_.get();
}

// Entering reads the save and never writes it.
void AncestralHallScreen::_load_state() {
  record_.load();
  surname_ = save_record::shown_surname(record(), PreviewConfig::draft_surname);
  members_.load(record());
  detail_index_ = -1;
}

std::vector<Json*> AncestralHallScreen::members() { return members_.all(record()); }

int AncestralHallScreen::_count_all() const { return filter_bar_->count(TAB_ALL); }
int AncestralHallScreen::_count_followed() const { return filter_bar_->count(TAB_FOLLOWED); }
int AncestralHallScreen::_count_can_act() const { return filter_bar_->count(TAB_FREE_TO_ACT); }

void AncestralHallScreen::_on_row_pressed(int index) {
  if (members_.at(record(), index) == nullptr) return;
  detail_index_ = index;
  person_detail_->open([this, index] { return members_.at(record(), index); }, display_font_, surname_);
}

// From a row's star or the person detail's follow toggle. A member no longer in the record (the
// record emptied or replaced meanwhile) is left alone and nothing is written.
void AncestralHallScreen::_toggle_follow(int index) {
  Json* member = members_.at(record(), index);
  if (member != nullptr) {
    save_record::set_followed(*member, !save_record::is_followed(*member));
    if (!record().empty()) {
      members_.store(record());
      record_.save();
    }
  }
  _refresh_list();
  if (person_detail_->visible() && detail_index_ >= 0) _on_row_pressed(detail_index_);
}

void AncestralHallScreen::_go_back() {
  if (tree() != nullptr) tree()->change_scene(screen_name::kCultivationHome);
}

std::vector<Layer*> AncestralHallScreen::layers() { return {person_detail_}; }

}  // namespace kh
