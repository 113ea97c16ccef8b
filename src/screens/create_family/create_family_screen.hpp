#pragma once
// The clan founding screen `create_family`: the player types the clan's surname, one or two
// characters, and picks one of twelve emblems; "下一步" hands both to the founder screen through
// PreviewConfig and opens it. "< 返回" and Esc lead back to the title screen. The screen never
// reads or writes the save, and every entry starts afresh from "顾" and plum.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/line_edit.hpp"
#include "engine/picture.hpp"
#include "kit/layered_screen.hpp"

namespace kh {

class CreateFamilyScreen final : public LayeredScreen {
 public:
  static constexpr double EMBLEM_SIZE = 220;
  static constexpr double EMBLEM_COL_GAP = 28, EMBLEM_ROW_GAP = 40;
  static constexpr double EMBLEM_ORIGIN_Y = 768;
  static constexpr double OVERLAY_SCALE = 1.002;
  static constexpr Vec2 OVERLAY_OFFSET{0.18, -0.2};
  static constexpr double OVERLAY_THICKEN = 0.9;
  static constexpr int SURNAME_MAX = 2;

  // The twelve emblems in grid order, four a row.
  static const std::array<std::string_view, 12> EMBLEM_IDS;

  // The characters of `value` in order, skipping spaces, tabs and ideographic spaces, until
  // two are kept. Nothing else is filtered.
  static std::string _sanitize_surname(std::string_view value);

  // Where an emblem's picture and its selection overlay sit in the cell (not rounded).
  static Rect _place_emblem_art(std::string_view id);
  static Rect _place_overlay(std::string_view id);

  const std::string& selected_emblem() const { return selected_emblem_; }

 protected:
  void on_enter_tree() override;
  void _go_back() override;

 private:
  void _add_surname_field(Control& root);
  void _add_emblem_grid(Control& root);
  void _add_establish_button(Control& root);
  void _on_surname_changed(const std::string& value);
  void _sync_surname_display();
  bool _can_establish() const;
  void _refresh_establish();
  void _select_emblem(std::string_view id);
  void _establish_family();

  std::string selected_emblem_ = "plum";
  std::map<std::string, Picture*, std::less<>> emblem_overlays_;
  LineEdit* surname_edit_ = nullptr;
  Label* surname_display_ = nullptr;
  Button* establish_button_ = nullptr;
  Button* back_button_ = nullptr;
};

}  // namespace kh
