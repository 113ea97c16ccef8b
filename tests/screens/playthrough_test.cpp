// The whole game end to end, as a player meets it: a clan founded on the title, founding and
// founder screens, then decades played through the screens' real buttons alone. Each year the
// player recruits, sends members on actions and ends the year on the events screen; each
// decade it scouts the rival, picks its five strongest members on team selection and fights
// the decade battle to a win, retrying or changing the team after a defeat.
//
// The player is a fixed strategy, not a search: it recruits, sends members and picks their
// skills as the typical clan of the balance table does (tools/data), so the rivals tuned
// against those clans are tuned against this player too. It reads the node tree to find
// controls and the save record for what the roster screens show (ages, stats, skills), and
// acts only through injected taps, keys and text. Everything runs on the manual clock.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "core/clock.hpp"
#include "core/log.hpp"
#include "core/rng.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/scroll_container.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/display_font.hpp"
#include "rules/clan_people.hpp"
#include "rules/decade_clock.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"
#include "rules/year_end.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/screen_fixture.hpp"
#include "balance_clan.hpp"
#include "thoughtful_choices.hpp"

namespace kh::testing {
namespace {

constexpr std::string_view kHome = screen_name::kCultivationHome;

// Under the sanitizers every frame costs several times more: that build plays one decade.
#if defined(__SANITIZE_ADDRESS__)
#define KH_PLAYTHROUGH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KH_PLAYTHROUGH_SANITIZED 1
#endif
#endif
#ifdef KH_PLAYTHROUGH_SANITIZED
constexpr int kYears = 10;
constexpr bool kPlayOnToADeath = false;
#else
constexpr int kYears = 50;
// Nobody dies before 70, which the founder, sixteen in year 1, reaches at the end of year 54;
// at 80, at the end of year 64, old age takes it for certain.
constexpr bool kPlayOnToADeath = true;
#endif
constexpr int kLastYearOfTheFounder = 64;

// The clan this seed raises clears every decade against both sets of rivals. Not every clan
// would: the rivals are tuned so that a clan led this way wins about three battles in five
// (docs/balance.md), and what a clan has become by its decade decides far more than how the
// fight is played or retried. A change to the rules that raises another clan from this seed
// may ask for another seed; the balance table, not this test, tells whether the rivals are fair.
constexpr uint64_t kSeed = 2;
constexpr int kTeamSize = 5;
constexpr int kMaxStepsPerYear = 60;  // far more than any year takes: more means a stuck screen
constexpr size_t kCarriedSkills = 2;  // skills a fighter carries into battle
constexpr int kTeamsTried = 4;        // teams sent to one decade battle before giving up

using balance::stat_total;

// After the first decade, whose rival every new game meets, the decade's rival is drawn from
// the clan's surname, the year and the time of the last save. The clock stands still at one of
// these, so each run meets the same rivals, and the two runs between them meet both rivals of
// decades 2 to 5: the first meets the first of each pair, the other the second.
struct SaveTime {
  const char* name;
  std::time_t clock;
  size_t rival;  // which of the decade's two rivals it meets
};
#ifdef KH_PLAYTHROUGH_SANITIZED
constexpr SaveTime kSaveTimes[] = {{"FirstRivals", 1767279600, 0}};  // one decade: one rival
#else
constexpr SaveTime kSaveTimes[] = {{"FirstRivals", 1767279600, 0}, {"OtherRivals", 1767340800, 1}};
#endif
constexpr int kDecadesOfTwoRivals = 5;
void PrintTo(const SaveTime& time, std::ostream* out) { *out << time.name; }

class Playthrough : public ::testing::TestWithParam<SaveTime>, public ScreenFixture {
 protected:
  // A third of the design canvas: the software drawing stays quick.
  Playthrough() : ScreenFixture(360, 640) {
    wall_clock::set_fixed(GetParam().clock);
    register_game_screens(h.tree());
    DisplayFont::reset();  // so that this run meets the font exactly as a fresh start does
    // Every roll of the clan (founder, recruits, the years' settlements) draws from the one
    // shared generator: a fixed seed raises the same clan every run.
    dynamic_cast<SeededRng&>(shared_rng()).seed(kSeed);
    audio_ = h.tree().add_service(std::make_unique<AudioManager>(std::make_unique<audio::SilentBackend>()));
    services().provide<AudioManager>(audio_);
  }

