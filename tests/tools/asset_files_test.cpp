// The generated content: every file the screens name is in the build's resource folder, and
// every picture decodes at the size its screen relies on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "engine/audio/wav_reader.hpp"
#include "engine/image.hpp"

namespace {

struct Listed {
  std::string path;
  std::string rule;  // "", "=WxH" or ">=WxH"
};

std::vector<Listed> manifest() {
  std::vector<Listed> out;
  std::ifstream in(KH_ASSET_MANIFEST);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Listed item;
    words >> item.path >> item.rule;
    out.push_back(item);
  }
  return out;
}

std::string resource(const std::string& path) { return kh::join_path(KH_RESOURCE_DIR, path); }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<kh::Image> decode(const std::string& path, std::string* error) {
  if (ends_with(path, ".svg")) return kh::Image::load_svg(resource(path), 64, 64, error);
  return kh::Image::load(resource(path), error);
}

TEST(AssetFiles, ManifestListsTheScreensFiles) { EXPECT_GT(manifest().size(), 10u); }

TEST(AssetFiles, EveryListedFileIsInTheResourceFolder) {
  for (const Listed& item : manifest()) EXPECT_TRUE(kh::file_exists(resource(item.path))) << item.path;
}

TEST(AssetFiles, EveryListedPictureDecodesAtItsSize) {
  for (const Listed& item : manifest()) {
    if (ends_with(item.path, ".wav")) continue;
    std::string error;
    const std::optional<kh::Image> image = decode(item.path, &error);
    ASSERT_TRUE(image && !image->empty()) << item.path << ": " << error;
    if (item.rule.empty()) continue;
    const bool at_least = item.rule.rfind(">=", 0) == 0;
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(item.rule.c_str() + (at_least ? 2 : 1), "%dx%d", &w, &h), 2) << item.rule;
    if (at_least) {
      EXPECT_GE(image->width(), w) << item.path;
      EXPECT_GE(image->height(), h) << item.path;
    } else {
      EXPECT_EQ(image->width(), w) << item.path;
      EXPECT_EQ(image->height(), h) << item.path;
    }
  }
}

// Share of a cell's pixels that are opaque, and a fingerprint of its colours.
struct CellLook {
  double opaque = 0;
  uint64_t sum = 0;
};

CellLook look_at(const kh::Image& sheet, int cell) {
  const int w = sheet.width() / 2, h = sheet.height() / 2, ox = (cell % 2) * w, oy = (cell / 2) * h;
  CellLook out;
  long count = 0;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      const kh::Rgba p = sheet.pixel(ox + x, oy + y);
      count += p.a > 128;
      out.sum += uint64_t(p.r) * 3 + p.g * 5 + p.b * 7;
    }
  out.opaque = double(count) / (double(w / 2) * (h / 2));
  return out;
}

// Each person's sheet holds four ages of one figure on a transparent ground, every cell
// different from the others, and no two people alike.
TEST(AssetFiles, ThePaperFrameKeepsItsOrnamentsOnTheRail) {
  // Drawn at its own size in the 96-pixel corners of every pop-up, the frame must leave clear
  // what the cards place 38 or more inside their edges: the close mark's "×" (its box 36 in),
  // the skill detail's icon (40 in) and the option panel's heading rules.
  constexpr int kRailDepth = 38;
  auto frame = kh::Image::load(std::string(KH_RESOURCE_DIR) + "/assets/ui/public/recruitment-roster-outer-frame.png");
  ASSERT_TRUE(frame);
  int inked = 0;
  for (int y = 0; y < frame->height(); ++y)
    for (int x = 0; x < frame->width(); ++x) {
      const int depth = std::min({x, y, frame->width() - 1 - x, frame->height() - 1 - y});
      if (depth >= kRailDepth && frame->pixel(x, y).a > 8) ++inked;
    }
  EXPECT_EQ(inked, 0);
}

