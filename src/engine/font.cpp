/*
 * Describes fonts as ordered lists of faces and finds installed faces through fontconfig. Each
 * lookup builds a pattern, lets best_match() complete it, and then checks the answer, because
 * fontconfig returns its nearest font even when nothing truly fits. Results, misses included, are
 * kept for the life of the process, so fonts installed later are not noticed.
 */
#include "engine/font.hpp"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

#include "engine/font_library.hpp"

namespace kh {

Font::Font(std::vector<FontFace> faces, std::string name)
    : faces_(std::move(faces)), name_(std::move(name)) {
  // Built from files and indexes in order, not from the name: faces a.ttf 0 and b.ttc 2 give
  // "a.ttf#0|b.ttc#2|".
  for (const FontFace& face : faces_) key_ += face.file + "#" + std::to_string(face.index) + "|";
}

std::optional<Font> Font::open_file(const std::string& path) {
  FontFace face{path, 0};
  // Opened just to learn whether the file is usable as a font.
  if (!font_library::open(face, 16)) return std::nullopt;
  return Font({face}, path);
}

namespace system_fonts {

namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Fontconfig's own current configuration, loaded once.
bool fontconfig_ready() {
  static const bool ready = FcInit() == FcTrue;
  return ready;
}

std::optional<FontFace> face_of(FcPattern* match) {
  // The string fetched here belongs to the pattern, so the match must outlive this call.
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  // Stays 0, the first face of the file, when the pattern names no index.
  int index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  return FontFace{reinterpret_cast<const char*>(file), index};
}

bool has_family(FcPattern* match, std::string_view family) {
  const std::string wanted(family);
  FcChar8* name = nullptr;
  // A font may list several family names, for instance in different languages; the loop ends when
  // fontconfig has no entry i.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) return true;
  }
  return false;
}

bool covers(FcPattern* match, char32_t c) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
         FcCharSetHasChar(chars, static_cast<FcChar32>(c));
}

// The best match for a pattern after fontconfig's own substitutions.
Pattern best_match(FcPattern* pattern) {
  if (!fontconfig_ready()) return nullptr;
  // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  return Pattern(FcFontMatch(nullptr, pattern, &result));
}

}  // namespace

std::optional<FontFace> find_family(std::string_view family, int weight) {
  static std::map<std::pair<std::string, int>, std::optional<FontFace>> known;
  const auto key = std::make_pair(std::string(family), weight);
  // A remembered miss is returned as well, so an absent family is searched for once per weight.
  if (auto it = known.find(key); it != known.end()) return it->second;
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(key.first.c_str()));
  // Fontconfig has its own weight scale: OpenType 700 becomes 200, its bold.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  Pattern match = best_match(pattern.get());
  std::optional<FontFace> face;
  // Without the name check, a missing family would come back as some unrelated substitute.
  if (match && has_family(match.get(), family)) face = face_of(match.get());
  return known[key] = face;
}

std::optional<FontFace> find_chinese() {
  static const std::optional<FontFace> face = [] {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    Pattern match = best_match(pattern.get());
    // "中" stands for the whole script: a face without it is no Chinese face.
    if (match && covers(match.get(), U'中')) return face_of(match.get());
    // The language match lacked the character, so any installed face that has it will do.
    return find_for_char(U'中');
  }();
  return face;
}

const std::vector<FontFace>& fallback_faces() {
  static const std::vector<FontFace> faces = [] {
    std::vector<FontFace> list;
    if (auto zh = find_chinese()) list.push_back(*zh);
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    Pattern match = best_match(pattern.get());
    // The sans-serif match may be the Chinese face again; it is then left out. The list is empty
    // if neither search finds a face.
    if (auto face = face_of(match.get()); face && (list.empty() || list.front() != *face)) {
      list.push_back(*face);
    }
    return list;
  }();
  return faces;
}

std::optional<FontFace> find_for_char(char32_t c) {
  static std::map<char32_t, std::optional<FontFace>> known;
  if (auto it = known.find(c); it != known.end()) return it->second;
  Pattern pattern(FcPatternCreate());
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars);
  // The pattern keeps its own reference to the set, so ours is released here.
  FcCharSetDestroy(chars);
  Pattern match = best_match(pattern.get());
  std::optional<FontFace> face;
  // The nearest match can still lack the character; that is stored as a miss.
  if (match && covers(match.get(), c)) face = face_of(match.get());
  return known[c] = face;
}

}  // namespace system_fonts

}  // namespace kh