  ~Playthrough() override { wall_clock::set_fixed(0); }

  std::string screen() { return screen_name(); }
  Json& memory() { return save.current(); }

  // ---- looking at the screen ----

  // The controls a player can see (visible, not about to go) that `pred` holds for, in tree order.
  std::vector<Control*> shown_where(const std::function<bool(const Control&)>& pred, const Node* under = nullptr) {
    std::vector<Control*> out;
    std::function<void(const Node&)> visit = [&](const Node& node) {
      for (const auto& child : node.children()) {
        auto* c = dynamic_cast<const Control*>(child.get());
        if (c != nullptr && (!c->visible() || c->is_queued_for_free())) continue;
        if (c != nullptr && pred(*c)) out.push_back(const_cast<Control*>(c));
        visit(*child);
      }
    };
    visit(under ? *under : h.root());
    return out;
  }
  std::vector<Control*> shown_all(std::string_view name, const Node* under = nullptr) {
    return shown_where([name](const Control& c) { return c.name() == name; }, under);
  }
  // A button by name, else by its caption (a heading may show the same words).
  Button* shown_button(std::string_view name_or_text) {
    if (auto* b = dynamic_cast<Button*>(h.find_shown(name_or_text))) return b;
    auto found = shown_where([name_or_text](const Control& c) {
      auto* b = dynamic_cast<const Button*>(&c);
      return b != nullptr && b->text() == name_or_text;
    });
    return found.empty() ? nullptr : static_cast<Button*>(found.front());
  }
  // The control named or showing `target` in the same row as the text `label`: the nearest
  // ancestor of the label that holds one.
  Control* beside(std::string_view label, std::string_view target) {
    const auto labels = shown_where([label](const Control& c) { return c.displayed_text() == label; });
    // Of several labels so (a name shown on the screen and in a pop-up's row), the one whose
    // row is the closest.
    Control* best = nullptr;
    int best_steps = 1 << 30;
    for (Control* found : labels) {
      int steps = 0;
      for (Node* up = found->parent(); up != nullptr && steps < best_steps; up = up->parent(), ++steps) {
        auto named = shown_all(target, up);
        Control* c = !named.empty() ? named.front() : Harness::find_shown_text_in(*up, target);
        if (c == nullptr) continue;
        best = c;
        best_steps = steps;
        break;
      }
    }
    return best;
  }
  std::string cta_caption() {
    Control* cta = h.find_shown("CallToAction");
    if (cta == nullptr) return "";
    auto captions = shown_all("Caption", cta);
    return captions.empty() ? "" : std::string(captions.front()->displayed_text());
  }

  // ---- acting: taps and keys only ----

  // A press at the control's centre, the list around it first scrolled by the wheel until that
  // centre lies inside it.
  bool tap(Control* control) {
    if (control == nullptr) return false;
    for (Node* up = control->parent(); up != nullptr; up = up->parent()) {
      auto* list = dynamic_cast<ScrollContainer*>(up);
      if (list == nullptr) continue;
      // As many notches at once as the distance takes: every event draws a frame.
      for (int i = 0; i < 8; ++i) {
        const Rect view = list->global_rect();
        const Rect r = control->global_rect();
        const bool up = r.y < view.y, down = r.y + r.h > view.y + view.h;
        if ((!up && !down) || (up && list->scroll_vertical() == 0) ||
            (down && list->scroll_vertical() == list->max_scroll()))
          break;
        const double notch = list->wheel_step() * view.h / std::max(1.0, list->size().y);
        const double distance = up ? view.y - r.y : r.y + r.h - (view.y + view.h);
        const double notches = std::max(1.0, std::ceil(distance / notch));
        h.wheel({view.x + view.w / 2, view.y + view.h / 2}, up ? notches : -notches);
      }
      break;
    }
    return h.press(*control);
  }
  bool tap(std::string_view name_or_text) {
    Control* c = shown_button(name_or_text);
    if (c == nullptr) c = h.find_shown(name_or_text);
    if (c == nullptr) c = h.find_shown_text(name_or_text);
    return tap(c);
  }
  // Taps and lets the screen change that it asks for happen.
  void tap_and_wait(std::string_view name_or_text) {
    ASSERT_TRUE(tap(name_or_text)) << name_or_text << " on " << screen();
    h.frame();
  }
  // Past a scrim's tap guard in one frame: every frame is drawn, and drawing is most of the cost.
  void settle() { h.advance(300, 300); }

