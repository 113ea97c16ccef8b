// Skill icons: one per catalogue skill, at the path the catalogue gives it. Each is a round
// seal in the type colour of the skill's stat, bearing the first character of its name over
// a faint brush mark of its family. Seals differ in size and place within their square, so
// the transparent margins around them differ too.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>

#include "art/jobs.hpp"
#include "art/noise.hpp"
#include "art/paper.hpp"
#include "art/raster.hpp"
#include "art/text.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "core/rng.hpp"
#include "core/string_hash.hpp"
#include "core/utf8.hpp"

using namespace kh::art;

namespace {

constexpr int kSize = 256;

const std::map<std::string, Rgb>& stat_colours() {
  static const std::map<std::string, Rgb> colours = {
      {"力", hex(0x833f22)}, {"技", hex(0x456063)}, {"体", hex(0x415034)}, {"心", hex(0x987e52)}};
  return colours;
}

struct Icon {
  std::string id, name, stat;
};

// The faint mark behind the character: a blade stroke for 力, a needle for 技, a shield for
// 体, a spiral for 心.
void family_mark(Mask& m, const std::string& stat, Vec2 c, float r, uint32_t seed) {
  Brush b;
  b.width = r * 0.16f;
  b.dryness = 0.35f;
  b.seed = seed;
  if (stat == "力") {
    brush_stroke(m, smooth(Path{c + Vec2{-r * 0.7f, r * 0.6f}, c + Vec2{0, 0}, c + Vec2{r * 0.75f, -r * 0.7f}}, 8), b);
  } else if (stat == "技") {
    b.width = r * 0.08f;
    brush_stroke(m, Path{c + Vec2{-r * 0.75f, -r * 0.05f}, c + Vec2{r * 0.75f, r * 0.05f}}, b);
    fill_polygon(m, Path{c + Vec2{r * 0.8f, 0}, c + Vec2{r * 0.5f, -r * 0.16f}, c + Vec2{r * 0.5f, r * 0.16f}});
  } else if (stat == "体") {
    Path shield{c + Vec2{0, -r * 0.75f}, c + Vec2{r * 0.62f, -r * 0.45f}, c + Vec2{r * 0.55f, r * 0.25f},
                c + Vec2{0, r * 0.78f}, c + Vec2{-r * 0.55f, r * 0.25f}, c + Vec2{-r * 0.62f, -r * 0.45f}};
    shield.push_back(shield.front());
    b.width = r * 0.1f;
    brush_stroke(m, shield, b);
  } else {
    Path spiral;
    for (int i = 0; i <= 60; ++i) {
      const float t = i / 60.0f, a = t * 4.4f * 3.14159f;
      spiral.push_back(c + polar(r * 0.78f * t, a));
    }
    b.width = r * 0.1f;
    brush_stroke(m, spiral, b);
  }
}

bool draw_icon(const std::string& path, const Icon& icon) {
  const auto found = stat_colours().find(icon.stat);
  const Rgb colour = found != stat_colours().end() ? found->second : hex(0x833f22);
  kh::SeededRng rng(uint64_t(kh::hash_seed(icon.id)));
  const float r = kSize * float(rng.real_range(0.26, 0.47));
  const float room = kSize * 0.5f - r - 4;
  const Vec2 c{kSize * 0.5f + float(rng.real_range(-room, room)), kSize * 0.5f + float(rng.real_range(-room, room))};
  Canvas canvas(kSize, kSize);
  Mask disc(kSize, kSize);
  fill_disc(disc, c, r);
  // Worn edge of the seal.
  const uint32_t wear = rng.next_u32();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = length(Vec2{x + 0.5f, y + 0.5f} - c) / r;
      if (d > 0.88f) disc.at(x, y) *= smoothstep(0.2f, 0.45f, value_noise(x / 4.0f, y / 4.0f, wear));
    }
  canvas.paint(disc, colour);
  Mask mark(kSize, kSize);
  family_mark(mark, icon.stat, c, r, rng.next_u32());
  canvas.paint(mark, mix(colour, kPaper, 0.35f), 0.55f);
  Mask ring(kSize, kSize);
  stroke_ring(ring, c, r * 0.86f, std::max(1.5f, r * 0.03f));
  canvas.paint(ring, kPaper, 0.7f);
  const std::string glyph = kh::utf8::substr(icon.name.empty() ? icon.stat : icon.name, 0, 1);
  if (std::optional<Mask> text = text_mask(glyph, int(r * 1.15f))) {
    const int tx = int(c.x - text->width() / 2.0f), ty = int(c.y - text->height() / 2.0f);
    canvas.paint(*text, kPaper, 0.95f, Blend::over, tx, ty);
  }
  return canvas.save_png(path, true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RESOURCE_DIR SKILL_CATALOG\n", argv[0]);
    return 2;
  }
  const std::optional<std::string> text = kh::read_file(argv[2]);
  const kh::Json catalog = kh::parse_json(text ? *text : "");
  if (!catalog.is_object()) {
    std::fprintf(stderr, "%s: no skill catalogue at %s\n", argv[0], argv[2]);
    return 1;
  }
  const kh::Json& registry = kh::read_object(catalog, "icon_registry");
  kh::paths::set_resource_root(".");
  std::map<std::string, Icon> by_path;  // one picture per path, even if skills share it
  for (const kh::Json& skill : kh::read_array(catalog, "skills")) {
    std::string path = kh::read_text(kh::read_object(registry, kh::read_text(skill, "icon_key")), "path");
    const std::string set = kh::read_text(skill, "icon_set"), file = kh::read_text(skill, "icon_file");
    if (path.empty() && !set.empty() && !file.empty()) path = "assets/ui/public/skill/" + set + "/" + file;
    // Paths from data stay inside the resource folder.
    const std::optional<std::string> inside = kh::paths::resource_path(path);
    if (path.empty() || !inside) continue;
    Icon icon{kh::read_text(skill, "id"), kh::read_text(skill, "display_name", kh::read_text(skill, "name")),
              kh::read_text(skill, "stat")};
    std::string relative = *inside;
    if (relative.rfind("./", 0) == 0) relative.erase(0, 2);
    by_path.emplace(relative, icon);
  }
  std::vector<Job> jobs;
  for (const auto& [path, icon] : by_path)
    jobs.push_back({path, [icon = icon](const std::string& full) { return draw_icon(full, icon); }});
  return run_jobs(argc, argv, jobs);
}
