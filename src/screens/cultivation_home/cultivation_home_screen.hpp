#pragma once
// The clan home `cultivation_home`, the hub of the yearly loop: the clan name, the year, its
// season and the action points left over a seasonal landscape; four places that lead to the
// other screens, glowing when they want a visit; the countdown to the decade battle; and one
// call to action naming the next step due. It writes nothing but its two seen markers, each
// saved just before the screen it marks is opened.
//
// The state is read once per entry (home_rules.hpp) and never changes while the screen lives,
// so the glows, the landscape, the texts and the call to action all show the state found on
// entry. The settings button opens the settings card over a dimming scrim; Esc closes it, and
// otherwise goes back to the founder screen.
//
// The state and presses are in cultivation_home_screen.cpp, what the screen draws in
// cultivation_home_layout.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "screens/cultivation_home/home_rules.hpp"

namespace kh {

class Button;
class Control;
class Label;
class Overlay;
class Picture;
class SettingsCard;

namespace cultivation_home {
struct ActionBarMetrics {
  int font_size = 16;       // the "行动 N" label's size
  double text_w = 0;        // the label's width
  double text_pad = 0;      // the space on both sides of the label (a space's width)
  double orb_size = 0;      // an orb's diameter
  double orb_gap = 0;       // the gap between two orbs
  double text_orb_gap = 0;  // the gap between the label and the first orb
  double margin = 0;        // the bar's inner margin at both ends
  double orb_rim = 0;       // the transparent rim around an orb's picture
  double width = 0;         // the whole bar
};
ActionBarMetrics action_bar_metrics(const Font& font, double header_height, int64_t points);
}  // namespace cultivation_home

class CultivationHomeScreen final : public LayeredScreen {
 public:
  // At most this many action-point orbs are drawn, however large a stored maximum is.
  static constexpr int ORB_LIMIT = 12;
  static constexpr Rect CTA_RECT{180, 1620, 720, 254};

  const cultivation_home::HomeState& state() const { return state_; }

 protected:
  void on_enter_tree() override;
  // The settings overlay, then back to the founder screen.
  std::vector<Layer*> layers() override;
  void _go_back() override;

 private:
  // State and presses.
  void _load_from_save();
  void _apply_state();
  void _apply_countdown_visible();
  void _apply_cta();
  void _on_cta();
  void _on_location(std::string_view id);
  void _open_recruitment();
  void _open_mountain_gate();
  void _mark_gatehouse_seen();
  void _mark_gate_seen();
  void _on_settings();
  void _show_settings();
  void _hide_settings();
  void _return_to_main_menu();
  void _quit_game();
  void go_to(std::string_view screen);

  // Layout.
  void _build_ui();
  void _add_scene_background();
  void _add_header();
  void _add_header_bg_rail(double axis, double year_plaque_height);
  void _add_action_bar(const Rect& bar, const cultivation_home::ActionBarMetrics& metrics);
  void _add_locations();
  void _add_countdown();
  void _add_cta();
  void _add_settings_overlay();
  Label* _add_plaque_with_text(std::string_view path, const Rect& rect, std::string text, int font_size,
                               Color color, int outline, bool snap_even = true);

  ScreenRecord record_;
  cultivation_home::HomeState state_;
  Font display_font_;
  Control* canvas_ = nullptr;
  Label* clan_label_ = nullptr;
  Label* year_label_ = nullptr;
  Label* season_label_ = nullptr;
  Label* action_label_ = nullptr;
  std::vector<Picture*> orbs_;
  Control* countdown_plaque_ = nullptr;
  Label* countdown_label_ = nullptr;
  Button* cta_button_ = nullptr;
  Control* cta_content_ = nullptr;
  bool countdown_drawable_ = true;
  Overlay* settings_overlay_ = nullptr;
  SettingsCard* settings_card_ = nullptr;
};

}  // namespace kh
