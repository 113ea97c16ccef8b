#pragma once
// The buttons every screen builds the same way. All are flat: their look is drawn by layers
// that take no presses, so the whole rectangle takes the press, and a press runs the given
// action once. Positions and sizes pass through even rounding here; the audio service gives
// each button its click.
//
//   _add_red_confirm_button(*card, {192, 286, 234, 78}, "确认", [this] { confirm(); });
//   confirm_ = _add_confirm_button(*root, _confirm_rect(CONFIRM_SIZE, ConfirmPlacement::ByY),
//                                  "确认安排", [this] { open_summary(); });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/button.hpp"
#include "engine/style_box.hpp"
#include "kit/palettes.hpp"

namespace kh {

using Action = std::function<void()>;

// Red fill (SELECT_RED, radius 4) with a paper inner line inset 6, and a white 28 px caption;
// the same in every state.
Button* _add_red_confirm_button(Control& parent, const Rect& rect, std::string text_value, Action callback);

// A framed press area: a flat button holding only a line frame (paper fill, LINE_BTN lines 4
// and 2, the inner line at `inner_inset`); tabs, cards, tiles and drop-downs put their own
// content on it. The frame comes back for recolouring.
class LineFrame;
struct FramedButton {
  Button* button;
  LineFrame* frame;
};
FramedButton add_framed_button(Control& parent, const Rect& rect, double inner_inset, Action on_press);
// Colours a line frame as selected (SELECT_RED) or not (LINE_BTN), the inner line at 85 %.
void paint_selected(LineFrame& frame, bool selected);

// How a paper button looks: framed in two lines (the inner one at `inner_inset`), framed in its
// outer line only, or a bare SELECT_RED caption without any frame, for a quiet "移除" or "删除"
// beside framed buttons.
enum class TextButtonLook { Framed, OuterLine, RedText };

// Paper button: a framed button (the frame named "LineFrame", hidden for RedText) with an
// INK_DEEP caption.
Button* _add_text_button(Control& parent, const Rect& rect, std::string text_value, Action callback,
                         int font_size = 28, TextButtonLook look = TextButtonLook::Framed, double inner_inset = 6);

// The bottom call-to-action.
inline constexpr std::string_view CONFIRM_BTN_PATH = "assets/ui/public/recruitment-confirm-button-empty.png";
inline constexpr std::string_view CONFIRM_TUNE_PATH = "assets/ui/test/recruit-confirm-tune.json";
inline constexpr Vec2 CONFIRM_SIZE_LARGE{758, 226};  // action arrangement, recruitment, pre-battle team
inline constexpr Vec2 CONFIRM_SIZE_SMALL{462, 138};  // year-end events, battle
inline constexpr double CONFIRM_BOTTOM_GAP = 40;

enum class ConfirmPlacement {
  ByBottomGap,  // CONFIRM_BOTTOM_GAP above the canvas bottom
  ByY,          // at CONFIRM_DEFAULT_Y, or the tune file's y
};
// The call-to-action's rectangle: the screen's size unless the tune file gives w and h,
// centred across the canvas, placed as asked. Reads the tune file at each call.
Rect _confirm_rect(Vec2 confirm_size, ConfirmPlacement placement);
// The picture at `path` stretched over the whole button, no margins.
std::shared_ptr<const StyleBox> _confirm_style(std::string_view path);
// The picture look in every state, the caption in the display font at 52 with a 2-pixel
// outline of 5c140d: white, fcedd4 under the pointer, d6bc9f pressed, white at 45 % disabled.
Button* _add_confirm_button(Control& canvas, const Rect& rect, std::string caption, Action action);

// The back link: its own text in the display font, coloured by state, no background. A link
// drawn over pictures carries a dark outline around its glyphs, so it reads on any backdrop.
struct BackLink {
  std::string text;
  int font_size;
  Color color, hover, pressed;
  Rect rect;
  int outline = 0;
  Color outline_color = Color::black();
};
inline constexpr Rect BACK_RECT_HEADER{36, 30, 140, 84};
inline constexpr Rect BACK_RECT_FOUNDING{290, 1534, 500, 84};
inline const BackLink HEADER_BACK_LINK{"< 返回", 52, Color::white(), Color::rgb(0xf0e5cf), Color::rgb(0xd8cbb3),
                                       BACK_RECT_HEADER, 3, Color::rgb(0x1c1714, 0.85f)};
inline const BackLink FOUNDING_BACK_LINK{"< 返回", 52, paper_palette::INK, paper_palette::RED,
                                         Color::rgb(0x473f38), BACK_RECT_FOUNDING};
inline const BackLink RETREAT_LINK{"< 撤退", 40, card_palette::INK_DEEP, card_palette::MUTED, card_palette::INK,
                                   BACK_RECT_HEADER};
Button* _add_back_button(Control& canvas, const BackLink& link, Action on_back);

// The close mark "×" of cards and dialogs.
inline constexpr double CLOSE_SIZE = 84;
inline constexpr int CLOSE_FONT = 60;
inline constexpr double CLOSE_INSET = 36;
struct CloseColors {
  Color normal = card_palette::MUTED;
  std::optional<Color> hover = card_palette::INK_DEEP;  // none: the same under the pointer
};
// Where the mark sits on a card W wide: a pop-up's corner at `inset`, or a dialog's corner
// (W − 110, 26).
Vec2 _close_corner(double card_width, double inset = CLOSE_INSET);
Vec2 _close_dialog_corner(double card_width);
Button* _add_close(Control& card, Vec2 position, Action on_close, const CloseColors& colors = {});

// A picture look for a button: the picture stretched over it, times `tint`, with content
// margins (48 left and right, 28 top and bottom unless given).
std::shared_ptr<const StyleBox> _texture_style(std::string_view path, Color tint,
                                               Margins content = {48, 28, 48, 28});

}  // namespace kh