TEST(AssetFiles, EveryPersonHasAPortraitSheetOfFourAges) {
  std::vector<uint64_t> young_faces;
  for (int id = 1; id <= 50; ++id)
    for (const char* gender : {"male", "female"}) {
      char name[64];
      std::snprintf(name, sizeof name, "assets/ui/public/people/%03d-%s.png", id, gender);
      const std::optional<kh::Image> sheet = kh::Image::load(resource(name));
      ASSERT_TRUE(sheet && sheet->width() == sheet->height() && sheet->width() % 2 == 0) << name;
      std::vector<uint64_t> ages;
      for (int cell = 0; cell < 4; ++cell) {
        const CellLook look = look_at(*sheet, cell);
        EXPECT_GT(look.opaque, 0.2) << name << " cell " << cell;
        EXPECT_LT(look.opaque, 0.8) << name << " cell " << cell;
        for (uint64_t other : ages) EXPECT_NE(look.sum, other) << name << " cell " << cell;
        ages.push_back(look.sum);
      }
      for (uint64_t other : young_faces) EXPECT_NE(ages[0], other) << name;
      young_faces.push_back(ages[0]);
    }
}

// Every catalogue skill has its icon where the catalogue says, in the type colour of its
// stat, and the icons sit in their squares with margins of many sizes.
TEST(AssetFiles, EverySkillHasAnIconInItsStatColour) {
  const std::optional<std::string> text = kh::read_file(KH_SKILL_CATALOG);
  ASSERT_TRUE(text);
  const kh::Json catalog = kh::parse_json(*text);
  const kh::Json& registry = kh::read_object(catalog, "icon_registry");
  const std::map<std::string, kh::Rgba> colours = {
      {"力", {0x83, 0x3f, 0x22, 255}}, {"技", {0x45, 0x60, 0x63, 255}},
      {"体", {0x41, 0x50, 0x34, 255}}, {"心", {0x98, 0x7e, 0x52, 255}}};
  std::set<int> margins;
  for (const kh::Json& skill : kh::read_array(catalog, "skills")) {
    const std::string id = kh::read_text(skill, "id");
    std::string path = kh::read_text(kh::read_object(registry, kh::read_text(skill, "icon_key")), "path");
    if (path.empty()) path = "assets/ui/public/skill/" + kh::read_text(skill, "icon_set") + "/" + kh::read_text(skill, "icon_file");
    const std::optional<kh::Image> icon = kh::Image::load(resource(path));
    ASSERT_TRUE(icon) << id << ": " << path;
    // The commonest opaque colour must be nearer this stat's colour than any other's.
    std::map<std::string, long> votes;
    int left = icon->width();
    for (int y = 0; y < icon->height(); ++y)
      for (int x = 0; x < icon->width(); ++x) {
        const kh::Rgba p = icon->pixel(x, y);
        if (p.a < 200) continue;
        left = std::min(left, x);
        std::string nearest;
        int best = 1 << 30;
        for (const auto& [stat, c] : colours) {
          const int d = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
          if (d < best) best = d, nearest = stat;
        }
        ++votes[nearest];
      }
    const auto top = std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_NE(top, votes.end()) << id;
    EXPECT_EQ(top->first, kh::read_text(skill, "stat")) << id;
    margins.insert(left * 8 / icon->width());
  }
  EXPECT_GE(margins.size(), 3u);
}

// Every sound passes the game's WAV reader at 44,100 Hz; music lasts 20 to 40 s and loops
// without a jump: the step from its last frame back to its first is no larger than the
// largest step between two neighbouring frames inside it.
TEST(AssetFiles, EverySoundPassesTheWavReader) {
  for (const Listed& item : manifest()) {
    if (!ends_with(item.path, ".wav")) continue;
    const kh::audio::WavRead wav = kh::audio::read_wav_file(resource(item.path));
    ASSERT_EQ(wav.status, kh::audio::WavStatus::Ok) << item.path;
    EXPECT_EQ(wav.rate, 44100) << item.path;
    EXPECT_EQ(wav.bits, 16) << item.path;
    if (item.path.find("/bgm/") == std::string::npos) continue;
    const kh::audio::PcmSound& pcm = *wav.sound;
    EXPECT_GE(pcm.seconds(), 20.0) << item.path;
    EXPECT_LE(pcm.seconds(), 40.0) << item.path;
    const size_t ch = pcm.channels, frames = pcm.frames();
    int largest_step = 0;
    for (size_t i = ch; i < frames * ch; ++i)
      largest_step = std::max(largest_step, std::abs(pcm.samples[i] - pcm.samples[i - ch]));
    for (size_t c = 0; c < ch; ++c)
      EXPECT_LE(std::abs(pcm.samples[c] - pcm.samples[(frames - 1) * ch + c]), largest_step) << item.path;
  }
}

}  // namespace
