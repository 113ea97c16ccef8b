#include "kit/display_font.hpp"

#include <optional>

#include "core/log.hpp"
#include "core/paths.hpp"

namespace kh {

namespace {

std::optional<Font>& held() {
  static std::optional<Font> font;
  return font;
}

// The named Kai-style families, then the Kai face of Debian's fonts-arphic-ukai, then whatever
// face fontconfig offers for Chinese.
Font system_font() {
  static constexpr std::string_view kFamilies[] = {"楷体",     "KaiTi",  "STKaiti",      "FangSong",
                                                   "SimSun", "AR PL UKai CN"};
  for (std::string_view family : kFamilies) {
    if (auto face = system_fonts::find_family(family, 400)) return Font({*face}, std::string(family));
  }
  if (auto face = system_fonts::find_chinese()) return Font({*face}, "Chinese fallback");
  return Font();  // only the fallback faces, if there are any at all
}

}  // namespace

const Font& DisplayFont::load_kaiti() {
  std::optional<Font>& font = held();
  if (font) return *font;
  const std::string full = paths::resource_path(PATH).value_or(std::string(PATH));
  font = Font::open_file(full);
  if (!font) {
    log::error("Bundled 汀岚书体 missing: " + full);
    font = system_font();
  }
  return *font;
}

void DisplayFont::reset() { held().reset(); }

}  // namespace kh
