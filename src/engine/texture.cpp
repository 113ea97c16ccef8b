/*
 * Uploads a picture's pixels to the renderer on first draw and hands out that same copy
 * afterwards, freeing the pixels on request.
 */
#include "engine/texture.hpp"

namespace kh {

const GpuTexture& Texture::gpu(SDL_Renderer* renderer) const {
  if (!gpu_.usable_with(renderer) && !image_.empty()) {
    gpu_ = GpuTexture::from_rgba(renderer, image_.width(), image_.height(), image_.data(), image_.pitch());
    if (SDL_Texture* tex = gpu_.sdl()) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return gpu_;
}

const GpuTexture& Texture::drawn_only(SDL_Renderer* renderer) const {
  const GpuTexture& uploaded = gpu(renderer);
  // A failed upload keeps the pixels, so a later draw can try again.
  if (uploaded && !pixels_given_back_) {
    image_ = Image();
    pixels_given_back_ = true;
  }
  return uploaded;
}

}  // namespace kh
