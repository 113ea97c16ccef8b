#pragma once
// The title screen `main_menu`, the first screen of the game. It tells whether a save exists
// and lays itself out accordingly: with a save the year reached, the years left to the next
// decade battle, a large "继续" and a smaller "新的家族"; without one the motto and one large
// "新的家族". "设置" and "关于" open the settings card and the About card. F2 switches the save
// detection for testing; every layout pass prints one status line. It takes no Esc at all.
#include <string>

#include "engine/button.hpp"
#include "engine/font.hpp"
#include "engine/label.hpp"
#include "kit/layered_screen.hpp"

namespace kh {

class Overlay;
class SaveManager;
class SettingsCard;

class MainMenuScreen final : public LayeredScreen {
 public:
  static inline const Rect NEW_FAMILY_PRIMARY_RECT{286, 1048, 510, 230};
  static inline const Rect SETTINGS_RECT_HAS_SAVE{210, 1424, 320, 126};
  static inline const Rect SETTINGS_RECT_NO_SAVE{210, 1310, 320, 126};
  static inline const Rect ABOUT_RECT_HAS_SAVE{560, 1424, 320, 126};
  static inline const Rect ABOUT_RECT_NO_SAVE{560, 1310, 320, 126};
  // The community group shown and copied by the About card: a setting of the build.
  static const std::string GROUP_NUMBER;

  // Years left to the battle of the decade that `year` lies in; 0 in a battle year.
  static int _years_to_battle(long long year);

 protected:
  void on_enter_tree() override;
  // The title screen leaves Esc alone; F2 flips the save detection.
  bool takes_escape() const override { return false; }
  bool on_other_key(const InputEvent& event) override;

 private:
  void _add_title_seal();
  void _build_progress_block();
  void _build_motto_row();
  void _build_buttons();
  void _build_overlay();
  void _make_about_dialog();
  Button* _asset_button(const Rect& rect, const char* path, std::string text, int font_size, Color color,
                        Color texture_tint = Color::white());

  void _apply_save_state();
  void _refresh_progress_labels();
  void _start_game();
  void _on_new_family_pressed();
  void _open_create_family();
  void _show_panel(Control* panel);
  void _hide_overlays();
  void _copy_group_number();
  void _quit_game();

  SaveManager* save_ = nullptr;
  Font display_font_;
  Control* design_root_ = nullptr;
  Control* progress_block_ = nullptr;
  Control* progress_year_row_ = nullptr;
  Control* progress_battle_row_ = nullptr;
  Label* progress_year_label_ = nullptr;
  Label* progress_battle_label_ = nullptr;
  Control* motto_row_ = nullptr;
  Button* continue_button_ = nullptr;
  Button* new_family_button_ = nullptr;
  Button* new_family_primary_button_ = nullptr;
  Button* settings_button_ = nullptr;
  Button* about_button_ = nullptr;
  Overlay* overlay_host_ = nullptr;
  SettingsCard* settings_panel_ = nullptr;
  Control* about_panel_ = nullptr;
  Control* overwrite_panel_ = nullptr;
};

}  // namespace kh
