#pragma once
// Small builders for battle tests: fighters, skills and effects as the records the engine
// reads, with everything not given left to the engine's defaults.
#include <string>

#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"

namespace kh::battle_test {

using Json = nlohmann::json;

inline Json stats(double strength, double skill, double body, double heart) {
  return Json{{"力", strength}, {"技", skill}, {"体", body}, {"心", heart}};
}

// A fighter whose stats default to a sturdy, harmless body: 体 25 gives a pool of 100 alone,
// and no other stat moves a roll or a resistance.
inline Json fighter(const std::string& id, Json skills = Json::array(), Json stat_map = stats(0, 0, 25, 0)) {
  return Json{{"id", id}, {"name", id}, {"stats", std::move(stat_map)}, {"skills", std::move(skills)}};
}

inline Json skill(const std::string& id, Json effects, Json extra = Json::object()) {
  Json s{{"id", id}, {"name", id}, {"kind", "active"}, {"ap", 0}, {"effects", std::move(effects)}};
  s.update(extra);
  return s;
}

inline Json passive(const std::string& id, Json effects) {
  return Json{{"id", id}, {"name", id}, {"kind", "passive"}, {"effects", std::move(effects)}};
}

inline Json with(Json base, const Json& extra) {
  base.update(extra);
  return base;
}

// Damage of a fixed base from a fighter of 体 25 that draws nothing: no roll, no critical,
// and a damage type outside physical and magic, which meets no resistance.
inline Json true_damage(double base, Json extra = Json::object()) {
  return with(Json{{"type", "damage"},
                   {"damage_type", "true"},
                   {"hit_type", "none"},
                   {"coefficient", base / 25.0},
                   {"source_stat", "体"},
                   {"can_crit", false}},
              extra);
}

inline Json apply_status(Json keys) { return with(Json{{"type", "apply_status"}}, keys); }

// Everything the battle screen can read, for comparing engines and spotting changes.
inline Json public_state(const BattleState& b) {
  return Json{{"player_team", b.player_team},
              {"enemy_team", b.enemy_team},
              {"player_hp", b.player_hp},
              {"enemy_hp", b.enemy_hp},
              {"player_max_hp", b.player_max_hp},
              {"enemy_max_hp", b.enemy_max_hp},
              {"player_ap", b.player_ap},
              {"enemy_ap", b.enemy_ap},
              {"round_number", b.round_number},
              {"player_statuses", b.player_statuses},
              {"enemy_statuses", b.enemy_statuses},
              {"winner", b.winner},
              {"player_attributes", b.team_attributes("player")},
              {"enemy_attributes", b.team_attributes("enemy")}};
}

// Change of AP on the user's own side.
inline Json gain_ap(int amount) {
  return Json{{"type", "change_ap"}, {"scope", "owner_team"}, {"operation", "add"}, {"amount", amount}};
}

}  // namespace kh::battle_test
