#include "support/text_ink.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/label.hpp"
#include "engine/nine_patch.hpp"
#include "engine/picture.hpp"
#include "engine/scene_tree.hpp"
#include "support/harness.hpp"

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
  Label* label = nullptr;
  int order = 0;  // drawing order
  double opacity = 1;  // the label's own and its ancestors'
  double scale = 1;    // window pixels per design unit
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<std::uint8_t> mask;
  std::shared_ptr<const RenderedText> picture;  // the glyphs in their own colours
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

// A picture as drawn: its texture placed in window pixels.
struct Shown {
  const Picture* picture = nullptr;
  int order = 0;
  Rect dest;    // window pixels
  Rect source;  // texture pixels
  std::optional<Rect> clip;
};

struct Walker {
  std::vector<Text> texts;
  std::vector<Shown> pictures;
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
      if (auto* label = dynamic_cast<Label*>(child); label && alpha * label->self_modulate().a >= kMinOpacity)
        add_text(*label, clip, holder, alpha * label->self_modulate().a);
      if (auto* picture = dynamic_cast<const Picture*>(c); picture && alpha * picture->self_modulate().a >= kMinOpacity)
        add_picture(*picture, clip);
      std::optional<Rect> inner = clip;
      if (c->clip_children()) inner = clip ? clip->intersected(c->global_rect()) : c->global_rect();
      std::optional<Holder> held = frame_of(*c);
      walk(*c, inner, alpha, held ? held : holder);
    }
  }

  void add_picture(const Picture& picture, const std::optional<Rect>& clip) {
    const Transform2D xf = picture.global_transform();
    const std::optional<Picture::Placement> place = picture.placement();
    if (!xf.axis_aligned() || !place || !picture.texture() || picture.texture()->image().empty()) return;
    pictures.push_back({&picture, order, xf.bounds_of(place->dest), place->source, clip});
  }

  void add_text(Label& label, const std::optional<Rect>& clip, const std::optional<Holder>& holder, double opacity) {
    const Transform2D xf = label.global_transform();
    if (!xf.axis_aligned() || label.text().empty()) return;
    const double scale = std::round(xf.scale_factor() * 1000) / 1000;
    const Label::Ink ink = label.ink(scale);
    if (!ink.text || !ink.text->texture) return;
    const Image& picture = ink.text->texture->image();
    const Vec2 at = xf.apply(ink.origin);
    Text text;
    text.picture = ink.text;
    text.label = &label;
    text.order = order;
    text.opacity = opacity;
    text.scale = scale;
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

// The texts and pictures a player sees: those above the topmost scrim.
Walker look_over(const Control& root) {
  Walker walker;
  walker.window = Rect({0, 0}, root.tree() != nullptr ? root.tree()->window_size() : root.size());
  walker.walk(root, std::nullopt, root.modulate().a, std::nullopt);
  std::erase_if(walker.texts, [&](const Text& t) { return t.order <= walker.top_scrim; });
  std::erase_if(walker.pictures, [&](const Shown& p) { return p.order <= walker.top_scrim; });
  return walker;
}

// Relative luminance and contrast ratio, as the web's accessibility guidelines define them.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb over(const Rgb& ground, const Color& fill, double alpha) {
  return {ground.r + (fill.r - ground.r) * alpha, ground.g + (fill.g - ground.g) * alpha,
          ground.b + (fill.b - ground.b) * alpha};
}
double luminance(const Rgb& c) { return luminance(c.r, c.g, c.b); }

std::string hex_of(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", Color::byte(static_cast<float>(c.r)),
                Color::byte(static_cast<float>(c.g)), Color::byte(static_cast<float>(c.b)));
  return text;
}

