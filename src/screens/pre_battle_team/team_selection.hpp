#pragma once
// What the team selection screen decides, apart from what it draws: the battle team of up to
// five members with the skills each carries, the named presets, the member waiting for the
// loadout pop-up, and what is written back into the save record. The screen calls these
// operations from its buttons and pop-up signals, then saves and repaints.
//
// Members are never copied: operations that need the clan take the save record's `members`
// list (the live records), so a follow mark set here is in the save record at once.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kh {

using Json = nlohmann::json;

class TeamSelection {
 public:
  static constexpr int TEAM_CAP = 5;
  static constexpr int PRESET_CAP = 10;
  static constexpr int PRESET_NAME_MAX = 8;

  // Entering: the decade's rival is drawn into the record when due, and the stored team is
  // taken over with every slot whose member no longer lives dropped and every gender filled in
  // from the member found. `persists()` tells whether the record may be written at all: a
  // record that is still empty (no save, or a damaged one) is never replaced by a team alone.
  void _load_state(Json& record);
  bool persists() const { return persists_; }

  // "加入": Joined (the member carries all of its at most two skills), NeedsLoadout (more than
  // two: the loadout pop-up opens with `loadout_preselect()`, and the member joins only on its
  // confirmation), or Refused (team full, or already on it).
  enum class Join { Refused, Joined, NeedsLoadout };
  Join _try_join(const Json& person);
  // Appends a slot unless the person is empty, has no id above 0, is on the team already or the
  // team is full; true when it did.
  bool _add_slot(const Json& person, const Json& skill_ids);
  // A tap on a line-up column: the slot's member must still live. True when the loadout
  // pop-up is to open on that member (see `editing_member` and `loadout_preselect()`).
  bool _edit_slot(const Json& members, int index);
  void _on_loadout_confirmed(const Json& skill_ids);
  void _on_loadout_cancelled();
  // "移除"; an index outside the team changes nothing (false).
  bool _remove_slot(int index);

  // "保存": the name trimmed and cut to PRESET_NAME_MAX characters; false (nothing stored) for
  // an empty name, an empty team or PRESET_CAP presets.
  bool _save_preset(std::string_view name);
  // "载入": the preset's slots whose members still live, at most TEAM_CAP; false for an index
  // outside the presets.
  bool _apply_preset(const Json& members, int index);
  bool _delete_preset(int index);

  // Writes the team, the presets, the members (record entries only) and the rival into the
  // record. The caller saves.
  void _persist(Json& record) const;

  // The decade: cleared when the stored cleared index is the decade of the year.
  bool _is_decade_cleared(const Json& record) const;
  int _missing_skill_slot_count() const;
  static std::string _battle_readiness_hint(int slot_count, int missing_skills);
  // The readiness hint of the present team (empty while the decade is cleared).
  std::string readiness_hint(const Json& record) const;

  // A preset name as it is stored: spaces trimmed at both ends (the ideographic space and the
  // other Unicode spaces too), then at most PRESET_NAME_MAX characters, never cut inside one.
  static std::string preset_name(std::string_view raw);
  // The name field's text without its leading and trailing spaces.
  static std::string trimmed(std::string_view raw);

  const Json& slots() const { return slots_; }
  const Json& presets() const { return presets_; }
  const Json& enemy() const { return enemy_; }
  // The member the loadout pop-up is open for (a copy), while one is pending or edited.
  const Json& pending_join() const { return pending_join_; }
  int editing_index() const { return editing_index_; }
  const Json& loadout_preselect() const { return preselect_; }

 private:
  Json slots_ = Json::array();
  Json presets_ = Json::array();
  Json enemy_ = Json::object();
  Json pending_join_ = Json::object();
  Json preselect_ = Json::array();
  int editing_index_ = -1;
  bool persists_ = false;
};

}  // namespace kh