  // ---- founding ----

  void found_clan() {
    enter(screen_name::kMainMenu);
    tap_and_wait("new_family_primary_button");
    ASSERT_EQ(screen(), screen_name::kCreateFamily);
    ASSERT_TRUE(tap("surname_edit"));
    h.key(SDLK_END);
    for (int i = 0; i < 2; ++i) h.key(SDLK_BACKSPACE);
    h.type_text("林");
    ASSERT_TRUE(tap("emblem_crane"));
    tap_and_wait("下一步");
    ASSERT_EQ(screen(), screen_name::kInitialCharacter);
    tap_and_wait("立族");
    if (shown_button("确认")) tap_and_wait("确认");
    ASSERT_EQ(screen(), kHome);
    ASSERT_EQ(saved()["clan"]["surname"], "林");
    ASSERT_EQ(saved()["world"]["year"], 1);
  }

  // ---- the player's reading of the clan ----

  std::vector<const Json*> living() {
    std::vector<const Json*> out;
    for (const Json& person : save_record::members(memory()))
      if (person.is_object() && ClanPeople::is_living(person)) out.push_back(&person);
    return out;
  }
  std::vector<const Json*> deaths() {
    std::vector<const Json*> out;
    for (const Json& person : save_record::members(memory()))
      if (read_bool(person, "deceased", false)) out.push_back(&person);
    return out;
  }
  const Json* living_named(const std::string& name) {
    for (const Json* person : living())
      if (full_name(*person) == name) return person;
    return nullptr;
  }
  static std::string full_name(const Json& person) {
    return read_text(person, "surname") + read_text(person, "given_name");
  }
  // The free member most worth training: the strongest below fifty, else the strongest.
  const Json* pick_trainee() {
    const Json* best = nullptr;
    auto better = [&](const Json& p) {
      if (best == nullptr) return true;
      const bool young = save_record::age(p) < 50, best_young = save_record::age(*best) < 50;
      if (young != best_young) return young;
      return stat_total(p) > stat_total(*best);
    };
    for (const Json* p : living())
      if (save_record::_can_act(*p) && better(*p)) best = p;
    return best;
  }
  // The team: the five strongest living members.
  std::vector<std::string> pick_team(int skip = 0) {
    std::vector<const Json*> people = living();
    std::stable_sort(people.begin(), people.end(),
                     [](const Json* a, const Json* b) { return stat_total(*a) > stat_total(*b); });
    std::vector<std::string> names;
    // A changed team leaves out the weakest of the five in favour of the next ones.
    for (size_t i = 0; i < people.size() && static_cast<int>(names.size()) < kTeamSize; ++i) {
      if (skip > 0 && i == static_cast<size_t>(kTeamSize - 1 - (skip - 1) % kTeamSize)) continue;
      names.push_back(full_name(*people[i]));
    }
    return names;
  }

  // ---- one year ----

  // Recruits as every balance clan does: the candidate with the most yearly growth, read from
  // its row (stats, then growth), one after another while the clan wants more.
  void recruit() {
    tap_and_wait("CallToAction");
    ASSERT_EQ(screen(), screen_name::kRecruitment);
    while (screen() == screen_name::kRecruitment &&
           balance::BalanceClan::wants_recruit(save_record::members(memory()),
                                               save_record::action_points(memory()))) {
      Control* best = nullptr;
      double best_growth = -1;
      for (Control* row : shown_all("candidate_row")) {
        std::vector<double> numbers;
        for (const std::string& text : texts_in(*row)) {
          char* end = nullptr;
          const double v = std::strtod(text.c_str(), &end);
          if (end != text.c_str() && *end == '\0') numbers.push_back(v);
        }
        double growth = 0;
        for (size_t i = 4; i < numbers.size(); ++i) growth += numbers[i];
        if (growth > best_growth) best_growth = growth, best = row;
      }
      ASSERT_NE(best, nullptr);
      ASSERT_TRUE(tap(best));
      const size_t before = save_record::members(memory()).size();
      ASSERT_TRUE(tap("confirm_button"));
      ASSERT_EQ(save_record::members(saved()).size(), before + 1);
      ++recruited_;
      h.frame();
    }
    if (screen() == screen_name::kRecruitment) tap_and_wait("back_link");
    ASSERT_EQ(screen(), kHome);
  }