// The ground around a text's glyphs: the window drawn without any text, under its ink and
// within kSurroundReach pixels of it.
constexpr int kSurroundReach = 3;
std::vector<Rgb> surround_of(const Text& t, const Image& ground) {
  std::vector<Rgb> out;
  const int r = kSurroundReach;
  std::vector<std::uint8_t> seen(static_cast<size_t>(t.w + 2 * r) * (t.h + 2 * r), 0);
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      if (t.mask[static_cast<size_t>(y) * t.w + x] == 0) continue;
      for (int dy = 0; dy <= 2 * r; ++dy)
        for (int dx = 0; dx <= 2 * r; ++dx) {
          std::uint8_t& s = seen[static_cast<size_t>(y + dy) * (t.w + 2 * r) + x + dx];
          if (s != 0) continue;
          s = 1;
          const int gx = t.x0 + x + dx - r, gy = t.y0 + y + dy - r;
          if (gx < 0 || gy < 0 || gx >= ground.width() || gy >= ground.height()) continue;
          const Rgba p = ground.pixel(gx, gy);
          out.push_back({p.r / 255.0, p.g / 255.0, p.b / 255.0});
        }
    }
  return out;
}

// The colours a text's glyphs are filled with: its own and those of its coloured runs.
std::vector<Color> fills_of(const Label& label) {
  std::vector<Color> fills{label.color()};
  for (const ColorSpan& span : label.color_spans())
    if (span.color) fills.push_back(Color::rgb8(span.color->r, span.color->g, span.color->b, span.color->a));
  return fills;
}

// An outline of another colour than the fill is what the glyphs stand on.
bool has_own_outline(const Label& label) {
  return label.outline_size() > 0 && label.outline_color().a > 0.5f &&
         label.outline_color().with_alpha(1) != label.color().with_alpha(1);
}

const ContrastExemption* exemption_for(const Text& t, const Color& fill, double ratio,
                                      const std::vector<ContrastExemption>& exempt) {
  const std::string path = path_of(*t.label);
  for (const ContrastExemption& e : exempt)
    if (Color::byte(e.fill.r) == Color::byte(fill.r) && Color::byte(e.fill.g) == Color::byte(fill.g) &&
        Color::byte(e.fill.b) == Color::byte(fill.b) && ratio >= e.at_least &&
        (t.label->text().find(e.where) != std::string::npos || path.find(e.where) != std::string::npos))
      return &e;
  return nullptr;
}

// Whether the picture's own pixel at the window pixel (x, y) is ink, not its clear ground.
bool picture_inked(const Shown& p, double x, double y) {
  if (!p.dest.contains({x, y}) || (p.clip && !p.clip->contains({x, y}))) return false;
  const Image& image = p.picture->texture()->image();
  const int px = static_cast<int>(p.source.x + (x - p.dest.x) / p.dest.w * p.source.w);
  const int py = static_cast<int>(p.source.y + (y - p.dest.y) / p.dest.h * p.source.h);
  return image.pixel(px, py).a >= kInkAlpha;
}

// How much of a text's ink the drawn window does not show: pixels where the text would stand
// out from its ground and yet the window shows the ground there.
struct Cover {
  int ink = 0, covered = 0;
};
Cover cover_of(const Text& t, const Image& drawn, const Image& ground) {
  const Image& glyphs = t.picture->texture->image();
  const auto apart = [](const Rgba& a, const Rgba& b, int by) {
    return std::abs(a.r - b.r) > by || std::abs(a.g - b.g) > by || std::abs(a.b - b.b) > by;
  };
  Cover cover;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      if (t.mask[static_cast<size_t>(y) * t.w + x] == 0) continue;
      const Rgba g = ground.pixel(t.x0 + x, t.y0 + y), d = drawn.pixel(t.x0 + x, t.y0 + y), ink = glyphs.pixel(x, y);
      const double alpha = t.opacity * ink.a / 255.0;
      const auto blend = [alpha](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * alpha));
      };
      const Rgba expected{blend(g.r, ink.r), blend(g.g, ink.g), blend(g.b, ink.b), 255};
      if (!apart(expected, g, 40)) continue;
      ++cover.ink;
      if (!apart(d, g, 6)) ++cover.covered;
    }
  return cover;
}

Rect ink_box(const Text& t) {
  int left = t.w, top = t.h, right = -1, bottom = -1;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x)
      if (t.mask[static_cast<size_t>(y) * t.w + x] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {double(t.x0 + left), double(t.y0 + top), double(right - left + 1), double(bottom - top + 1)};
}

}  // namespace

