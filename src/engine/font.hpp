#pragma once
// Typefaces. A Font is a list of faces tried in order for each character; characters none of
// them has come from the system's fallback faces (those fontconfig offers for Chinese, then the
// default face, then any face that has the character), so text is never left unreadable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

// One face of a font file (a collection such as .ttc holds several, by index).
struct FontFace {
  std::string file;
  int index = 0;
  friend bool operator==(const FontFace&, const FontFace&) = default;
  friend auto operator<=>(const FontFace&, const FontFace&) = default;
};

class Font {
 public:
  Font() = default;  // no faces of its own: its text comes from the fallback faces alone
  Font(std::vector<FontFace> faces, std::string name);

  // The font file's first face, or nullopt when the file is missing or not a font.
  static std::optional<Font> open_file(const std::string& path);

  const std::vector<FontFace>& faces() const { return faces_; }
  const std::string& name() const { return name_; }
  bool has_own_faces() const { return !faces_.empty(); }
  // Names the faces, for cache keys: equal keys draw equal text.
  const std::string& key() const { return key_; }

  friend bool operator==(const Font& a, const Font& b) { return a.key_ == b.key_; }

 private:
  std::vector<FontFace> faces_;
  std::string name_;
  std::string key_;
};

// Looking faces up through fontconfig. Each answer is remembered for the run.
namespace system_fonts {

// A regular face of exactly this family (no substitute), at the given OpenType weight.
std::optional<FontFace> find_family(std::string_view family, int weight = 400);
// The face fontconfig prefers for Chinese text.
std::optional<FontFace> find_chinese();
// The faces every font falls back to, in order: Chinese first, then the default face.
const std::vector<FontFace>& fallback_faces();
// A face that has this character, when any installed face does.
std::optional<FontFace> find_for_char(char32_t c);

}  // namespace system_fonts

}  // namespace kh
