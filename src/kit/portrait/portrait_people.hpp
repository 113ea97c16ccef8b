#pragma once
// A person's portrait as every screen sets it up, and the three small readings of a person
// that every screen shows beside it: the sheet cell of an age, the age word and the name.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "kit/portrait/portrait_framed.hpp"

namespace kh {

using Json = nlohmann::json;

inline constexpr std::string_view PORTRAIT_FRAME_PATH = "assets/ui/public/portrait-frame-base.png";

// The sheet cell for an age: 0 below 30, 1 below 50, 2 below 70, else 3.
int _age_index(int age);
// "少年" below 20, "青年" below 40, "中年" below 60, else "老年".
std::string _age_stage(int age);
// The person's `surname` when the record holds one as text (even empty), else the fallback,
// then the `given_name` (empty when missing).
std::string _display_name(const Json& person, std::string_view fallback_surname);

// The game's set-up of a portrait for a person: the frame picture, the age cell (of the
// person's age, default 16, unless `cell` is given), person_scale 0.9, a transparent fill with
// the "Fill" layer hidden, and the person's sheet (save_record::portrait_sheet_path). A sheet
// path that would leave the resource folder is refused by the loader: no person shows.
void setup_person_portrait(PortraitFramed& portrait, const Json& person, std::optional<int> cell = std::nullopt);
// A new portrait in `parent` at an even position with an even square side, taking no presses,
// set up for the person.
PortraitFramed* add_person_portrait(Control& parent, Vec2 position, double side, const Json& person,
                                    std::optional<int> cell = std::nullopt);

}  // namespace kh
