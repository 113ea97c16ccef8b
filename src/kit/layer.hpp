#pragma once
// The layer protocol: every pop-up, card, overlay and confirmation of a screen is a layer. A
// layer is open or not, may take a fresh Esc press, closes itself and says so by `closed`.
// Its own `open(...)` takes what that layer shows (a record, a font, a card) and is not part
// of the interface: each layer declares the one it needs.
//
// What the kit's layers do on Esc while open (false, and nothing, while closed):
//   Overlay             closes, with its dialog or card
//   PickerPopup         closes (the member picker closes an open sort menu first)
//   PersonDetailPopup   closes its own skill detail first, else itself (_escape_inner_first)
//   SkillDetailPopup    closes
//   SettingsCard        runs its host's close action
//
// A screen never writes its own chain of ifs for Esc: it derives from LayeredScreen and lists
// its layers innermost first (see kit/layered_screen.hpp).
#include "engine/signal.hpp"

namespace kh {

class Control;

class Layer {
 public:
  virtual ~Layer() = default;

  virtual bool is_open() const = 0;
  // Hides the layer (letting presses through again) and emits `closed`.
  virtual void close() = 0;
  // Offered a fresh Esc press; true when the layer took it. The default: while open, close
  // and take the key; while closed, leave it.
  virtual bool handle_escape();

  // After the layer has closed, whatever closed it (Esc, its scrim, its close mark, close()).
  Signal<> closed;
};

// Esc for a layer holding an inner layer of its own (a skill card over a person or over the
// rival's line-up): while the layer is open, an open inner layer closes first, else the layer.
// Such a layer's close() closes both, as every close() does.
bool _escape_inner_first(Layer& layer, Layer& inner);

// A layer's control on opening: shown, taking the presses (so none reach what lies beneath)
// and last among its siblings; on closing: hidden and letting presses through.
void _raise_layer(Control& layer);
void _lower_layer(Control& layer);

}  // namespace kh
