#pragma once
// Small picture operations of the screens: SVG icons at a pixel size, pictures placed in a
// rectangle, and text set one character a line.
#include <string>
#include <string_view>

#include "engine/picture.hpp"

namespace kh {

// The SVG file at `path` rasterised to pixel_size × pixel_size; when its text cannot be read
// (missing or empty file), the texture loader's picture of that path.
TexturePtr _svg_icon(std::string_view path, int pixel_size);

// The picture at `path` in a control at the rectangle (taking no presses), filling it exactly,
// or with `cover` keeping its proportions and cutting off the overflow. With `snap_even` the
// position and size are even; without, used as given. Added to `parent`.
Picture* _add_texture(Control& parent, std::string_view path, const Rect& rect, bool cover = false,
                      bool snap_even = true);

// The characters of `value` one per line: "顾氏" gives "顾\n氏".
std::string _vertical_text(std::string_view value);

}  // namespace kh
