#include "kit/popups/follow_star.hpp"

#include "engine/image.hpp"
#include "kit/pictures.hpp"

namespace kh {

std::string_view filled_star_svg() {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024">)"
         R"(<path fill="#9e3428" d="M786.4 921.3 L511.2 729.7 L235.9 921.3 L333.0 600.3 L65.8 397.7 )"
         R"(L401.0 390.9 L511.2 74.1 L621.3 390.9 L956.5 397.7 L689.3 600.3 Z"/></svg>)";
}

TexturePtr follow_star_texture(bool filled, int pixel_size) {
  if (!filled) return _svg_icon(FOLLOW_STAR_PATH, pixel_size);
  auto image = Image::decode_svg(filled_star_svg(), pixel_size, pixel_size);
  return image ? Texture::create(std::move(*image)) : nullptr;
}

}  // namespace kh
