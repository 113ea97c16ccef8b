#pragma once
// The paper frame around every panel, pop-up card and dialog: a rounded paper fill under a
// nine-patch picture of a painted frame (the rail), both taking no presses; and the thin rule
// drawn between sections. The frame's scale, patch margin and fill inset come from the frame
// tune file, read anew each time a frame is built (kit/tune_files.hpp).
#include <optional>
#include <string>
#include <string_view>

#include "engine/control.hpp"
#include "engine/texture.hpp"
#include "kit/tune_files.hpp"

namespace kh {

inline constexpr std::string_view FRAME_PATH = "assets/ui/public/recruitment-roster-outer-frame.png";
inline constexpr std::string_view ROSTER_FRAME_PATH = FRAME_PATH;
inline constexpr std::string_view FRAME_TUNE_PATH = "assets/ui/test/recruit-roster-frame-tune.json";
inline constexpr std::string_view LINE_INSET_TUNE_PATH = "assets/ui/test/recruit-line-inset-tune.json";
inline constexpr int ROSTER_FILL_RADIUS = 40;

// What a frame takes instead of the tune file's values (the fill radius instead of 40).
struct PaperFrameLook {
  std::optional<double> scale;
  std::optional<int> margin;
  std::optional<int> fill_inset;
  std::optional<int> radius;
};
// The slim year bars.
inline constexpr PaperFrameLook SLIM_BAR_FRAME{0.34, 32, 8, 20};

// Adds the paper fill and the rail to the host, before the host's content so that the content
// draws over them. The two layers ("PaperFill", "PaperRail") follow the host's size.
void _add_paper_frame(Control& host, const PaperFrameLook& look = {});

// The frame picture at a scale below 1 (each side even and at least 4 pixels), resized anew
// at each call; at 0.995 or more, or without pixels, the loaded picture itself.
TexturePtr _scaled_frame_texture(double scale);

// Inset of content from the edge of a paper-framed panel: even(fill inset + 16), 32 by default.
double _content_gap();
// The same for a pop-up card's tabs and lists: even(fill inset + 24), 40 by default.
double _card_margin();

// A panel in the paper frame at `rect` in `parent`, taking the presses its content leaves, so
// that none reach what lies beneath it.
Control* add_paper_panel(Control& parent, const Rect& rect, std::string name);
// The content area of a panel, `inset` inside its edge, passing on the presses its controls
// leave.
Control* add_panel_content(Control& panel, double inset, std::string name);

// A thin rule (ROW_DIVIDER, 2 high) at an even position and width, taking no presses.
Control* _add_header_rule(Control& parent, double x, double y, double w);
Control* _add_mid_rule(Control& parent, Vec2 position, double width);

}  // namespace kh
