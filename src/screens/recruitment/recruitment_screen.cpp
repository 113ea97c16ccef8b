// The recruitment screen's state, selection, recruit and Esc.
#include "screens/recruitment/recruitment_screen.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/rng.hpp"
#include "engine/button.hpp"
#include "engine/scene_tree.hpp"
#include "kit/display_font.hpp"
#include "kit/preview_config.hpp"
#include "rules/save_record.hpp"
#include "screens/shared/screen_names.hpp"
#include "screens/shared/year_status_bar.hpp"

namespace kh {

namespace {
}  // namespace

RecruitmentScreen::RecruitmentScreen() = default;

RecruitmentScreen::~RecruitmentScreen() = default;

void RecruitmentScreen::on_enter_tree() {
  display_font_ = DisplayFont::load_kaiti();
  // The build and the selection pass follow the load, so they start from the loaded pool, year and
  // points and not from the members' defaults.
  _load_state();
  _build_ui();
  _apply_selection();
}

Json& RecruitmentScreen::record() {
  return record_.get();
}

bool RecruitmentScreen::has_record() { return record().is_object() && !record().empty(); }

void RecruitmentScreen::_load_state() {
  record_.load();
  Json& data = record();
  surname_ = save_record::shown_surname(data, PreviewConfig::draft_surname);
  year_ = save_record::progress_year(data);
  action_points_ = save_record::action_points(data);
  action_points_max_ = save_record::action_points_max(data);
  // Derived from the points left, so it has to be worked out anew wherever they change, as
  // _confirm does.
  season_ = save_record::season_of_points(action_points_);
  if (RecruitmentPool::holds_year(data, year_)) {
    pool_ = RecruitmentPool::read_back(data, surname_);
  } else {
    pool_ = RecruitmentPool::roll(shared_rng(), data, surname_);
  }
  // Into the record in memory only: the next save of any screen writes it.
  RecruitmentPool::_persist_pool(data, pool_, year_);
}

void RecruitmentScreen::_select_row(int candidate_index) {
  // Turns away the -1 a RowView starts with and any index past the pool, leaving the old selection
  // in place.
  if (candidate_index < 0 || candidate_index >= static_cast<int>(pool_.candidates.size())) return;
  pool_.selected = candidate_index;
  _apply_selection();
}

void RecruitmentScreen::_confirm() {
  if (!has_record() || action_points_ <= 0) return;
  // An empty result ends the confirm before the roster, the points or the save file are touched.
  std::optional<Json> recruit = RecruitmentPool::take_selected(pool_);
  if (!recruit) return;
  Json& data = record();
  // The new member, the lowered points and the changed pool all go into the record before the one
  // save, so a saved recruit goes with the point it cost.
  save_record::members(data).push_back(std::move(*recruit));
  action_points_ = std::max<int64_t>(0, action_points_ - 1);
  season_ = save_record::season_of_points(action_points_);
  save_record::set_action_points(data, action_points_);
  RecruitmentPool::_persist_pool(data, pool_, year_);
  record_.save();
  // With one point left, 1 becomes 0, the save is already done, and the screen leaves without
  // repainting its rows.
  if (pool_.candidates.empty() || action_points_ <= 0) {
    _go_back();
    return;
  }
  _refresh_year_bar();
  _refresh_candidate_rows();
  _apply_selection();
}

void RecruitmentScreen::_refresh_year_bar() {
  year_bar_->show_status({year_, season_, action_points_, action_points_max_});
}

void RecruitmentScreen::_go_back() {
  if (tree() != nullptr) tree()->change_scene(screen_name::kCultivationHome);
}

}  // namespace kh
