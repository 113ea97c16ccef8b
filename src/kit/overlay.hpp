#pragma once
// The layer that shows a screen's dialogs and cards (confirmation dialogs, the settings and
// About cards): it fills the canvas above all the canvas's other children (drawing layer
// 100) and holds a dimming scrim, then the cards. Closed, it is hidden and lets presses
// through; opening it with a card shows the layer, the scrim and that card alone, and moves the
// layer to the front of the canvas. A tap on the scrim, a card's close mark or Esc (it is a
// Layer) closes it all again.
//
// Screens that build their cards once add them once; a screen that builds its dialog anew at
// every opening calls clear() first, which also makes a fresh scrim, so its tap guard runs
// from the opening.
#include <functional>
#include <memory>

#include "engine/button.hpp"
#include "engine/control.hpp"
#include "kit/layer.hpp"

namespace kh {

// A card that brings its content up to date each time the overlay shows it (the settings card).
class Refreshable {
 public:
  virtual ~Refreshable() = default;
  virtual void refresh() = 0;
};

inline constexpr int OVERLAY_LAYER = 100;

class Overlay : public Control, public Layer {
 public:
  Overlay();

  // Adds a card, hidden until shown.
  Control* add_card(std::unique_ptr<Control> card);
  // Shows the layer with `card` alone over the scrim (refreshing a Refreshable card).
  void open(Control* card);
  bool is_open() const override { return visible(); }
  void close() override;
  // Frees every card and makes a new scrim.
  void clear();

  Button* scrim() const { return scrim_; }
  // What a tap on the scrim does; none (the default) closes the overlay. A card that may only be
  // left by its own buttons gives an action that does nothing.
  void set_scrim_action(std::function<void()> action) { scrim_action_ = std::move(action); }

 private:
  void add_scrim();

  Button* scrim_ = nullptr;
  std::function<void()> scrim_action_;
};

}  // namespace kh
