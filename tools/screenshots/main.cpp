// Writes one picture of every screen of the game, as a player first sees it over a founded
// clan, and of each of its pop-ups (screen_states.hpp), to <output folder>/<screen>.png and
// <screen>-<pop-up>.png (docs/screenshots/ by default), the clan home once more in winter
// (cultivation_home_winter.png), and team selection with a full team and its two pop-ups over
// it. Drawn headless at the design size, saved at half of it in fewer shades to keep each file
// under 200 KB.
//
//   kh_screenshots [output folder]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "core/rng.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/team_slots.hpp"
#include "screen_stage.hpp"
#include "screen_states.hpp"
#include "screens/shared/screen_names.hpp"

namespace {

constexpr std::uintmax_t MAX_FILE_BYTES = 200 * 1024;

// 24 shades per channel, rounded to the nearest: the paper's fine grain is what makes a
// screen's PNG large, and a review needs none of it. Fewer shades tint the paper visibly.
void posterize(kh::Image& picture) {
  constexpr int steps = 24 - 1;
  std::uint8_t* p = picture.data();
  for (int i = 0; i < picture.width() * picture.height(); ++i, p += 4) {
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * steps + 127) / 255 * 255 / steps);
    p[3] = 0xFF;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : KH_SCREENSHOT_DIR;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  kh::SeededRng clan_rng(kh::ScreenStage::PICTURE_SEED);
  kh::ScreenStage::seed_shared_rng();
  kh::ScreenStage stage(KH_RESOURCE_DIR, clan_rng, 1080, 1920);
  if (!stage.harness().engine().ok()) {
    kh::log::error("kh_screenshots: no window: " + stage.harness().engine().error());
    return 1;
  }
  int failures = 0;
  auto write_shot = [&](const std::string& name) {
    kh::Image picture = stage.harness().capture().resized(540, 960, kh::ResizeFilter::Linear);
    posterize(picture);
    const std::string path = out + "/" + name + ".png";
    if (picture.empty() || !picture.save_png(path)) {
      kh::log::error("kh_screenshots: cannot write " + path);
      ++failures;
      return;
    }
    if (std::filesystem::file_size(path, ec) > MAX_FILE_BYTES) kh::log::warning("kh_screenshots: over 200 KB: " + path);
    std::printf("%s\n", path.c_str());
  };
  for (const kh::ScreenState& state : kh::screen_states()) {
    std::string missing;
    if (!kh::show_state(stage, state, &missing)) {
      kh::log::error("kh_screenshots: " + state.label() + ": nothing visible to tap for " + missing);
      ++failures;
      continue;
    }
    write_shot(state.label());
  }
  // The clan home once more at the year's end, every point spent: its winter landscape.
  nlohmann::json winter = stage.clan();
  kh::save_record::set_action_points(winter, 0);
  stage.show(kh::screen_name::kCultivationHome, winter);
  write_shot("cultivation_home_winter");
  // Team selection with five living members on the team, each carrying its first two skills;
  // then the loadout on the first of them, and the rival intelligence.
  nlohmann::json team = stage.clan();
  nlohmann::json slots = nlohmann::json::array();
  for (const nlohmann::json* person : kh::ClanPeople::living_members(std::as_const(kh::save_record::members(team)))) {
    if (slots.size() >= kh::team_slots::TEAM_CAP) break;
    nlohmann::json ids = kh::team_slots::_person_skill_ids(*person);
    if (ids.size() > kh::team_slots::CARRIED_SKILLS) ids.erase(ids.begin() + kh::team_slots::CARRIED_SKILLS, ids.end());
    slots.push_back(kh::team_slots::_make_slot(*person, ids));
  }
  kh::team_slots::store_battle_team(team, slots);
  stage.show(kh::screen_name::kPreBattleTeam, team);
  write_shot("pre_battle_team_full");
  auto press_and_shoot = [&](const char* control, const std::string& name) {
    kh::Control* target = stage.harness().find(control);
    if (target == nullptr || !stage.harness().press(*target)) {
      kh::log::error(std::string("kh_screenshots: nothing to press: ") + control);
      ++failures;
      return;
    }
    stage.harness().advance(400);
    write_shot(name);
    stage.harness().key(SDLK_ESCAPE);
    stage.harness().frame();
  };
  press_and_shoot("slot_portrait", "pre_battle_loadout");
  press_and_shoot("intel_button", "pre_battle_enemy_intel");
  return failures == 0 ? 0 : 1;
}
