#pragma once
// Volumes are set in decibels and played as linear amplitudes.
#include <cmath>

namespace kh::audio {

inline double amplitude_from_db(double db) { return std::pow(10.0, db / 20.0); }
inline double db_from_amplitude(double amplitude) { return 20.0 * std::log10(amplitude); }

}  // namespace kh::audio
