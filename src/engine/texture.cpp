#include "engine/texture.hpp"

namespace kh {

const GpuTexture& Texture::gpu(SDL_Renderer* renderer) const {
  if (!gpu_.usable_with(renderer) && !image_.empty()) {
    gpu_ = GpuTexture::from_rgba(renderer, image_.width(), image_.height(), image_.data(), image_.pitch());
    if (SDL_Texture* tex = gpu_.sdl()) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return gpu_;
}

}  // namespace kh