std::vector<TextFault> contrast_faults(Harness& harness, const std::vector<ContrastExemption>& exempt) {
  Walker walker = look_over(harness.root());
  // The window as drawn, and once more with every shown text hidden: the ground each one is
  // drawn on.
  const Image drawn = harness.capture();
  std::vector<Color> own;
  for (const Text& t : walker.texts) {
    own.push_back(t.label->self_modulate());
    t.label->set_self_modulate(Color::transparent());
  }
  const Image ground = harness.capture();
  for (size_t i = 0; i < walker.texts.size(); ++i) walker.texts[i].label->set_self_modulate(own[i]);

  std::vector<TextFault> faults;
  for (const Text& t : walker.texts) {
    const Label& label = *t.label;
    // A text that something drawn later covers whole (a row scrolled under a button) is not
    // read; one it covers in part is a collision.
    // A row's last sliver at the edge of a scrolled list is not read until it scrolls in.
    if (t.outside_clip > static_cast<int>(std::count(t.mask.begin(), t.mask.end(), 1))) continue;
    const Cover cover = cover_of(t, drawn, ground);
    if (cover.covered >= kInkOverlapPixels && cover.covered * 10 < cover.ink * 9)
      faults.push_back({quoted(label) + " lies partly under what is drawn over it: " + std::to_string(cover.covered) +
                        " of " + std::to_string(cover.ink) + " inked pixels"});
    if (cover.covered * 10 >= cover.ink * 9) continue;

    const double needed = label.font_size() * t.scale >= kLargeTextSize ? kMinLargeContrast : kMinContrast;
    const std::vector<Rgb> surround =
        has_own_outline(label)
            ? std::vector<Rgb>{{label.outline_color().r, label.outline_color().g, label.outline_color().b}}
            : surround_of(t, ground);
    if (surround.empty()) continue;
    for (const Color& fill : fills_of(label)) {
      const double alpha = t.opacity * fill.a;
      std::vector<double> ratios;
      ratios.reserve(surround.size());
      for (const Rgb& s : surround) ratios.push_back(contrast(luminance(over(s, fill, alpha)), luminance(s)));
      // Nine in ten of the pixels around the glyphs must stand apart from them: a speck of
      // the ground's texture is forgiven, a text half on a pale and half on a dark ground is not.
      const size_t worst = ratios.size() / 10;
      std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(worst), ratios.end());
      const double ratio = ratios[worst];
      if (ratio >= needed || exemption_for(t, fill, ratio, exempt) != nullptr) continue;
      std::vector<Rgb> sorted = surround;
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end(),
                       [](const Rgb& a, const Rgb& b) { return luminance(a) < luminance(b); });
      const std::string faded = alpha < 0.99 ? " at " + std::to_string(std::lround(alpha * 100)) + " %" : "";
      char figures[160];
      std::snprintf(figures, sizeof figures, " reads at %.2f:1 (needs %.1f): %s%s on about %s", ratio, needed,
                    hex_of({fill.r, fill.g, fill.b}).c_str(), faded.c_str(), hex_of(sorted[sorted.size() / 2]).c_str());
      faults.push_back({quoted(label) + figures});
    }
  }
  return faults;
}

std::vector<TextFault> picture_faults(const Control& root) {
  const Walker walker = look_over(root);
  std::vector<TextFault> faults;
  for (const Text& t : walker.texts) {
    const Rect box = ink_box(t);
    for (const Shown& p : walker.pictures) {
      // A picture drawn before the text that holds all of it is its ground (a plate, a card,
      // the scene).
      if (box.empty() || (p.order < t.order && p.dest.contains(box.position()) &&
                          p.dest.contains(box.position() + box.size() - Vec2{1, 1})))
        continue;
      int covered = 0;
      for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
          if (t.mask[static_cast<size_t>(y) * t.w + x] != 0 && picture_inked(p, t.x0 + x + 0.5, t.y0 + y + 0.5))
            ++covered;
      if (covered >= kInkOverlapPixels)
        faults.push_back({quoted(*t.label) + " lies under or over the picture " + path_of(*p.picture) + " " +
                          rect_text(p.dest) + ": " + std::to_string(covered) + " inked pixels"});
    }
  }
  return faults;
}

std::vector<TextFault> text_faults(const Control& root) {
  Walker walker = look_over(root);
  std::vector<const Text*> shown;
  for (Text& t : walker.texts) {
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
