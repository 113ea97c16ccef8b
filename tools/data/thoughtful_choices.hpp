#pragma once
// What a thoughtful player chooses for one member, read from the save record alone: the action
// to send it on, and the skills it carries into battle. The typical clan of the balance table
// is led by these choices, and the playthrough test makes the same ones through the screens,
// so the rivals tuned against the one are the rivals the other meets.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kh::balance {

using Json = nlohmann::json;

inline constexpr size_t STUDIED_SKILLS = 2;  // below this many, a member studies whatever it can
inline constexpr int EXPEDITION_EVERY = 3;   // every third year, the actions are expeditions

double stat_total(const Json& person);

// The action record for a free member in `year`, given the clan's library (a set of ids):
// study of the deepest library skill it would carry into battle, or of any it can learn
// while it knows fewer than STUDIED_SKILLS; else an expedition every third year, else
// cultivation of the stat its striking skill hits with (the fastest-growing one without).
Json thoughtful_action(const Json& member, const Json& library, int64_t year);

// The ids of the skills a member carries into battle: its deepest striking skill, then the
// deepest of the rest, passive or not.
std::vector<std::string> carried_skill_ids(const Json& member);

}  // namespace kh::balance
