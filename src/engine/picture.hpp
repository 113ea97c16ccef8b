#pragma once
// A picture control: a texture (or an atlas region of it) drawn into the control's rectangle,
// stretched, kept in proportion and centred, or kept in proportion and covering the control
// with the overflow cut off. Takes no presses unless told to.
#include "engine/textured_control.hpp"

namespace kh {

enum class StretchMode { Stretch, KeepAspectCentered, KeepAspectCovered };

class Picture : public TexturedControl {
 public:
  Picture() = default;
  explicit Picture(TexturePtr texture, StretchMode mode = StretchMode::Stretch)
      : TexturedControl(std::move(texture)), stretch_(mode) {}

  StretchMode stretch() const { return stretch_; }
  void set_stretch(StretchMode mode) { assign(stretch_, mode); }

  // Where the picture lands, in the control's units, and which texture pixels it shows there.
  struct Placement {
    Rect dest;
    Rect source;
  };
  std::optional<Placement> placement() const;

 protected:
  void draw(Painter& painter) override;

 private:
  bool draw_prescaled(Painter& painter, const Placement& place);

  StretchMode stretch_ = StretchMode::Stretch;
  // The shown part resized to the window pixels it covers, for the software renderer.
  struct Prescaled {
    TexturePtr source;
    PixelRect part;
    int width = 0, height = 0;
    TexturePtr texture;  // made at the second draw at this size
  } prescaled_;
};

}  // namespace kh
