#pragma once
// The base of the picker pop-ups (the member picker, the skill picker): they fill the screen's
// design canvas on layer 40, start hidden and let presses through; an opening shows them above
// their siblings and rebuilds their whole content (a scrim that closes them, then a paper card
// with its close mark and title); close() hides them and emits `closed`. As layers, Esc closes
// them while open.
//
// A picker derives from it, gives it its name, and in its own open(...) calls show_on_top()
// and then rebuild_card(), on which it builds its tabs and list:
//
//   void RecruitPicker::open(...) {
//     show_on_top();
//     Control* card = rebuild_card(CARD_RECT, "招募", font);
//     ...
//   }
#include <string>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/layer.hpp"

namespace kh {

class PickerPopup : public Control, public Layer {
 public:
  static constexpr int LAYER = 40;
  // The title band: 90 high, from 36 below the card's top.
  static constexpr double TITLE_Y = 36;
  static constexpr double TITLE_H = 90;

  bool is_open() const override { return visible(); }
  void close() override;

 protected:
  explicit PickerPopup(std::string name);
  void on_enter_tree() override;
  // Visible, taking presses, last among its siblings.
  void show_on_top();
  // Discards the old content and builds the scrim and the card; returns the card.
  Control* rebuild_card(const Rect& card_rect, std::string title, const Font& font);

 private:
  Control* content_ = nullptr;
};

}  // namespace kh
