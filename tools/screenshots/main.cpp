// Writes one picture of every screen of the game, as a player first sees it over a founded
// clan, and of each of its pop-ups (screen_states.hpp), to <output folder>/<screen>.png and
// <screen>-<pop-up>.png (docs/screenshots/ by default), the clan home once more in winter
// (cultivation_home_winter.png) and the ancestral hall with a sort menu open
// (ancestral_hall_menu.png). Drawn headless at the design size, saved at half of it in fewer
// shades to keep each file under 200 KB.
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
#include "engine/button.hpp"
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

// The first button of that name, or showing that text, that takes a press now.
kh::Button* live_button(const kh::Node& node, std::string_view name, std::string_view text = {}) {
  if (auto* b = dynamic_cast<const kh::Button*>(&node); b != nullptr && !b->disabled() && b->visible_in_tree() &&
                                                     !b->is_queued_for_free() &&
                                                     (name.empty() || b->name() == name) && (text.empty() || b->text() == text))
    return const_cast<kh::Button*>(b);
  for (const auto& child : node.children())
    if (kh::Button* found = live_button(*child, name, text)) return found;
  return nullptr;
}

bool press(kh::ScreenStage& stage, std::string_view name, std::string_view text = {}) {
  kh::Button* button = live_button(stage.harness().root(), name, text);
  if (button == nullptr) return false;
  stage.harness().press(*button);
  stage.harness().advance(300);
  return true;
}

// The battle a round in (battle-fight), asking to use a skill (battle-confirm) and over
// (battle-result): every fighter uses its first skill it can, then the round ends.
template <class Write>
void battle_shots(kh::ScreenStage& stage, const Write& write) {
  stage.show(kh::screen_name::kBattle);
  auto round = [&stage] {
    while (press(stage, "SkillButton")) press(stage, "", "确认");
    press(stage, "EndRound");
    press(stage, "", "确认");
    stage.harness().advance(8000, 50);
  };
  round();
  write("battle-fight");
  if (press(stage, "SkillButton")) write("battle-confirm");
  for (int i = 0; i < 40 && live_button(stage.harness().root(), "", "返回家族") == nullptr; ++i) round();
  write("battle-result");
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
  battle_shots(stage, write_shot);
  // The ancestral hall with its 属性 menu open over the dimmed roster.
  stage.show(kh::screen_name::kAncestralHall);
  if (kh::Control* drop = stage.harness().find_shown("sort_drop_1"); drop != nullptr && stage.harness().press(*drop)) {
    stage.harness().advance(kh::ScreenStage::SETTLE_MS);
    write_shot("ancestral_hall_menu");
  } else {
    kh::log::error("kh_screenshots: the hall shows no 属性 drop-down");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