  // Every point left goes to the trainee of the moment, sent where a thoughtful player sends
  // it: study of the library skill it would carry, an expedition every third year, else
  // cultivation of the stat it strikes with.
  void arrange_actions() {
    tap_and_wait("CallToAction");
    ASSERT_EQ(screen(), screen_name::kActionArrangement);
    for (int guard = 0; screen() == screen_name::kActionArrangement && guard < 4; ++guard) {
      const Json* trainee = pick_trainee();
      if (trainee == nullptr) {
        // Everyone is busy: the points left go unspent this year.
        tap_and_wait("< 返回");
        break;
      }
      const std::string name = full_name(*trainee);
      Json record = memory();
      const Json action = balance::thoughtful_action(*trainee, YearEnd::library_ids(record),
                                                     save_record::progress_year(record));
      ASSERT_NO_FATAL_FAILURE(choose_member(name));
      const std::string type = read_text(action, "type");
      if (type == "学艺") {
        ASSERT_NO_FATAL_FAILURE(choose_study(read_text(action, "skill_id")));
      } else if (type == "历练") {
        ASSERT_TRUE(tap("action_card_expedition"));
      } else {
        ASSERT_TRUE(tap("action_card_cultivate"));
        ASSERT_TRUE(tap("stat_tile_" + read_text(action, "stat")));
      }
      ASSERT_TRUE(tap("confirm_button"));
      settle();
      tap_and_wait("确认");
    }
    ASSERT_EQ(screen(), kHome);
  }
  void choose_member(const std::string& name) {
    if (h.find_shown_text(name) != nullptr && h.find_shown("member_row") == nullptr) return;  // proposed already
    ASSERT_TRUE(tap("更换人物"));
    settle();
    h.scroll_to_text(name);  // the picker builds its rows as they scroll into view
    ASSERT_TRUE(tap(beside(name, "choose"))) << name;
    settle();
    ASSERT_NE(h.find_shown_text(name), nullptr);
  }
  // 学艺 with the given skill, found on the tab of the stat it asks for.
  void choose_study(const std::string& skill_id) {
    const Json skill = SkillCatalog::resolve({{"id", skill_id}});
    const std::string skill_name = SkillCatalog::display_name(skill);
    ASSERT_TRUE(tap("action_card_study"));
    ASSERT_TRUE(tap("选择技能"));
    settle();
    ASSERT_TRUE(tap("skill_tab_" + SkillCatalog::threshold_stat(skill)));
    h.scroll_to_text(skill_name);
    ASSERT_TRUE(tap(beside(skill_name, "skill_row"))) << skill_name;
    settle();
    ASSERT_EQ(h.find_shown("action_skill_picker"), nullptr) << skill_name << " could not be chosen";
    ASSERT_NE(h.find_shown_text(skill_name), nullptr);
  }

  void end_year(int year) {
    tap_and_wait("CallToAction");
    ASSERT_EQ(screen(), screen_name::kAnnualEvents);
    tap_and_wait("进入第 " + std::to_string(year + 1) + " 年");
    ASSERT_EQ(screen(), kHome);
  }

  // ---- the decade ----

  void scout() {
    tap_and_wait("CallToAction");
    ASSERT_EQ(screen(), screen_name::kPreBattleTeam);
    ASSERT_TRUE(tap("intel_button"));
    settle();
    ASSERT_NE(h.find_shown("intel_card"), nullptr);
    ++scouted_;
    ASSERT_TRUE(tap("intel_close"));
    settle();
    ASSERT_EQ(h.find_shown("intel_card"), nullptr);
    tap_and_wait("back_link");
    ASSERT_EQ(screen(), kHome);
  }

