#include "screen_stage.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/paths.hpp"
#include "core/rng.hpp"
#include "engine/audio/silent_backend.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/preview_config.hpp"
#include "kit/services.hpp"
#include "rules/clan_people.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/year_end.hpp"
#include "screens/game_screens.hpp"
#include "screens/initial_character/founder_roll.hpp"

namespace kh {

namespace {

constexpr const char* kSurname = "林";
constexpr const char* kEmblem = "crane";
constexpr int kYear = 6;
constexpr int kAges[] = {16, 23, 35, 48, 66};

// The year-end events screen shows a year its clan has just lived: a cultivation and a study
// come due and an elder dies of old age, settled with a fixed generator so that the picture
// changes only when the game does.
void live_the_year(Json& record) {
  Json& members = record["members"];
  members[1]["action"] = {{"type", "修炼"}, {"years_left", 1}, {"stat", "技"}};
  const std::vector<std::string> known = YearEnd::known_skill_ids(members[2]);
  for (const Json& skill : SkillCatalog::all_skills()) {
    const std::string id = skill.value("id", "");
    if (std::find(known.begin(), known.end(), id) != known.end()) continue;
    members[2]["action"] = {{"type", "学艺"}, {"years_left", 1}, {"skill_id", id}};
    break;
  }
  members[4]["age"] = 80;
  SeededRng rng(3);
  YearEnd::ensure_settled(record, &rng);
}

// One more member as the game makes one: a rolled person with a free portrait and an unused
// given name, and its starter skill in the library.
void add_sample_member(Rng& rng, Json& record, int age, int battles) {
  Json& members = record["members"];
  const ClanPeople::PortraitPick portrait = ClanPeople::pick_portrait(rng, ClanPeople::used_living_portraits(members));
  Json person = roll_founder(rng, kSurname).record();
  person["person_id"] = portrait.id;
  person["gender"] = portrait.gender;
  person["given_name"] = ClanPeople::pick_given_name(rng, kSurname, ClanPeople::used_names(members, kSurname));
  person["surname"] = kSurname;
  person["age"] = age;
  person["battles"] = battles;
  const std::string starter = SkillCatalog::apply_starter_skill(person);
  Json& library = record["skill_library"];
  if (!starter.empty() && std::find(library.begin(), library.end(), starter) == library.end())
    library.push_back(starter);
  members.push_back(std::move(person));
}

}  // namespace

// The ancestral hall shows a clan of a dozen, some away on actions and some followed, so that
// its list scrolls and its chips and stars differ.
void gather_the_clan(Json& record) {
  SeededRng rng(7);
  for (int age : {19, 27, 31, 44, 52, 58, 71}) add_sample_member(rng, record, age, 0);
  Json& members = record["members"];
  members[1]["action"] = {{"type", "修炼"}, {"years_left", 1}, {"stat", "技"}};
  members[3]["action"] = {{"type", "历练"}, {"years_left", 3}};
  members[6]["action"] = {{"type", "学艺"}, {"years_left", 2}};
  members[5]["followed"] = true;
  members[9]["followed"] = true;
}

Json sample_clan_record(Rng& rng) {
  Founder founder = roll_founder(rng, kSurname);
  Json record = SaveManager::make_new_save(kSurname, kEmblem, founder.record(), kYear, "春");
  record["members"][0]["age"] = kAges[0];
  for (size_t i = 1; i < std::size(kAges); ++i) add_sample_member(rng, record, kAges[i], static_cast<int>(i));
  record["members"][2]["followed"] = true;
  return record;
}

ScreenStage::ScreenStage(const std::string& resource_root, Rng& rng, int width, int height)
    : previous_root_(paths::resource_root()), harness_(width, height) {
  paths::set_resource_root(resource_root);
  SkillCatalog::unload();
  clan_ = std::make_unique<Json>(sample_clan_record(rng));
  // The founding screens show the same clan as it was being founded.
  PreviewConfig::draft_surname = kSurname;
  PreviewConfig::draft_emblem_id = kEmblem;
  services().provide<SaveManager>(&save_);
  auto* audio = harness_.tree().add_service(std::make_unique<AudioManager>(std::make_unique<audio::SilentBackend>()));
  services().provide<AudioManager>(audio);
  register_game_screens(harness_.tree());
}

ScreenStage::~ScreenStage() {
  services().clear();
  paths::set_resource_root(previous_root_);
  SkillCatalog::unload();
}

void ScreenStage::seed_shared_rng() {
  if (auto* shared = dynamic_cast<SeededRng*>(&shared_rng())) shared->seed(PICTURE_SEED);
}

void ScreenStage::show(std::string_view screen) { show(screen, *clan_); }

void ScreenStage::show(std::string_view screen, Json record) {
  // Each screen starts from the clan on disk, whatever the one before did to memory (or to the
  // title's F2 override of whether a save exists).
  save_.current() = std::move(record);
  save_.clear_debug_override();
  if (screen == "annual_events") live_the_year(save_.current());
  if (screen == "ancestral_hall") gather_the_clan(save_.current());
  if (record_edit_) record_edit_(screen, save_.current());
  save_.save_game();
  save_.current() = Json::object();
  harness_.open(screen);
  harness_.advance(SETTLE_MS);
}

}  // namespace kh
