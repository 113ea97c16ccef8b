// The events screen's entry (settling and saving), its year advance, and its Esc and back.
#include "screens/annual_events/annual_events_screen.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/rng.hpp"
#include "engine/scene_tree.hpp"
#include "kit/display_font.hpp"
#include "kit/layout.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/preview_config.hpp"
#include "rules/save_record.hpp"
#include "rules/year_end.hpp"
#include "rules/year_turn.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

namespace {
}  // namespace

AnnualEventsScreen::AnnualEventsScreen()
    : person_events_(std::make_unique<Json>(Json::array())),
      death_events_(std::make_unique<Json>(Json::array())) {}

AnnualEventsScreen::~AnnualEventsScreen() = default;

void AnnualEventsScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  _load_state();
  tag_ = _prepare_tag();
  _build_events();
  _build_ui();
}

Json& AnnualEventsScreen::record() {
  return record_.get();
}

void AnnualEventsScreen::save() {
  record_.save();
}

void AnnualEventsScreen::_load_state() {
  record_.load();
  const Json& data = record();
  surname_ = save_record::shown_surname(data);
  year_ = save_record::progress_year(data);
}

AnnualEventsScreen::Tag AnnualEventsScreen::_prepare_tag() {
  Tag tag;
  const TexturePtr plaque = PreviewConfig::texture(TAG_PATH);
  if (plaque == nullptr || plaque->image().empty()) return tag;
  const Image turned = plaque->image().rotated_clockwise();
  const double aspect = static_cast<double>(turned.width()) / turned.height();
  tag.size = {_even(TAG_SIZE.y * aspect), TAG_SIZE.y};
  if (tag.size.x < TAG_SIZE.x) tag.size = {TAG_SIZE.x, _even(TAG_SIZE.x / aspect)};
  tag.texture = Texture::create(turned.resized(static_cast<int>(tag.size.x), static_cast<int>(tag.size.y)));
  return tag;
}

void AnnualEventsScreen::_build_events() {
  *person_events_ = Json::array();
  *death_events_ = Json::array();
  record_.load();
  Json& data = record();
  if (data.empty()) return;  // no save: nothing to settle, nothing to write
  // The game's one generator, as the recruits' and the founder's rolls use: one seed plays a
  // whole game the same way again.
  YearEnd::ensure_settled(data, &shared_rng());
  save();
  YearTurn::Events events = YearTurn::hydrated_log(record(), surname_);
  *person_events_ = std::move(events.person_events);
  *death_events_ = std::move(events.death_events);
}

void AnnualEventsScreen::_open_skill_detail(const Json& skill) { skill_popup_->open(skill, display_font_); }

void AnnualEventsScreen::_enter_next_year() {
  // Without a record there is no year to step: writing its keys alone would make a record that
  // replaces a save file which exists but could not be read.
  if (YearTurn::enter_next_year(record(), year_)) save();
  _go_back();
}

void AnnualEventsScreen::_go_back() {
  if (tree() != nullptr) tree()->change_scene(screen_name::kCultivationHome);
}

std::vector<Layer*> AnnualEventsScreen::layers() { return {skill_popup_}; }

}  // namespace kh
