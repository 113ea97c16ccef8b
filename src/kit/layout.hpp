#pragma once
// The design canvas and even rounding every screen and pop-up lays out with. Each screen
// builds everything inside its `design_root`, a plain container of DESIGN_SIZE that is scaled
// and centred in the screen; pop-ups live inside it too and so never need a fit of their own.
// Every position and size a screen gives a control passes through _even or _even_vec.
#include <string>

#include "engine/control.hpp"
#include "engine/design_canvas.hpp"

namespace kh {

inline constexpr Vec2 DESIGN_SIZE = kDesignSize;

// The largest even whole number not above v: 7.9 → 6, 8 → 8, 1 → 0, −0.5 → −2, −3 → −4.
double _even(double v);
Vec2 _even_vec(Vec2 p);
// Both corners' position and the size through _even.
Rect _even_rect(const Rect& r);

// Scales the canvas by min(width / 1080, height / 1920) of the screen and centres it (not
// rounded). Nothing without a canvas, or while the screen has no size.
void _fit_design(const Control& screen, Control* design_root);

// A plain area at the rectangle (through even rounding), named when a name is given, taking
// no presses (its children still can): the frame every panel, row and bar is built in.
Control* add_area(Control& parent, const Rect& rect, std::string name = {});

// Adds the screen's design_root (named so): DESIGN_SIZE, no press handling of its own, no
// clipping; fitted now and again whenever the screen's size changes.
Control* _add_design_root(Control& screen);

}  // namespace kh
