// Writes one picture of every screen of the game, as a player first sees it over a founded
// clan, to <output folder>/<screen>.png (docs/screenshots/ by default). Drawn headless at the
// design size, saved at half of it to keep the files small.
//
//   kh_screenshots [output folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/log.hpp"
#include "core/rng.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : KH_SCREENSHOT_DIR;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // Seeded, so the founder screen rolls the same founder at every run and the pictures change
  // only when the game does.
  kh::SeededRng clan_rng(11);
  if (auto* shared = dynamic_cast<kh::SeededRng*>(&kh::shared_rng())) shared->seed(11);
  kh::ScreenStage stage(KH_RESOURCE_DIR, clan_rng, 1080, 1920);
  if (!stage.harness().engine().ok()) {
    kh::log::error("kh_screenshots: no window: " + stage.harness().engine().error());
    return 1;
  }
  int failures = 0;
  for (std::string_view screen : kh::game_screen_names()) {
    stage.show(screen);
    const kh::Image picture = stage.harness().capture().resized(540, 960);
    const std::string path = out + "/" + std::string(screen) + ".png";
    if (picture.empty() || !picture.save_png(path)) {
      kh::log::error("kh_screenshots: cannot write " + path);
      ++failures;
      continue;
    }
    std::printf("%s\n", path.c_str());
  }
  return failures == 0 ? 0 : 1;
}
