#pragma once
// The one place through which screens, pop-ups and widgets load pictures, and the two values
// the clan founding screen hands to the founder screen. Lives for the whole run; nothing of it
// is saved.
#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/texture.hpp"
#include "rules/save_record.hpp"

namespace kh {

struct PreviewConfig {
  // Founding hand-over: the surname and emblem chosen on the founding screen.
  static inline std::string draft_surname{save_record::DEFAULT_SURNAME};
  static inline std::string draft_emblem_id = "plum";
  // Preview switch: decode pictures straight from their files, keyed by modification time, so
  // a picture changed on disk shows at its next load. Nothing in the game turns it on.
  static inline bool skip_import_cache = false;

  // The picture at a path inside the resource folder, or nullptr when it cannot be loaded.
  // Paths that leave the resource folder (absolute, "..") are refused; each missing or refused
  // path is warned about once.
  static TexturePtr texture(std::string_view path);
  // The part of that picture (in fractions of it) at width × height, for a part drawn at that
  // size: only the part is kept for it (TextureCache::load_part).
  static TexturePtr texture_part(std::string_view path, const Rect& part, int width, int height);

  // Back to the defaults of a new run, with empty caches (tests).
  static void reset();
};

using Preview = PreviewConfig;

}  // namespace kh
