#pragma once
// The game's screens on the headless harness, each opened over a founded clan of five: the
// build's resource folder, a save service in a temporary user data folder and silent audio.
// The screenshot tool and the screen tests both stand on it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "rules/save_manager.hpp"
#include "support/harness.hpp"

namespace kh {

class AudioManager;
class Rng;
using Json = nlohmann::json;

// A clan in its sixth year, made as the game makes one: the founder through the founder roll
// and make_new_save, four more members through the people pickers, at ages from youth to old
// age so the portraits show every cell of their sheets.
Json sample_clan_record(Rng& rng);
// The sample clan grown to a dozen, some away on actions and some followed (the hall's clan).
void gather_the_clan(Json& record);

class ScreenStage {
 public:
  static constexpr double SETTLE_MS = 2000;  // longer than any opening tween
  // The seed of the screenshots' clan and of the founder roll, so the pictures change only
  // when the game does, and the checks read the very states the pictures show.
  static constexpr unsigned PICTURE_SEED = 11;
  static void seed_shared_rng();

  // The clan is drawn from `rng` once the resource folder (and so the skill catalogue) is set.
  ScreenStage(const std::string& resource_root, Rng& rng, int width, int height);
  ~ScreenStage();
  ScreenStage(const ScreenStage&) = delete;
  ScreenStage& operator=(const ScreenStage&) = delete;

  // Writes the clan (or the given record) as the save on disk, opens the screen and lets it
  // settle. A record handed over is moved, not copied: a hand-grown clan is large.
  void show(std::string_view screen);
  void show(std::string_view screen, Json record);
  // A change made to every record the stage writes for a screen, after the stage's own (a
  // stronger clan).
  using RecordEdit = std::function<void(std::string_view screen, Json& record)>;
  void set_record_edit(RecordEdit edit) { record_edit_ = std::move(edit); }
  testing::Harness& harness() { return harness_; }
  const Json& clan() const { return *clan_; }

 private:
  std::string previous_root_;
  testing::Harness harness_;
  SaveManager save_;  // after the harness, so its folder is the temporary one
  std::unique_ptr<Json> clan_;
  RecordEdit record_edit_;
};

}  // namespace kh
