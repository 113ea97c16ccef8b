#pragma once
// A picture ready to draw: the image in memory behind it, uploaded to the renderer the first
// time it is drawn (and again for a new renderer). The image stays readable, so pictures can
// be cut, scanned and resized after loading.
#include <memory>

#include "engine/image.hpp"
#include "engine/painter.hpp"

namespace kh {

class Texture {
 public:
  explicit Texture(Image image) : image_(std::move(image)) {}
  static std::shared_ptr<Texture> create(Image image) { return std::make_shared<Texture>(std::move(image)); }

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const Image& image() const { return image_; }

  // The copy on this renderer, uploaded now when there is none yet; empty when it fails.
  const GpuTexture& gpu(SDL_Renderer* renderer) const;

 private:
  Image image_;
  mutable GpuTexture gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace kh
