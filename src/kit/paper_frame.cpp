/*
 * Dresses panels in a rounded paper fill beneath a nine-patch rail, and supplies the insets and
 * rules that go with it. add_paper_panel creates an area and frames it at once, so content added
 * afterwards with add_panel_content draws over the frame. The content insets derive from the same
 * tuned fill inset as the paper, so they move with it.
 */
#include "kit/paper_frame.hpp"

#include <algorithm>

#include "engine/color_rect.hpp"
#include "engine/nine_patch.hpp"
#include "engine/panel.hpp"
#include "engine/resize_cache.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/preview_config.hpp"

namespace kh {

namespace {

// Keeps a layer inset by `inset` on every side of its host, now and whenever the host resizes.
void follow_inset(Control& host, Control& layer, double inset) {
  // A host 100 wide with an inset of 8 gives the layer 84; a host narrower than 16 gives it 0.
  auto place = [&host, &layer, inset] {
    layer.set_rect({inset, inset, std::max(0.0, host.size().x - 2 * inset), std::max(0.0, host.size().y - 2 * inset)});
  };
  place();
  host.resized.connect(layer, place);
}

}  // namespace

void _add_paper_frame(Control& host, const PaperFrameLook& look) {
  // A value in the look wins, but value_or evaluates its argument first, so the tune is asked for
  // either way.
  const int fill_inset = look.fill_inset.value_or(_roster_frame_fill_inset());
  const int radius = look.radius.value_or(ROSTER_FILL_RADIUS);
  auto* fill = host.add<Panel>(FlatStyle{card_palette::CARD_PAPER, Color::transparent(), 0,
                                         static_cast<double>(radius), true});
  fill->set_name("PaperFill");
  fill->set_mouse_filter(MouseFilter::Ignore);
  follow_inset(host, *fill, fill_inset);

  const RosterFrameTune tune = _roster_frame_tune();
  const double scale = look.scale.value_or(tune.scale);
  const int margin = look.margin.value_or(tune.margin);
  auto* rail = host.add<NinePatch>(_scaled_frame_texture(scale), Margins{1.0 * margin, 1.0 * margin, 1.0 * margin, 1.0 * margin});
  rail->set_name("PaperRail");
  rail->set_fill_parent(true);
}

TexturePtr _scaled_frame_texture(double scale) {
  TexturePtr picture = PreviewConfig::texture(FRAME_PATH);
  if (scale >= 0.995 || !picture || picture->image().empty()) return picture;
  const Image& pixels = picture->image();
  // At scale 0.34 a side of 301 gives 102.34 and then 102, while a side of 5 gives 1.7, rounds to
  // 0 and is raised to 4.
  const int w = std::max(4, static_cast<int>(_even(pixels.width() * scale)));
  const int h = std::max(4, static_cast<int>(_even(pixels.height() * scale)));
  return ResizeCache::shared().get(picture, pixels.bounds(), w, h, ResizeFilter::Lanczos);
}

double _content_gap() { return _even(_roster_frame_fill_inset() + 16); }

double _card_margin() { return _even(_roster_frame_fill_inset() + 24); }

Control* add_paper_panel(Control& parent, const Rect& rect, std::string name) {
  Control* panel = add_area(parent, rect, std::move(name));
  // Must come after add_area, which sets the filter to Ignore.
  panel->set_mouse_filter(MouseFilter::Stop);
  _add_paper_frame(*panel);
  return panel;
}

Control* add_panel_content(Control& panel, double inset, std::string name) {
  // The size is read once, so the panel needs its final size before this call; the content does
  // not follow later changes. An inset of 33 in a panel 600 wide gives x 32 and width 534 after
  // rounding.
  const Vec2 size = panel.size();
  Control* content = add_area(panel, {inset, inset, size.x - 2 * inset, size.y - 2 * inset}, std::move(name));
  content->set_mouse_filter(MouseFilter::Pass);
  return content;
}

Control* _add_header_rule(Control& parent, double x, double y, double w) {
  auto* rule = parent.add<ColorRect>(card_palette::ROW_DIVIDER);
  rule->set_name("Rule");
  rule->set_rect({_even(x), _even(y), _even(w), 2});
  rule->set_mouse_filter(MouseFilter::Ignore);
  return rule;
}

Control* _add_mid_rule(Control& parent, Vec2 position, double width) {
  return _add_header_rule(parent, position.x, position.y, width);
}

}  // namespace kh
