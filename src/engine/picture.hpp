#pragma once
// A picture control: a texture (or an atlas region of it) drawn into the control's rectangle,
// stretched, kept in proportion and centred, or kept in proportion and covering the control
// with the overflow cut off. Takes no presses unless told to.
#include <optional>

#include "engine/control.hpp"
#include "engine/texture.hpp"

namespace kh {

enum class StretchMode { Stretch, KeepAspectCentered, KeepAspectCovered };

class Picture : public Control {
 public:
  Picture();
  explicit Picture(TexturePtr texture, StretchMode mode = StretchMode::Stretch);

  const TexturePtr& texture() const { return texture_; }
  void set_texture(TexturePtr texture);
  StretchMode stretch() const { return stretch_; }
  void set_stretch(StretchMode mode);
  // Shows only this part of the texture, in texture pixels (cut to the texture); nullopt: all.
  const std::optional<PixelRect>& region() const { return region_; }
  void set_region(std::optional<PixelRect> region);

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

  TexturePtr texture_;
  StretchMode stretch_ = StretchMode::Stretch;
  std::optional<PixelRect> region_;
  // The shown part resized to the window pixels it covers, for the software renderer.
  struct Prescaled {
    TexturePtr source;
    PixelRect part;
    int width = 0, height = 0;
    TexturePtr texture;  // made at the second draw at this size
  } prescaled_;
};

}  // namespace kh
