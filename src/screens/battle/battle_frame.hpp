#pragma once
// Builders of the battle screen's frame that its HUD, result card and details share.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/button.hpp"
#include "engine/texture.hpp"
#include "kit/buttons.hpp"
#include "kit/palettes.hpp"
#include "screens/battle/battle_palette.hpp"

namespace kh {

class PortraitFramed;

using battle_palette::FRAME_BORDER;

// A flat line button at the even rect, taking no keyboard focus: a 2-px outer line in the border
// colour (corner radius 4) over the fill, and, only on a SELECT_RED fill, a 2-px CARD_PAPER
// inner line inset 6; the caption centred in the text colour.
Button* _add_line_button(Control& host, const Rect& rect, std::string caption, Action on_press, Color border,
                         Color text, Color fill = Color::transparent(), int font_size = 28);

// A pop-up card at the even rect in the paper frame (fill corners of `radius`), taking the presses
// its content leaves, so that none reach the battle beneath it.
std::unique_ptr<Control> _make_paper_card(std::string name, const Rect& rect, int radius);

// The picture at `path` resized (Lanczos) to even sides of at least 2; a picture without pixels
// as it was loaded.
TexturePtr _scaled_texture(std::string_view path, Vec2 size);

// The record a fighter's portrait is drawn from: the fighter itself, or, when its numbered sheet
// is missing, a copy that shows sheet 001 of the same gender.
nlohmann::json _portrait_record(const nlohmann::json& fighter);

// The fighter's framed portrait, `side` square at the even position, taking no presses.
PortraitFramed* _add_portrait(Control& host, const nlohmann::json& fighter, Vec2 position, double side = 212);

}  // namespace kh
