#pragma once
// A picture ready to draw: the image in memory behind it, uploaded to the renderer the first
// time it is drawn (and again for a new renderer). The image stays readable, so pictures can
// be cut, scanned and resized after loading, unless the one drawing it says it is only ever
// drawn from then on (drawn_only): then the memory copy is given back once uploaded.
#include <memory>

#include "engine/image.hpp"
#include "engine/painter.hpp"

namespace kh {

class Texture {
 public:
  explicit Texture(Image image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {}
  static std::shared_ptr<Texture> create(Image image) { return std::make_shared<Texture>(std::move(image)); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Empty once given back after the upload (see drawn_only).
  const Image& image() const { return image_; }

  // The copy on this renderer, uploaded now when there is none yet; empty when it fails.
  const GpuTexture& gpu(SDL_Renderer* renderer) const;
  // The same for a picture that nothing reads again, only draws: once uploaded, its memory
  // copy is given back (on the software renderer the upload is itself a full copy).
  const GpuTexture& drawn_only(SDL_Renderer* renderer) const;
  // Whether the memory copy was given back and the renderer copy went with its renderer, so
  // the picture can never be drawn again. Caches take such a picture for one not made yet.
  bool spent() const { return pixels_given_back_ && !gpu_.sdl(); }
  // Lets go of the renderer copy of a picture nothing draws for now (kept in memory for a later
  // screen); the next draw uploads it again. Nothing for a picture whose memory copy is gone.
  bool uploaded() const { return gpu_.sdl() != nullptr; }
  void drop_upload() const {
    if (!pixels_given_back_) gpu_ = GpuTexture();
  }

 private:
  mutable Image image_;
  int width_, height_;
  mutable GpuTexture gpu_;
  mutable bool pixels_given_back_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace kh
