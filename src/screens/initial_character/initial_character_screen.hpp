#pragma once
// The founder screen `initial_character`, the last step of founding a clan: it rolls the
// founder (portrait, given name, four stats and growths, age 16), lets the player roll again
// as often as they like ("换一位"), and "立族" writes the first save and opens the clan home;
// over an existing save it asks first. "< 返回" and Esc go back to the founding screen.
//
// From the title plaque down: the framed portrait with the vertical name plate beside its
// ring, four stat cards under the ring, the reroll button, a three-slice divider and three rule
// cards, each a fixed gap below the one above; the back link and "立族" stand near the bottom.
#include <array>
#include <string>

#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/label.hpp"
#include "kit/layered_screen.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "screens/initial_character/founder_roll.hpp"

namespace kh {

class Overlay;
class Picture;
class PortraitFramed;

class InitialCharacterScreen final : public LayeredScreen {
 public:
  static constexpr double PORTRAIT_SIZE = 472;
  static constexpr double PORTRAIT_TOP = 232;
  static constexpr double PORTRAIT_RING_OUTER_UV = 0.48;
  static constexpr double PERSON_SCALE = 0.9;
  static constexpr double NAME_WIDTH = 92;
  static constexpr double NAME_GAP_FROM_RING = 2;
  static constexpr double NAME_PAD_Y = 26, NAME_CONTENT_PAD_X = 6;
  static constexpr int NAME_CHAR_SIZE = 48;
  static constexpr double NAME_LINE_SPACING = 0;
  static constexpr int NAME_AGE_SIZE = 30;
  static constexpr double NAME_AGE_LINE_H = 44;
  static constexpr double NAME_DIVIDER_GAP = 10;
  static constexpr double STAT_GAP_FROM_RING = 4;
  static constexpr Vec2 STAT_CARD_SIZE{402, 112};
  static constexpr double STAT_COL_GAP = 24, STAT_ROW_GAP = 16;
  static constexpr double REROLL_GAP_FROM_STATS = 20;
  static constexpr Vec2 REROLL_SIZE{300, 88};
  static constexpr double DIVIDER_DRAW_H = 36;
  static constexpr double DIVIDER_LEFT_END_SRC = 360, DIVIDER_RIGHT_END_SRC = 360;
  static constexpr double DIVIDER_MID_DRAW_W = 828;
  static constexpr double DIVIDER_GAP_FROM_REROLL = 12, TIP_GAP_FROM_DIVIDER = 12;
  static constexpr Vec2 TIP_SIZE{264, 330};
  static constexpr double TIP_GAP = 18;

  // The name block's height for a name of `char_count` characters (held to 1..4) whose
  // text measures `measured` high, and the plate's height around a block of `name_h`.
  static double _name_block_height(int char_count, double measured);
  static double _name_plate_height(double name_h);

  // The three pieces of the divider for a picture of this size: the ends keep the picture's
  // proportions at the drawn height, only the middle stretches to the row of rule cards.
  struct DividerPieces {
    int width = 0;  // of the picture resized to the drawn height
    int left = 0, right = 0, mid = 0;
  };
  static DividerPieces _divider_pieces(int image_w, int image_h);

  const Founder& founder() const { return founder_; }
  const std::string& surname() const { return surname_; }

 protected:
  void on_enter_tree() override;
  std::vector<Layer*> layers() override;
  void _go_back() override;

 private:
  // Building, top to bottom.
  void _build_ui();
  void _add_portrait_block();
  double _portrait_ring_radius() const;
  double _portrait_ring_right() const;
  double _portrait_ring_bottom() const;
  Vec2 _portrait_ring_center() const;
  void _add_name_plate();
  void _layout_name_plate(int char_count);
  double _measured_name_block_height(int char_count) const;
  void _add_stat_cards();
  Vec2 _stat_grid_origin() const;
  double _stat_grid_bottom() const;
  void _add_reroll_button();
  double _reroll_bottom() const;
  void _add_divider();
  void _divider_image_piece(const Image& image, PixelRect region, Vec2 pos, Vec2 size);
  double _tip_origin_y() const;
  void _add_tip_cards();
  void _add_back_button();
  void _add_enter_button();
  void _add_overlay();

  // Behaviour.
  void _roll_character(bool exclude_current);
  void _apply_character();
  void _on_reroll();
  void _on_enter_pressed();
  void _show_overwrite();
  void _hide_overwrite();
  void _confirm_overwrite();
  void _enter_year_one();

  SaveManager* save_ = nullptr;
  std::string surname_{save_record::DEFAULT_SURNAME};
  Founder founder_;
  Control* design_root_ = nullptr;
  PortraitFramed* portrait_view_ = nullptr;
  Control* name_plate_ = nullptr;
  Label* name_label_ = nullptr;
  Control* name_divider_ = nullptr;
  Label* age_label_ = nullptr;
  std::array<Label*, 4> stat_value_labels_{};
  std::array<Label*, 4> stat_growth_labels_{};
  Label* reroll_caption_ = nullptr;
  Picture* reroll_icon_ = nullptr;
  Overlay* overlay_ = nullptr;
  Control* overwrite_panel_ = nullptr;
  Control* failure_panel_ = nullptr;
  Label* failure_reason_ = nullptr;
};

}  // namespace kh