  // Sets the team on the team selection screen: everyone off, then the chosen five joined
  // through their rows, each carrying its deepest striking skill and the deepest of the rest.
  void choose_team(const std::vector<std::string>& names) {
    for (int guard = 0; guard < 10 && h.find_shown("remove_button") != nullptr; ++guard) {
      ASSERT_TRUE(tap("remove_button"));
      h.frame();
    }
    for (size_t joined = 0; joined < names.size(); ++joined) {
      const std::string& name = names[joined];
      h.scroll_to_text(name);
      Control* join = beside(name, "加入");
      ASSERT_TRUE(join != nullptr) << name;
      ASSERT_TRUE(tap(join)) << name;
      h.frame();
      if (h.find_shown("pre_battle_loadout") != nullptr) {
        settle();
        const Json* person = living_named(name);
        ASSERT_NE(person, nullptr) << name;
        // The pop-up comes with the first two skills picked: those are put down first.
        for (int guard = 0; guard < 3; ++guard) {
          Control* picked = nullptr;
          for (Control* row : shown_all("loadout_row"))
            if (!shown_all("loadout_check", row).empty() && !shown_all("loadout_row_tap", row).empty())
              picked = shown_all("loadout_row_tap", row).front();
          if (picked == nullptr) break;
          ASSERT_TRUE(tap(picked));
        }
        for (const std::string& id : balance::carried_skill_ids(*person)) {
          const std::string skill_name = SkillCatalog::display_name(SkillCatalog::resolve({{"id", id}}));
          ASSERT_TRUE(tap(beside(skill_name, "loadout_row_tap"))) << skill_name;
        }
        auto* confirm = dynamic_cast<Button*>(h.find_shown("loadout_confirm"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(tap(confirm));
        h.frame();
      }
      ASSERT_EQ(read_array(saved()["battle_team"], "slots").size(), joined + 1) << name;
    }
    ASSERT_EQ(read_array(saved()["battle_team"], "slots").size(), names.size());
  }

  // The button of the use the battle's own judgement picks for the player's side, as the
  // rival weighs its own uses; none once it would rather end the round. The screen lays out
  // each fighter's carried skills in order, so the use names its button.
  Button* thoughtful_choice() {
    const auto* battle_screen = dynamic_cast<BattleScreen*>(h.tree().current_screen());
    if (battle_screen == nullptr) return nullptr;
    const BattleState& battle = battle_screen->battle();
    const Json best = battle.best_action_for("player");
    if (best.empty()) return nullptr;
    const int fighter = best["fighter"].get<int>(), skill = best["skill"].get<int>();
    size_t index = static_cast<size_t>(skill);
    for (int f = 0; f < fighter; ++f) {
      const Json& skills = read_array(battle.player_team[static_cast<size_t>(f)], "skills");
      index += std::min(kCarriedSkills, skills.size());
    }
    const auto buttons = shown_all("SkillButton");
    auto* button = index < buttons.size() ? dynamic_cast<Button*>(buttons[index]) : nullptr;
    if (button == nullptr || button->disabled()) {
      ADD_FAILURE() << "no usable button for fighter " << fighter << "'s skill " << skill;
      return nullptr;
    }
    return button;
  }
  // Plainly: the first usable skill button, or the last.
  Button* plain_choice(bool last) {
    std::vector<Button*> usable;
    for (Control* c : shown_all("SkillButton"))
      if (auto* b = dynamic_cast<Button*>(c); b != nullptr && !b->disabled()) usable.push_back(b);
    if (usable.empty()) return nullptr;
    return last ? usable.back() : usable.front();
  }

  // One battle through its buttons: each round the player's skills are used while any can be,
  // then the round is ended and the enemy's turn played back. An even policy plays thoughtfully,
  // as the battle's own judgement would for the player; an odd one presses plainly, the last or
  // the first usable skill, as a retry played another way. True for a win.
  bool fight(int policy) {
    h.advance(1000, 250);  // the entry veil
    for (int round = 0; round < 200; ++round) {
      if (Button* again = shown_button("再次挑战")) return (void)again, false;
      if (h.find_shown_text("战胜") != nullptr) return true;
      for (int uses = 0; uses < 10; ++uses) {
        Button* chosen = policy % 2 == 0 ? thoughtful_choice() : plain_choice(policy % 4 == 1);
        if (chosen == nullptr || !tap(chosen)) break;
        settle();
        if (Button* yes = shown_button("确认")) tap(yes);
        h.frame();
        if (h.find_shown_text("战胜") != nullptr || shown_button("再次挑战") != nullptr) break;
      }
      if (h.find_shown_text("战胜") != nullptr || shown_button("再次挑战") != nullptr) continue;
      Button* end = shown_button("EndRound");
      if (end == nullptr || end->disabled()) return false;
      tap(end);
      settle();
      if (Button* yes = shown_button("确认")) tap(yes);
      // The enemy's turn plays back on its schedule; the round is the player's again when
      // the end button comes back, or the result card shows.
      for (int t = 0; t < 100; ++t) {
        h.advance(200, 200);
        Button* again_end = shown_button("EndRound");
        if ((again_end != nullptr && !again_end->disabled()) || shown_button("返回家族") != nullptr) break;
      }
    }
    return false;
  }

  // What each decade's battle looked like: the five's stat total against the rival's.
  struct Decade {
    int year;
    std::string rival;
    double team_stats;
    double rival_stats;
    int battles;
  };
  static double total_of(const Json& people) {
    double total = 0;
    for (const Json& person : people) total += stat_total(person);
    return total;
  }
  double team_total() {
    Json team = Json::array();
    const Json record = saved();
    for (const Json& slot : read_array(record["battle_team"], "slots"))
      for (const Json* person : living())
        if (save_record::person_id(*person) == save_record::person_id(slot) &&
            save_record::gender(*person) == save_record::gender(slot))
          team.push_back(*person);
    return total_of(team);
  }

  // Up to eight battles: each of four teams (the strongest five, then with the fifth, fourth
  // or third strongest left out for the next) is fought thoughtfully and, lost, retried at once
  // plainly, the last usable skill first for the first and third team, the first for the others.
  void fight_decade(int year) {
    const int64_t decade = decade_clock::decade_index(year);
    const int battles_before = battles_;
    bool won = false;
    for (int team = 0; team < kTeamsTried && !won; ++team) {
      tap_and_wait("CallToAction");
      ASSERT_EQ(screen(), screen_name::kPreBattleTeam);
      ASSERT_NO_FATAL_FAILURE(choose_team(pick_team(team)));
      const double team_stats = team_total();
      tap_and_wait("cta_button");
      ASSERT_EQ(screen(), screen_name::kBattle);
      if (team == 0)
        decades_.push_back({year, read_text(saved()["enemy"], "id"), team_stats,
                            total_of(read_array(saved()["enemy"], "members")), 0});
      for (const int policy : {2 * team, 2 * team + 1}) {
        if (policy % 2 == 1) {
          tap_and_wait("再次挑战");
          ASSERT_EQ(screen(), screen_name::kBattle);
        }
        ++battles_;
        won = fight(policy);
        ASSERT_NE(shown_button("返回家族"), nullptr) << "no result card in year " << year;
        if (won) break;
        ++defeats_;
      }
      tap_and_wait("返回家族");
      ASSERT_EQ(screen(), kHome);
    }
    decades_.back().battles = battles_ - battles_before;
    ASSERT_EQ(save_record::decade_cleared(saved()), decade) << "decade " << decade << " not won";
  }

  void play_year(int year) {
    for (int step = 0; step < kMaxStepsPerYear; ++step) {
      ASSERT_EQ(screen(), kHome);
      const std::string cta = cta_caption();
      if (cta == "招募族人") ASSERT_NO_FATAL_FAILURE(recruit());
      else if (cta == "行动安排") ASSERT_NO_FATAL_FAILURE(arrange_actions());
      else if (cta == "探查敌情") ASSERT_NO_FATAL_FAILURE(scout());
      else if (cta == "前往决战") ASSERT_NO_FATAL_FAILURE(fight_decade(year));
      else if (cta == "过年") return end_year(year);
      else FAIL() << "the home offers " << cta;
    }
    FAIL() << "year " << year << " never ended";
  }

  AudioManager* audio_ = nullptr;
  log::Capture log_;
  std::vector<Decade> decades_;
  int scouted_ = 0;
  int recruited_ = 0;
  int battles_ = 0;
  int defeats_ = 0;
};

TEST_P(Playthrough, FoundsAClanAndPlaysItsDecadesThroughTheScreens) {
  ASSERT_NO_FATAL_FAILURE(found_clan());
  const double founder_stats = stat_total(save_record::members(saved())[0]);
  for (int year = 1; year <= kYears; ++year) {
    SCOPED_TRACE("year " + std::to_string(year));
    ASSERT_NO_FATAL_FAILURE(play_year(year));
  }

  const Json record = saved();
  const int decades = kYears / 10;
  EXPECT_EQ(record["world"]["year"], kYears + 1);
  EXPECT_EQ(save_record::decade_cleared(record), decades - 1);
  EXPECT_EQ(scouted_, decades);
  // The rivals met are the ones this save time draws.
  const Json index = parse_json(read_file(std::string(KH_RESOURCE_DIR) + "/data/enemy/index.json").value_or(""));
  for (const Decade& d : decades_) {
    if (d.year == 10 || d.year > 10 * kDecadesOfTwoRivals) continue;
    const Json& pool = read_array(read_object(index, "entries"), std::to_string(d.year));
    ASSERT_EQ(pool.size(), 2u) << "year " << d.year;
    EXPECT_EQ(d.rival, read_text(pool[GetParam().rival], "id")) << "year " << d.year;
  }
  // One harvest file for each decade won.
  for (int d = 1; d <= decades; ++d)
    EXPECT_EQ(save.list_harvest_entries(10 * d).size(), 1u) << "decade " << d;
  // The fighters of each first victory counted one battle more.
  int battles_counted = 0;
  for (const Json& person : record["members"]) battles_counted += person.value("battles", 0);
  EXPECT_EQ(battles_counted, kTeamSize * decades);
  // The clan grew: every recruit joined it, enough of them for a team of five with the founder,
  // and the strongest stands far beyond the founder it began with.
  EXPECT_EQ(record["members"].size(), 1u + recruited_);
  EXPECT_GE(recruited_, kTeamSize - 1);
  EXPECT_EQ(record["members"][0]["age"], 16 + kYears);
  double strongest = 0;
  for (const Json& person : record["members"]) strongest = std::max(strongest, stat_total(person));
  EXPECT_GT(strongest, 2 * founder_stats);

  if (kPlayOnToADeath) {
    // The clan plays on until old age takes its first members.
    for (int year = kYears + 1; year <= kLastYearOfTheFounder && deaths().empty(); ++year) {
      SCOPED_TRACE("year " + std::to_string(year));
      ASSERT_NO_FATAL_FAILURE(play_year(year));
    }
    const std::vector<const Json*> dead = deaths();
    ASSERT_FALSE(dead.empty());
    for (const Json* person : dead) {
      EXPECT_GE(read_int(*person, "death_age", 0), 70);
      EXPECT_EQ((*person)["action"], "寿终");
    }
  }

  // Nothing went wrong on the way: the one line a start without the bundled display font logs.
  const bool font_bundled = std::filesystem::exists(std::string(KH_RESOURCE_DIR) + "/" + std::string(DisplayFont::PATH));
  int font_lines = 0;
  for (const auto& line : log_.lines()) {
    if (line.level == log::Level::Info) continue;
    if (line.text.rfind("Bundled 汀岚书体 missing: ", 0) == 0) {
      ++font_lines;
      continue;
    }
    ADD_FAILURE() << line.text;
  }
  EXPECT_EQ(font_lines, font_bundled ? 0 : 1);

  const Json end = saved();
  std::printf("[ playthrough ] year %d reached, %zu members, %zu dead, %d battles (%d lost)\n",
              static_cast<int>(read_int(end["world"], "year", 0)) - 1, end["members"].size(), deaths().size(), battles_, defeats_);
  for (const Decade& d : decades_)
    std::printf("[ playthrough ] year %d: our five %.0f against %s's %.0f, %d battle(s)\n", d.year,
                d.team_stats, d.rival.c_str(), d.rival_stats, d.battles);
}

INSTANTIATE_TEST_SUITE_P(SaveTimes, Playthrough, ::testing::ValuesIn(kSaveTimes),
                         [](const ::testing::TestParamInfo<SaveTime>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kh::testing
