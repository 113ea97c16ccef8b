// Random input over the whole game. A seeded player presses, holds, drags, scrolls, types
// Chinese (committed text and input-method composition), pastes and sends Esc and other keys,
// with the manual clock moving on between events so tweens, timers and the battle's enemy
// turns run, over a founded clan of a dozen in the years around its first decade battle.
// Nothing may crash, every save on disk must load and hold a clan, and every screen is
// visited. The player moves between screens only through the game's own buttons and keys; when
// one screen holds it too long it is set down on the least-visited screen by name, as a player
// restarting the game there.
//
// The suite's 20,000 events are eight runs of 2,500 with seeds of their own, side by side.
//
//   KH_SOAK_SEED=<n>     replays one seed alone (every failure and crash prints its seed and event)
//   KH_SOAK_EVENTS=<n>   another number of events than the 2,500 of a run
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/rng.hpp"
#include "core/utf8.hpp"
#include "engine/scene_tree.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace kh {
namespace {

constexpr int kSuiteEvents = 20000;
constexpr int kRuns = 8;  // the suite's events in runs of their own seeds
constexpr uint64_t kSuiteSeed = 22;
// Events on one screen after which the player leaves it by Esc, or else is set down elsewhere.
constexpr int kStuckEvents = 250;
constexpr int kEscapesToLeave = 6;
constexpr int kVisitEvents = 60;  // events at the least on each screen not reached by play  // more than the layers any screen opens at once
constexpr int kRecentShown = 16;  // events described on a failure

uint64_t env_number(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// ---- the note a crash leaves: which seed and event to replay ----

char crash_note[128] = "";

void write_crash_note() {
  if (crash_note[0] != '\0' && ::write(STDERR_FILENO, crash_note, std::strlen(crash_note)) < 0) return;
}

extern "C" void on_fatal_signal(int signal) {
  write_crash_note();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// While it lives, a fatal signal or a sanitizer's report ends with the seed and the event.
class CrashNote {
 public:
  explicit CrashNote(uint64_t seed) : seed_(seed) {
    for (int signal : kSignals) std::signal(signal, on_fatal_signal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(write_crash_note);
#endif
  }
  ~CrashNote() {
    for (int signal : kSignals) std::signal(signal, SIG_DFL);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
    crash_note[0] = '\0';
  }
  void at_event(int event) {
    std::snprintf(crash_note, sizeof(crash_note), "\nsoak: crashed at event %d of seed %llu (replay: KH_SOAK_SEED=%llu)\n",
                  event, static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_));
  }

 private:
  static constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
  uint64_t seed_;
};

// ---- what the player types ----

// Committed texts: surnames and clan names a player would try, and what a careless one would.
const std::vector<std::string>& typed_texts() {
  static const std::vector<std::string> texts = {
      "顾", "林", "欧阳", "司马", "诸葛", "李氏", "青云", "长风万里", "五百年", "一",
      "永和九年岁在癸丑暮春之初会于会稽山阴之兰亭", "，", "。", "！？", "　", " ", "a", "Gu", "123",
      "🀄", "😀", "é", "ā", "\t", "顾a1", "龘", "𠀋"};
  return texts;
}

// Words an input method composes: the pinyin typed, then the characters it commits.
struct Composition {
  std::string pinyin;
  std::string word;
};
const std::vector<Composition>& compositions() {
  static const std::vector<Composition> words = {
      {"gu", "顾"}, {"lin", "林"}, {"ouyang", "欧阳"}, {"qingyun", "青云"}, {"changfeng", "长风"},
      {"zhugeliang", "诸葛亮"}, {"wubainian", "五百年"}, {"a", "啊"}, {"xiao", "萧"},
      {"yonghe'jiunian", "永和九年"}, {"shangguanwanerchangfengwanli", "上官婉儿长风万里"}};
  return words;
}

// ---- the player ----

// One random thing at a time, aimed mostly at the controls a press can reach, so that it gets
// about the screens as a player does; each returns what it did, for the failure note.
class RandomPlayer {
 public:
  explicit RandomPlayer(Rng& rng) : rng_(rng) {}

  void begin(testing::Harness& h) {
    h_ = &h;
    composing_ = false;
  }

  // The events of one act come in one frame, as a window takes what came since its last one.
  std::string act() {
    h_->hold_frames(true);
    std::string said = act_at_random();
    h_->hold_frames(false);
    h_->frame();
    return said;
  }

  // Time passing between events: mostly a frame, sometimes long enough for any tween, timer
  // or enemy turn to run out.
  std::string wait() {
    const int64_t roll = rng_.range(0, 9);
    const double ms = roll < 7 ? rng_.range(0, 200) : roll < 9 ? rng_.range(200, 1500) : rng_.range(1500, 6000);
    h_->advance(ms, std::max(250.0, ms / 6));
    return std::to_string(static_cast<int>(ms)) + " ms";
  }

  void escape_once() { h_->key(SDLK_ESCAPE); }

 private:
  std::string act_at_random() {
    const int64_t roll = rng_.range(0, 99);
    if (roll < 50) return tap(reachable_point());
    if (roll < 56) return tap(any_point());
    if (roll < 60) return hold();
    if (roll < 68) return drag();
    if (roll < 74) return scroll();
    if (roll < 80) return type();
    if (roll < 86) return compose();
    if (roll < 88) return paste();
    if (roll < 94) return escape();
    return other_key();
  }

  static std::string where(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
  }

  Vec2 any_point() {
    const Vec2 size = h_->tree().window_size();
    return {rng_.real_range(0, size.x), rng_.real_range(0, size.y)};
  }

  // A point inside a control that takes presses and that the press reaches (not one covered
  // by a scrim or a card); a point anywhere when nothing is found in a few tries.
  Vec2 reachable_point() {
    std::vector<const Control*> controls;
    collect(h_->root(), controls);
    for (int attempt = 0; attempt < 4 && !controls.empty(); ++attempt) {
      const Control& c = *controls[static_cast<size_t>(rng_.index(static_cast<int64_t>(controls.size())))];
      const Vec2 local{rng_.real_range(0.1, 0.9) * c.size().x, rng_.real_range(0.1, 0.9) * c.size().y};
      const Vec2 at = c.global_transform().apply(local);
      if (h_->tree().hit_test(at) == &c) return at;
    }
    return any_point();
  }

  void collect(const Node& node, std::vector<const Control*>& out) const {
    const Rect window({0, 0}, h_->tree().window_size());
    for (const auto& child : node.children()) {
      const auto* c = dynamic_cast<const Control*>(child.get());
      if (c != nullptr && (!c->visible() || c->is_queued_for_free())) continue;
      if (c != nullptr && c->mouse_filter() == MouseFilter::Stop && c->size().x >= 1 && c->size().y >= 1 &&
          window.contains(c->global_transform().apply(c->size() / 2)))
        out.push_back(c);
      collect(*child, out);
    }
  }

  std::string tap(Vec2 at) {
    h_->press_at(at);
    return "tap " + where(at);
  }

  // A press held for a while, sometimes moved off, sometimes with Esc pressed meanwhile.
  std::string hold() {
    const Vec2 at = reachable_point();
    std::string said = "hold " + where(at);
    h_->pointer_move(at);
    h_->pointer_down(at);
    h_->advance(static_cast<double>(rng_.range(100, 1200)), 100);
    Vec2 up = at;
    if (rng_.range(0, 2) == 0) {
      up = any_point();
      h_->pointer_move(up);
      said += " moved to " + where(up);
    }
    if (rng_.range(0, 3) == 0) {
      h_->key(SDLK_ESCAPE);
      said += " with Esc";
    }
    h_->pointer_up(up);
    return said;
  }

  std::string drag() {
    const Vec2 from = rng_.range(0, 3) == 0 ? any_point() : reachable_point();
    const Vec2 to = any_point();
    const int steps = static_cast<int>(rng_.range(1, 10));
    h_->drag(from, to, steps);
    return "drag " + where(from) + " to " + where(to) + " in " + std::to_string(steps);
  }

  std::string scroll() {
    const Vec2 at = reachable_point();
    const double dy = static_cast<double>(rng_.range(-6, 6));
    h_->wheel(at, dy);
    return "wheel " + std::to_string(static_cast<int>(dy)) + " at " + where(at);
  }

  const std::string& pick_text() {
    const auto& texts = typed_texts();
    return texts[static_cast<size_t>(rng_.index(static_cast<int64_t>(texts.size())))];
  }

  std::string type() {
    const std::string& text = pick_text();
    h_->type_text(text);
    return "type \"" + text + "\"";
  }

  std::string paste() {
    std::string text = pick_text();
    if (rng_.range(0, 3) == 0) text += "\n" + pick_text();  // a clipboard of two lines
    h_->paste(text);
    return "paste \"" + text + "\"";
  }

  // One step of a composition: the pinyin growing (its cursor anywhere in it), then the word
  // committed, or the composition dropped; another event may come between any two steps.
  std::string compose() {
    if (!composing_) {
      const auto& words = compositions();
      word_ = words[static_cast<size_t>(rng_.index(static_cast<int64_t>(words.size())))];
      typed_ = 0;
      composing_ = true;
    }
    const int64_t roll = rng_.range(0, 9);
    if (roll < 6 && typed_ < word_.pinyin.size()) {
      typed_ += static_cast<size_t>(rng_.range(1, 3));
      const std::string pending = word_.pinyin.substr(0, std::min(typed_, word_.pinyin.size()));
      const int cursor = static_cast<int>(rng_.range(0, static_cast<int64_t>(utf8::length(pending))));
      h_->compose(pending, cursor, rng_.range(0, 4) == 0);
      return "compose \"" + pending + "\" cursor " + std::to_string(cursor);
    }
    composing_ = false;
    if (roll < 8) {
      // Input methods differ in the order they end a composition and commit it.
      if (rng_.range(0, 1) == 0) {
        h_->compose("");
        h_->type_text(word_.word);
      } else {
        h_->type_text(word_.word);
        h_->compose("");
      }
      return "commit \"" + word_.word + "\"";
    }
    h_->compose("");
    return "composition dropped";
  }

  std::string escape() {
    h_->key(SDLK_ESCAPE, rng_.range(0, 9) == 0);
    return "Esc";
  }

  std::string other_key() {
    struct Key {
      SDL_Keycode code;
      Uint16 modifiers;
      const char* name;
    };
    static constexpr Key keys[] = {
        {SDLK_BACKSPACE, 0, "Backspace"}, {SDLK_DELETE, 0, "Delete"}, {SDLK_LEFT, 0, "Left"},
        {SDLK_RIGHT, 0, "Right"},         {SDLK_UP, 0, "Up"},          {SDLK_DOWN, 0, "Down"},
        {SDLK_HOME, 0, "Home"},           {SDLK_END, 0, "End"},        {SDLK_RETURN, 0, "Enter"},
        {SDLK_KP_ENTER, 0, "KP Enter"},   {SDLK_SPACE, 0, "Space"},    {SDLK_TAB, 0, "Tab"},
        {SDLK_TAB, KMOD_LSHIFT, "Shift+Tab"}, {SDLK_a, KMOD_LCTRL, "Ctrl+A"}, {SDLK_c, KMOD_LCTRL, "Ctrl+C"},
        {SDLK_x, KMOD_LCTRL, "Ctrl+X"},   {SDLK_F2, 0, "F2"},         {SDLK_q, 0, "q"}};
    const Key& key = keys[static_cast<size_t>(rng_.index(static_cast<int64_t>(std::size(keys))))];
    const bool repeat = rng_.range(0, 4) == 0;
    h_->key(key.code, repeat, key.modifiers);
    return std::string(key.name) + (repeat ? " (repeat)" : "");
  }

  Rng& rng_;
  testing::Harness* h_ = nullptr;
  bool composing_ = false;
  Composition word_;
  size_t typed_ = 0;
};

// ---- the run ----

class SoakRun {
 public:
  SoakRun(uint64_t seed, int events) : seed_(seed), events_(events), rng_(seed), player_(rng_), crash_note_(seed) {}

  void run() {
    // The game's own draws (recruits, events) follow the seed too, so a seed replays.
    if (auto* shared = dynamic_cast<SeededRng*>(&shared_rng())) shared->seed(seed_);
    launch();
    clan_ = stage_->clan();
    gather_the_clan(clan_);
    // The year before the first decade battle or the battle year itself.
    const int year = static_cast<int>(9 + rng_.index(2));
    clan_["meta"]["year"] = year;
    clan_["world"]["year"] = year;
    set_down(std::string(screen_name::kMainMenu), true);
    for (event_ = 1; event_ <= events_ && !::testing::Test::HasFatalFailure(); ++event_) {
      crash_note_.at_event(event_);
      note(player_.act());
      note("  then " + player_.wait());
      after_event();
    }
    report_visits();
  }

 private:
  SceneTree& tree() { return stage_->harness().tree(); }
  SaveManager& save() { return *services().get<SaveManager>(); }
  std::string screen() { return tree().current_screen_name(); }

  // The game started afresh, its save on disk kept: the stage is a new window and user folder.
  void launch(const std::optional<std::string>& slot = std::nullopt) {
    stage_.reset();
    SeededRng stage_rng(seed_);
    stage_ = std::make_unique<ScreenStage>(KH_RESOURCE_DIR, stage_rng, 180, 320);
    if (slot) {
      save().ensure_dir();
      ASSERT_TRUE(write_file_atomic(save().slot_path(), *slot).ok);
    }
    tree().screen_changed.connect([this](Screen&) { ++visits_[screen()]; });
    player_.begin(stage_->harness());
    last_slot_ = slot.value_or("");
    screen_events_ = 0;
  }

  // Opens a screen by name over the save on disk; `fresh_clan` first puts the soak's clan of a
  // dozen back, so that team selection and the battle stay reachable after a new clan is founded.
  void set_down(const std::string& screen, bool fresh_clan) {
    ++set_downs_[screen];
    note("set down on " + screen + (fresh_clan ? " with the clan of a dozen" : ""));
    if (fresh_clan || !read_file(save().slot_path())) {
      save().current() = clan_;
      save().save_game();
    }
    save().current() = Json::object();
    stage_->harness().open(screen);
    screen_events_ = 0;
  }

  void after_event() {
    if (tree().quit_requested()) {
      note("the game quit: started again");
      launch(read_file(save().slot_path()));
      stage_->harness().open(screen_name::kMainMenu);
    }
    check_save();
    check_log();
    if (++screen_events_ > kStuckEvents) leave_stuck_screen();
    visit_the_rest();
  }

  // Near the end of the run, each screen not reached yet gets its share of the events left.
  void visit_the_rest() {
    std::vector<std::string> unvisited;
    for (std::string_view name : game_screen_names())
      if (visits_[std::string(name)] == 0) unvisited.emplace_back(name);
    if (!unvisited.empty() && events_ - event_ <= static_cast<int>(unvisited.size()) * kVisitEvents)
      set_down(unvisited.front(), rng_.range(0, 1) == 0);
  }

  // A player held on one screen tries Esc a few times, then starts the game again on the
  // screen visited least. Esc closes what is open and then leaves every screen but the title
  // and the battle (which asks first): another screen that it cannot leave is stuck.
  void leave_stuck_screen() {
    const std::string held = screen();
    for (int i = 0; i < kEscapesToLeave && screen() == held; ++i) {
      player_.escape_once();
      stage_->harness().advance(400, 100);
    }
    if (screen() != held) {
      screen_events_ = 0;
      return;
    }
    if (held != screen_name::kMainMenu && held != screen_name::kBattle) fail("Esc does not leave " + held);
    std::string least = std::string(game_screen_names().front());
    for (std::string_view name : game_screen_names())
      if (visits_[std::string(name)] < visits_[least]) least = std::string(name);
    set_down(least, rng_.range(0, 1) == 0);
  }

  // A save that changed must load as the game loads it and hold a clan.
  void check_save() {
    std::optional<std::string> slot = read_file(save().slot_path());
    if (!slot || *slot == last_slot_) return;
    last_slot_ = std::move(*slot);
    ++saves_;
    SaveManager reader;
    const Json& loaded = reader.load_game();
    std::string fault;
    if (!loaded.is_object() || loaded.empty()) {
      fault = "does not load";
    } else if (read_int(loaded, "schema_version", 0) != SaveManager::SCHEMA_VERSION) {
      fault = "has schema " + loaded.value("schema_version", Json()).dump();
    } else if (save_record::clan_surname(loaded).empty()) {
      fault = "holds no clan surname";
    } else if (read_array(loaded, "members").empty()) {
      fault = "holds no members";
    }
    if (!fault.empty()) fail("the save " + fault + ":\n" + last_slot_.substr(0, 600));
  }

  // Errors the game logs (it noticed a fault itself, or met a file it fell back from) are
  // listed with the first event that met each.
  void check_log() {
    for (const auto& line : log_.lines())
      if (line.level == log::Level::Error) errors_.emplace(line.text, event_);
    log_.clear();
  }

  void note(std::string line) {
    recent_.push_back("#" + std::to_string(event_) + " " + screen() + ": " + std::move(line));
    if (recent_.size() > kRecentShown) recent_.pop_front();
  }

  void fail(const std::string& what) {
    std::string events;
    for (const std::string& line : recent_) events += "  " + line + "\n";
    ADD_FAILURE() << "soak seed " << seed_ << ", event " << event_ << " (replay: KH_SOAK_SEED=" << seed_
                  << "): " << what << "\nthe last events:\n" << events;
  }

  void report_visits() {
    std::string summary;
    for (std::string_view name : game_screen_names()) {
      const std::string key(name);
      summary += "  " + key + ": " + std::to_string(visits_[key]) + " visits, " + std::to_string(set_downs_[key]) +
                 " set downs\n";
      if (visits_[key] == 0) fail("never reached " + key);
    }
    for (const auto& [text, event] : errors_) summary += "  logged at event " + std::to_string(event) + ": " + text + "\n";
    std::printf("soak seed %llu: %d events, %d saves\n%s", static_cast<unsigned long long>(seed_), events_, saves_,
                summary.c_str());
  }

  uint64_t seed_;
  int events_;
  SeededRng rng_;
  RandomPlayer player_;
  CrashNote crash_note_;
  log::Capture log_;
  std::unique_ptr<ScreenStage> stage_;
  Json clan_;
  std::string last_slot_;
  std::map<std::string, int> visits_, set_downs_;
  std::map<std::string, int> errors_;  // each error logged, with the first event that logged it
  std::deque<std::string> recent_;
  int event_ = 0, screen_events_ = 0, saves_ = 0;
};

class Soak : public ::testing::TestWithParam<int> {};

// The suite's events as runs of seeds of their own, which ctest runs side by side. A seed given
// in KH_SOAK_SEED runs alone, in the first run.
TEST_P(Soak, RandomInputOverEveryScreen) {
  const int run = GetParam();
  uint64_t seed = kSuiteSeed + static_cast<uint64_t>(run);
  if (std::getenv("KH_SOAK_SEED") != nullptr) {
    if (run != 0) GTEST_SKIP() << "KH_SOAK_SEED replays one seed";
    seed = env_number("KH_SOAK_SEED", seed);
  }
  const int events = static_cast<int>(env_number("KH_SOAK_EVENTS", kSuiteEvents / kRuns));
  SoakRun(seed, events).run();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(0, kRuns));

}  // namespace
}  // namespace kh
