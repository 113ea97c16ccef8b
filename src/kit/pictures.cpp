/*
 * Loads icons and pictures and stacks text vertically, with PreviewConfig supplying the placed
 * pictures and the fallback for icons.
 */
#include "kit/pictures.hpp"

#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/utf8.hpp"
#include "engine/texture_cache.hpp"
#include "kit/layout.hpp"
#include "kit/preview_config.hpp"

namespace kh {

TexturePtr _svg_icon(std::string_view path, int pixel_size) {
  const std::optional<std::string> full = paths::resource_path(path);
  // The text serves only as a check that the file has content, as load_svg gets the path. It can
  // exist only when full does, so full is set by the time it is dereferenced.
  const std::optional<std::string> text = full && file_exists(*full) ? read_file(*full) : std::nullopt;
  if (!text || text->empty()) return PreviewConfig::texture(path);
  return TextureCache::shared().load_svg(*full, pixel_size, pixel_size);
}

Picture* _add_texture(Control& parent, std::string_view path, const Rect& rect, bool cover, bool snap_even) {
  auto* picture = parent.add<Picture>(PreviewConfig::texture(path),
                                      cover ? StretchMode::KeepAspectCovered : StretchMode::Stretch);
  picture->set_rect(snap_even ? _even_rect(rect) : rect);
  return picture;
}

std::string _vertical_text(std::string_view value) {
  std::string out;
  for (const std::string& character : utf8::chars(value)) {
    // Breaks go before each character but the first, so none trails and an empty value stays
    // empty.
    if (!out.empty()) out += '\n';
    out += character;
  }
  return out;
}

}  // namespace kh
