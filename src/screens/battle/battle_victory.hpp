#pragma once
// The victory record of the decade battle: the decade is marked cleared and, on its first
// victory only, every member who fought counts one more battle and the winning team is kept as
// a harvest file. Written into the save service's record and saved at once; an empty record
// writes nothing.
#include <cstdint>
#include <string_view>

namespace kh {

class SaveManager;

namespace battle_victory {

// `year` is the year the battle was entered in; `surname` completes the fighters' names.
void record_victory(SaveManager& saves, int64_t year, std::string_view surname);

}  // namespace battle_victory
}  // namespace kh
