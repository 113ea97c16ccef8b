#pragma once
// Clans for measuring the screens late in a game: one led year by year through the game's own
// rules, as its screens lead it, and one made by hand far beyond anything the game makes.
#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace kh {

class Rng;
using Json = nlohmann::json;

// A clan founded in year 1 and led through `years` years: each year it takes the first two
// candidates of the gatehouse, sends one member free to act on an action (a study while the
// library holds a skill the member can learn, else an expedition every third year and a
// cultivation otherwise), settles the year and enters the next. Late in the game the portraits
// cap the living near a hundred and the dead keep growing.
Json long_game_clan(Rng& rng, int years);

// `record` with its living members copied over and over, as a hand edit would, until
// `living` of them live.
Json hand_grown_clan(const Json& record, size_t living);

}  // namespace kh
