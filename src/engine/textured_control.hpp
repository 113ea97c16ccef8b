#pragma once
// The base of controls that show a texture, or an atlas region of it (pictures, nine-patches).
// They take no presses unless told to.
#include <optional>

#include "engine/control.hpp"
#include "engine/texture.hpp"

namespace kh {

class TexturedControl : public Control {
 public:
  const TexturePtr& texture() const { return texture_; }
  void set_texture(TexturePtr texture) { assign(texture_, texture); }
  // Shows only this part of the texture, in texture pixels (cut to the texture); nullopt: all.
  const std::optional<PixelRect>& region() const { return region_; }
  void set_region(std::optional<PixelRect> region) { assign(region_, region); }

 protected:
  explicit TexturedControl(TexturePtr texture = nullptr) : texture_(std::move(texture)) {
    set_mouse_filter(MouseFilter::Ignore);
  }
  // The texture pixels to show; nullopt when there are none.
  std::optional<PixelRect> shown_part() const {
    if (!texture_) return std::nullopt;
    const PixelRect whole = texture_->image().bounds();
    const PixelRect part = region_ ? region_->intersected(whole) : whole;
    if (part.empty()) return std::nullopt;
    return part;
  }

 private:
  TexturePtr texture_;
  std::optional<PixelRect> region_;
};

}  // namespace kh
