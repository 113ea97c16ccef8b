/*
 * Builds large clan records for timing the screens, either by playing year after year through the
 * rules or by copying living members in bulk. Each played year recruits, sends at most one member
 * on an action, settles and then moves on, all on one Json record changed in place. The bulk copy
 * works on its own duplicate and leaves its input as it was.
 */
#include "long_game_clan.hpp"

#include <nlohmann/json.hpp>

#include "core/rng.hpp"
#include "rules/clan_people.hpp"
#include "rules/recruitment_pool.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/year_end.hpp"
#include "rules/year_turn.hpp"
#include "screens/action_arrangement/action_rules.hpp"
#include "screens/action_arrangement/skill_rows.hpp"
#include "screens/initial_character/founder_roll.hpp"

namespace kh {

namespace {

constexpr const char* kSurname = "林";
constexpr int kRecruitsPerYear = 2;

// The first catalogue skill the skill picker would let this member study; null when none.
Json learnable_skill(Json& record, const Json& member) {
  const Json library = YearEnd::library_ids(record);
  for (const Json& skill : SkillCatalog::all_skills())
    if (action_arrangement::_row_status(skill, member, library).learnable()) return skill;
  return nullptr;
}

// The action screen's confirmation for the first member free to act.
void send_one_on_an_action(Json& record, int64_t year) {
  using namespace action_arrangement;
  for (Json& member : save_record::members(record)) {
    if (!save_record::_can_act(member)) continue;
    const Json skill = learnable_skill(record, member);
    // A learnable skill wins over the calendar; without one, year 6 gives an expedition and year 7
    // a cultivation.
    const int action = !skill.is_null() ? STUDY : year % 3 == 0 ? EXPEDITION : CULTIVATE;
    save_record::set_action(member, _action_record(action, static_cast<int>(year % 4), skill));
    save_record::set_action_points(record, save_record::action_points(record) - 1);
    return;
  }
}

// The gatehouse's confirmation, pressed on the selected candidate.
void recruit(Rng& rng, Json& record, int64_t year) {
  RecruitmentPool::Pool pool = RecruitmentPool::roll(rng, record, kSurname);
  for (int i = 0; i < kRecruitsPerYear; ++i) {
    std::optional<Json> person = RecruitmentPool::take_selected(pool);
    if (!person) break;
    save_record::members(record).push_back(std::move(*person));
    save_record::set_action_points(record, save_record::action_points(record) - 1);
  }
  RecruitmentPool::_persist_pool(record, pool, year);
}

}  // namespace

Json long_game_clan(Rng& rng, int years) {
  const Founder founder = roll_founder(rng, kSurname);
  Json record = SaveManager::make_new_save(kSurname, "crane", founder.record());
  // Runs years - 1 times, so 300 plays 299 turns, and 1 or less returns the newly founded clan.
  for (int i = 1; i < years; ++i) {
    const int64_t year = save_record::progress_year(record);
    recruit(rng, record, year);
    send_one_on_an_action(record, year);
    YearEnd::ensure_settled(record, &rng);
    YearTurn::enter_next_year(record, year);
  }
  return record;
}

Json hand_grown_clan(const Json& record, size_t living) {
  Json grown = record;
  Json& members = save_record::members(grown);
  // Holds copies, not pointers into members, because the push_back below can reallocate that
  // array.
  std::vector<Json> alive;
  for (const Json& member : members)
    if (ClanPeople::is_living(member)) alive.push_back(member);
  size_t count = alive.size();
  // Cycles through the originals: 3 living and a target of 8 append numbers 0, 1, 2, 0, 1. With
  // nobody alive the loop ends before the modulo could divide by zero.
  for (size_t i = 0; count < living && !alive.empty(); ++i, ++count) members.push_back(alive[i % alive.size()]);
  return grown;
}

}  // namespace kh
