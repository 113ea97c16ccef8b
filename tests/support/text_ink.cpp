#include "support/text_ink.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/label.hpp"
#include "engine/nine_patch.hpp"
#include "engine/scene_tree.hpp"

namespace kh::testing {

namespace {

constexpr std::uint8_t kInkAlpha = 128;  // the glyph's body, not its anti-aliased rim
constexpr double kMinOpacity = 0.1;

struct Holder {
  Rect rect;  // window pixels
  std::string name;
};

// One text's ink in window pixels: a mask over its bounding box.
struct Text {
  const Label* label = nullptr;
  int order = 0;  // drawing order
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<std::uint8_t> mask;
  int outside_clip = 0;  // inked pixels a clipping ancestor hides (not counted anywhere)
  std::optional<Holder> holder;

  // The ink grown by kInkGap on every side: what another text's ink must stay out of.
  std::vector<std::uint8_t> near;

  bool inked(int x, int y) const {
    x -= x0;
    y -= y0;
    return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x] != 0;
  }
  bool close_to(int x, int y) const {
    x -= x0 - kInkGap;
    y -= y0 - kInkGap;
    const int nw = w + 2 * kInkGap;
    return x >= 0 && y >= 0 && x < nw && y < h + 2 * kInkGap && near[static_cast<size_t>(y) * nw + x] != 0;
  }
  void grow() {
    const int nw = w + 2 * kInkGap, nh = h + 2 * kInkGap;
    near.assign(static_cast<size_t>(nw) * nh, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (mask[static_cast<size_t>(y) * w + x] != 0)
          for (int dy = 0; dy <= 2 * kInkGap; ++dy)
            for (int dx = 0; dx <= 2 * kInkGap; ++dx) near[static_cast<size_t>(y + dy) * nw + x + dx] = 1;
  }
};

std::string path_of(const Node& node) {
  std::string path = node.name().empty() ? "?" : node.name();
  for (const Node* n = node.parent(); n != nullptr && n->parent() != nullptr; n = n->parent())
    path = (n->name().empty() ? "?" : n->name()) + "/" + path;
  return path;
}

std::string quoted(const Label& label) { return "\"" + label.text() + "\" (" + path_of(label) + ")"; }

const Control* child_named(const Control& parent, std::string_view name) {
  for (const auto& child : parent.children())
    if (child->name() == name) return dynamic_cast<const Control*>(child.get());
  return nullptr;
}

// How deep a paper frame's rail reaches into its card, in the card's units: along the middle
// of its picture's left edge, where the rail's ink gives way to the clear middle. Its corners
// are drawn at the picture's own size, so picture pixels are the card's units there.
double rail_depth(const NinePatch& rail) {
  if (!rail.texture() || rail.texture()->image().empty()) return 0;
  const Image& picture = rail.texture()->image();
  const int y = picture.height() / 2;
  int x = 0;
  while (x < picture.width() / 2 && picture.pixel(x, y).a <= 8) ++x;  // the clear margin outside
  while (x < picture.width() / 2 && picture.pixel(x, y).a > 8) ++x;   // the rail
  return x;
}

// The frame a control draws around its content, when it draws one.
std::optional<Holder> frame_of(const Control& c) {
  if (auto* rail = dynamic_cast<const NinePatch*>(child_named(c, "PaperRail"))) {
    const double depth = rail_depth(*rail) * rail->global_transform().scale_factor();
    const Rect r = rail->global_rect();
    return Holder{{r.x + depth, r.y + depth, r.w - 2 * depth, r.h - 2 * depth}, path_of(c) + " (paper)"};
  }
  for (const char* line : {"LineFrame", "OuterFrame"})
    if (const Control* frame = child_named(c, line); frame != nullptr && frame->visible())
      return Holder{frame->global_rect(), path_of(c) + " (" + line + ")"};
  return std::nullopt;
}

// The kit's dimming scrim, by its name or by its dim layer (hosts may rename the scrim).
bool is_scrim(const Control& c) { return c.name() == "DimScrim" || child_named(c, "Dim") != nullptr; }

struct Walker {
  std::vector<Text> texts;
  int order = 0;
  int top_scrim = -1;
  Rect window;

