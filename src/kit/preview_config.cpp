/*
 * Turns a resource path into a texture, whole or cut to a part. A path must first resolve inside
 * the resource folder; the request then goes to the engine's shared cache or, with the preview
 * switch on, to a direct decode kept in a second table here. When the direct route cannot deliver,
 * the shared cache is asked instead. The table and the set of warned paths are shared by all
 * callers and last until reset() empties them.
 */
#include "kit/preview_config.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/resize_cache.hpp"
#include "engine/texture_cache.hpp"

namespace kh {

namespace {

std::set<std::string>& warned_paths() {
  static std::set<std::string> paths;
  return paths;
}

// The set is keyed by path alone, so a path that has warned for one reason stays silent for any
// other until reset(). insert() reports whether the path was new, which makes the test and the
// marking one step.
void warn_once(const std::string& path, const std::string& line) {
  if (warned_paths().insert(path).second) log::warning(line);
}

// Pictures decoded with the preview switch on, keyed by path and modification time; never pruned.
std::map<std::pair<std::string, long long>, TexturePtr>& fresh_pictures() {
  static std::map<std::pair<std::string, long long>, TexturePtr> pictures;
  return pictures;
}

// A dot before the last slash belongs to a folder name: "a.b/icon" gives "", while "x/Icon.PNG"
// gives "png". The lambda takes unsigned char because std::tolower is undefined for negative
// values.
std::string lower_extension(std::string_view path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The full path of a picture in the resource folder; nothing (and a warning) for one outside it.
std::optional<std::string> inside_resources(const std::string& path) {
  std::optional<std::string> full = paths::resource_path(path);
  if (!full) warn_once(path, "Texture path outside the resource folder refused: " + path);
  return full;
}

// The engine's own cached loading.
TexturePtr load_cached(const std::string& path, const std::string& full) {
  std::string error;
  TexturePtr texture = TextureCache::shared().load(full, &error);
  if (!texture) warn_once(path, "Texture missing: " + path + " (" + error + ")");
  return texture;
}

// The format follows from the file's name, not its contents. On failure the result is empty and
// `error` holds the reason for the caller's log line.
std::optional<Image> decode_by_extension(const std::string& full, const std::string& ext, std::string* error) {
  ImageFormat format;
  if (ext == "png") {
    format = ImageFormat::Png;
  } else if (ext == "jpg" || ext == "jpeg") {
    format = ImageFormat::Jpeg;
  } else if (ext == "webp") {
    format = ImageFormat::Webp;
  } else {
    *error = "unrecognised file";
    return std::nullopt;
  }
  std::optional<std::string> bytes = read_file(full);
  if (!bytes) {
    *error = "cannot read file";
    return std::nullopt;
  }
  return Image::decode(*bytes, format, error);
}

}  // namespace

TexturePtr PreviewConfig::texture(std::string_view path_view) {
  if (path_view.empty()) return nullptr;  // no picture asked for
  const std::string path(path_view);
  const std::optional<std::string> full = inside_resources(path);
  if (!full) return nullptr;
  const std::string ext = lower_extension(path);
  // SVG has no branch in decode_by_extension, so it takes the shared cache even with the preview
  // switch on.
  if (ext == "svg" || !skip_import_cache) return load_cached(path, *full);
  const std::optional<long long> stamp = modified_time(*full);
  // Without a modification time there is no key to store under; the shared cache then loads the
  // picture or gives the warning.
  if (!stamp) return load_cached(path, *full);
  const auto key = std::make_pair(path, *stamp);
  // A file rewritten on disk has a new stamp, so it misses here and is decoded again; the entry
  // under the old stamp stays beside it.
  if (auto it = fresh_pictures().find(key); it != fresh_pictures().end()) return it->second;
  std::string error;
  std::optional<Image> image = decode_by_extension(*full, ext, &error);
  if (!image) {
    log::warning("Skip-cache texture load failed: " + path + " (" + error + ")");
    // Nothing is stored for a failed decode, so the next call tries the file again.
    return load_cached(path, *full);
  }
  return fresh_pictures()[key] = Texture::create(std::move(*image));
}

TexturePtr PreviewConfig::texture_part(std::string_view path_view, const Rect& part, int width, int height) {
  if (skip_import_cache) {  // cut from the fresh picture, so a change on disk shows here too
    const TexturePtr whole = texture(path_view);
    if (!whole) return nullptr;
    Image cut = resized_part(whole->image(), part, width, height);
    // Only the whole picture is kept on this route; the cut is made anew at each call.
    return cut.empty() ? nullptr : Texture::create(std::move(cut));
  }
  if (path_view.empty()) return nullptr;
  const std::string path(path_view);
  const std::optional<std::string> full = inside_resources(path);
  if (!full) return nullptr;
  std::string error;
  TexturePtr texture = TextureCache::shared().load_part(*full, part, width, height, &error);
  if (!texture) warn_once(path, "Texture missing: " + path + " (" + error + ")");
  return texture;
}

void PreviewConfig::reset() {
  draft_surname = save_record::DEFAULT_SURNAME;
  draft_emblem_id = "plum";
  skip_import_cache = false;
  fresh_pictures().clear();
  warned_paths().clear();
  TextureCache::shared().clear();
  ResizeCache::shared().clear();
}

}  // namespace kh