  void walk(const Node& node, std::optional<Rect> clip, double opacity, std::optional<Holder> holder) {
    for (Node* child : node.drawing_order()) {
      auto* c = dynamic_cast<const Control*>(child);
      if (c == nullptr) {
        walk(*child, clip, opacity, holder);
        continue;
      }
      if (!c->visible()) continue;
      const double alpha = opacity * c->modulate().a;
      ++order;
      if (is_scrim(*c)) top_scrim = order;
      if (auto* label = dynamic_cast<const Label*>(c); label && alpha * label->self_modulate().a >= kMinOpacity)
        add_text(*label, clip, holder);
      std::optional<Rect> inner = clip;
      if (c->clip_children()) inner = clip ? clip->intersected(c->global_rect()) : c->global_rect();
      std::optional<Holder> held = frame_of(*c);
      walk(*c, inner, alpha, held ? held : holder);
    }
  }

  void add_text(const Label& label, const std::optional<Rect>& clip, const std::optional<Holder>& holder) {
    const Transform2D xf = label.global_transform();
    if (!xf.axis_aligned() || label.text().empty()) return;
    const double scale = std::round(xf.scale_factor() * 1000) / 1000;
    const Label::Ink ink = label.ink(scale);
    if (!ink.text || !ink.text->texture) return;
    const Image& picture = ink.text->texture->image();
    const Vec2 at = xf.apply(ink.origin);
    Text text;
    text.label = &label;
    text.order = order;
    text.holder = holder;
    text.x0 = static_cast<int>(std::lround(at.x));
    text.y0 = static_cast<int>(std::lround(at.y));
    text.w = picture.width();
    text.h = picture.height();
    text.mask.assign(static_cast<size_t>(text.w) * text.h, 0);
    for (int y = 0; y < text.h; ++y)
      for (int x = 0; x < text.w; ++x) {
        if (picture.pixel(x, y).a < kInkAlpha) continue;
        const Vec2 p{text.x0 + x + 0.5, text.y0 + y + 0.5};
        if (clip && !clip->contains(p)) {
          ++text.outside_clip;
          continue;
        }
        text.mask[static_cast<size_t>(y) * text.w + x] = 1;
      }
    texts.push_back(std::move(text));
  }
};

int ink_outside(const Text& t, const Rect& area) {
  int count = 0;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x)
      if (t.mask[static_cast<size_t>(y) * t.w + x] != 0 && !area.contains({t.x0 + x + 0.5, t.y0 + y + 0.5})) ++count;
  return count;
}

// The inked pixels of b that come closer to a's ink than the gap two texts keep.
int ink_too_close(const Text& a, const Text& b) {
  const int left = std::max(a.x0 - kInkGap, b.x0), right = std::min(a.x0 + a.w + kInkGap, b.x0 + b.w);
  const int top = std::max(a.y0 - kInkGap, b.y0), bottom = std::min(a.y0 + a.h + kInkGap, b.y0 + b.h);
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (b.inked(x, y) && a.close_to(x, y)) ++count;
  return count;
}

std::string rect_text(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f × %.0f)", r.x, r.y, r.w, r.h);
  return text;
}

}  // namespace

std::vector<TextFault> text_faults(const Control& root) {
  Walker walker;
  walker.window = Rect({0, 0}, root.tree() != nullptr ? root.tree()->window_size() : root.size());
  walker.walk(root, std::nullopt, root.modulate().a, std::nullopt);
  std::vector<const Text*> shown;
  for (Text& t : walker.texts)
    if (t.order > walker.top_scrim) {
      t.grow();
      shown.push_back(&t);
    }

  std::vector<TextFault> faults;
  for (size_t i = 0; i < shown.size(); ++i) {
    const Text& a = *shown[i];
    const Rect area = a.holder ? a.holder->rect : walker.window;
    if (const int out = ink_outside(a, area); out >= kInkOverlapPixels) {
      faults.push_back({quoted(*a.label) + " leaves " + (a.holder ? a.holder->name : std::string("the window")) +
                        " " + rect_text(area) + " by " + std::to_string(out) + " inked pixels"});
    }
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Text& b = *shown[j];
      if (const int close = ink_too_close(a, b); close >= kInkOverlapPixels)
        faults.push_back({quoted(*a.label) + " and " + quoted(*b.label) + " run together: " +
                          std::to_string(close) + " inked pixels closer than " + std::to_string(kInkGap + 1) +
                          " pixels"});
    }
  }
  return faults;
}

std::string describe(const std::vector<TextFault>& faults) {
  std::string out;
  for (const TextFault& f : faults) out += "  " + f.description + "\n";
  return out;
}

}  // namespace kh::testing
