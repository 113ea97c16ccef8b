// What the clan home draws, bottom to top: the paper, the landscape, the header row (rail,
// clan plaque with its outline, year and season plaques, action bar with its orbs, settings
// button), the four places, the countdown, the call to action and the settings overlay.
#include <algorithm>
#include <cmath>

#include "engine/button.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/nine_patch.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/pictures.hpp"
#include "kit/popups/settings_card.hpp"
#include "kit/preview_config.hpp"
#include "kit/text_width.hpp"
#include "screens/cultivation_home/cultivation_home_screen.hpp"
#include "screens/cultivation_home/home_pictures.hpp"
#include "screens/cultivation_home/home_tune.hpp"

namespace kh {

using namespace cultivation_home;

namespace {

constexpr std::string_view kClanPlaque = "01-clan-name-plaque.png";
constexpr std::string_view kYearPlaque = "02-year-plaque.png";
constexpr std::string_view kSeasonPlaque = "03-season-plaque.png";
constexpr std::string_view kSettingsButton = "04-settings-button.png";
constexpr std::string_view kLocationPlaque = "09-location-plaque-normal.png";
constexpr std::string_view kCountdownPlaque = "11-countdown-plaque.png";
constexpr std::string_view kCtaPicture = "assets/ui/create_family/btn-establish-family-v1.png";
constexpr double kCtaIconSize = 130;
constexpr double kCtaIconGap = 20;
constexpr int kCtaFontSize = 92;

std::string ui_path(std::string_view file) { return std::string(HOME_UI_DIR).append(file); }

// Makes a control ignore the mouse, so that pictures and holders do not take presses meant for
// buttons. It returns the same pointer with its type kept, so it can wrap the call that adds the
// control.
template <class T>
T* decorative(T* control) {
  control->set_mouse_filter(MouseFilter::Ignore);
  return control;
}

// A size with a zero or negative side counts as nothing to draw. The callers then skip the
// picture, so a tune file can switch a part off by its size.
bool drawable(Vec2 size) { return size.x > 0 && size.y > 0; }

}  // namespace

// The action bar's measures for a header row h high. The bar always has room for three orbs.
ActionBarMetrics cultivation_home::action_bar_metrics(const Font& font, double h, int64_t points) {
  // The measures scale from a row 68 high, where the font is 32, an orb 40 and the gap between
  // orbs 12. The font never goes below 16, however low the row is.
  const double s = h / 68;
  ActionBarMetrics k;
  k.font_size = std::max(static_cast<int>(std::lround(32 * s)), 16);
  k.text_w = _even(std::ceil(text_width("行动 " + std::to_string(points), font, k.font_size)));
  // The width of one space, measured as the difference between the text with and without its
  // trailing space, and held to at least 2 before rounding.
  k.text_pad = _even(std::max(text_width("行动 ", font, k.font_size) - text_width("行动", font, k.font_size), 2.0));
  k.orb_size = _even(40 * s);
  k.orb_gap = _even(12 * s);
  k.text_orb_gap = _even(std::max(8.0, k.orb_gap));
  k.margin = _even(std::max(14 * h / 118, 4.0));
  k.orb_rim = k.orb_size * 8 / 176;
  // The three orbs from the first visible edge to the last, so the two outer rims are left out.
  // With orbs of 44 and gaps of 12 the rim is 2, and the span is 132 + 24 - 4 = 152.
  const double span = 3 * k.orb_size + 2 * k.orb_gap - 2 * k.orb_rim;
  const double c = _even(8 * s);
  // The larger of what the contents need and a floor proportional to the height, so a short number
  // does not shrink the bar below its usual shape. For a row 118 high the floor is 282.
  k.width = std::max(_even(k.text_pad + k.text_w + k.text_orb_gap + span + k.text_pad + c + 2 * k.margin), _even(282 * h / 118));
  return k;
}

namespace {

// The part of the landscape that falls on the canvas, so that a tuned scale never makes a
// picture larger than what can be shown: the source is cut to whole pixels, and the cut drawn
// where those pixels land (the holder clips the fraction of a pixel beyond the canvas).
struct SceneCut {
  // The source is counted in the picture's own pixels, the destination in canvas units.
  PixelRect source;
  Rect dest;
};
// Gives nothing when the picture is empty or no part of it falls on the canvas; the caller then
// draws no landscape.
std::optional<SceneCut> visible_scene(const Image& picture, const Rect& drawn) {
  const Rect shown = drawn.intersected({0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y});
  if (picture.empty() || drawn.empty() || shown.empty()) return std::nullopt;
  // Picture pixels per canvas unit. A picture 500 wide drawn 1000 wide from x = -101 has kx = 0.5,
  // so the canvas edge falls at pixel 50.5. The cut starts at pixel 50, which lands at -101 + 50 /
  // 0.5 = -1, one unit outside the canvas.
  const double kx = picture.width() / drawn.w, ky = picture.height() / drawn.h;
  const int x0 = std::clamp(static_cast<int>(std::floor((shown.x - drawn.x) * kx)), 0, picture.width() - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor((shown.y - drawn.y) * ky)), 0, picture.height() - 1);
  // The near edges round down and the far edges round up, so no visible part is lost. As x0 is at
  // most width - 1, the lower bound x0 + 1 never passes the upper one, and the cut is at least one
  // pixel wide and high.
  const int x1 = std::clamp(static_cast<int>(std::ceil((shown.right() - drawn.x) * kx)), x0 + 1, picture.width());
  const int y1 = std::clamp(static_cast<int>(std::ceil((shown.bottom() - drawn.y) * ky)), y0 + 1, picture.height());
  return SceneCut{{x0, y0, x1 - x0, y1 - y0}, {drawn.x + x0 / kx, drawn.y + y0 / ky, (x1 - x0) / kx, (y1 - y0) / ky}};
}

}  // namespace

// The canvas must exist before the _add calls below, which attach their controls to it. The order
// of the calls is the drawing order, so the settings overlay comes last to lie over everything.
// Most texts and the orbs' pictures are still empty afterwards; _apply_state fills them and needs
// the pointers stored here.
void CultivationHomeScreen::_build_ui() {
  decorative(add<ColorRect>(paper_palette::PAPER))->set_fill_parent(true);
  canvas_ = _add_design_root(*this);
  _add_scene_background();
  _add_header();
  _add_locations();
  _add_countdown();
  _add_cta();
  _add_settings_overlay();
}

// The landscape is chosen by the action points in the state, so the state must be loaded first.
// When the picture is missing or wholly off the canvas, the holder stays empty and the paper
// shows.
void CultivationHomeScreen::_add_scene_background() {
  auto* holder = decorative(canvas_->add<Control>("Scene"));
  holder->set_rect({0, 0, DESIGN_SIZE.x, DESIGN_SIZE.y});
  holder->set_clip_children(true);
  const SceneTune tune = _load_scene_tune();
  const Rect drawn{tune.offset_x, tune.offset_y, _even(DESIGN_SIZE.x * tune.scale), _even(DESIGN_SIZE.y * tune.scale)};
  const TexturePtr picture = PreviewConfig::texture(_scene_path_for_points(state_.action_points));
  if (!picture) return;
  const std::optional<SceneCut> cut = visible_scene(picture->image(), drawn);
  if (!cut) return;
  auto* landscape = holder->add<Picture>(picture);
  landscape->set_name("Landscape");
  landscape->set_region(cut->source);
  landscape->set_rect(cut->dest);
}

// All widths are worked out before anything is placed, because the equal gaps depend on their sum.
// The year plaque's height h sets the height of the action bar and the settings button and is
// handed to the rail's tuning; the clan and season plaques keep heights of their own.
void CultivationHomeScreen::_add_header() {
  const PlaqueTune year = _load_year_plaque_tune();
  const double h = year.height;

  // The clan plaque's opaque part begins one pixel from the canvas's corner, room for its
  // outline; the row's axis runs through the middle of that part.
  const PlaqueTune clan = _load_clan_plaque_tune();
  const Vec2 clan_size{clan.width, clan.height};
  const TexturePtr clan_picture = PreviewConfig::texture(ui_path(kClanPlaque));
  // The opaque part of the plaque as drawn. With an inset of {6, 4, 200, 90} the plaque is placed
  // at (-5, -3), its opaque part starts at (1, 1), the axis is at 46 and the plaque takes 202 of
  // the row. An undrawable plaque gives an empty inset, which leaves the axis at 1.
  const Rect inset = drawable(clan_size) ? _opaque_inset(clan_picture, clan_size) : Rect{};
  const Rect clan_rect{1 - inset.x, 1 - inset.y, clan_size.x, clan_size.y};
  const double axis = 1 + inset.h / 2;
  const double clan_row_w = inset.w + 2;
  // The top edge that centres an item on the axis: with the axis at 46, an item 40 high starts at
  // 26.
  auto top_on_axis = [axis](double height) { return _even(axis - height / 2); };

  // The widths of the season plaque, the action bar and the settings button.
  const PlaqueTune season = _load_season_plaque_tune();
  const ActionBarMetrics bar = action_bar_metrics(display_font_, h, state_.action_points);
  const double settings_w = _even(123 * h / 122);

  // The five spread across the canvas with equal gaps between them.
  const double gap = (DESIGN_SIZE.x - clan_row_w - year.width - season.width - bar.width - settings_w) / 4;
  // Positions are counted from the previous rounded one, while the settings button is placed from
  // the right edge of the canvas. What rounding adds or takes away therefore ends up in the last
  // gap.
  const double year_x = _even(clan_row_w + gap);
  const double season_x = _even(year_x + year.width + gap);
  const double bar_x = _even(season_x + season.width + gap);

  // The rail behind the row, the clan plaque's outline, then the three plaques.
  _add_header_bg_rail(axis, h);
  if (drawable(clan_size)) {
    // There is no stroke when the plaque's picture is missing. The outline is then left out, and
    // the row is laid out as before.
    if (TexturePtr stroke = _make_silhouette_outer_stroke(clan_picture, clan_size, 1, Color::black())) {
      auto* outline = decorative(canvas_->add<Picture>(stroke));
      outline->set_name("ClanPlaqueStroke");
      outline->set_rect(clan_rect);
    }
  }
  // The last argument turns snapping off: the outline was placed at this same unsnapped rectangle,
  // and rounding only the plaque would shift it against its outline.
  clan_label_ = _add_plaque_with_text(ui_path(kClanPlaque), clan_rect, state_.clan_name, clan.font_size,
                                      paper_palette::INK_DEEP, clan.outline_size, false);
  clan_label_->set_name("ClanName");
  year_label_ = _add_plaque_with_text(ui_path(kYearPlaque), {year_x, top_on_axis(h), year.width, h}, "",
                                      year.font_size, paper_palette::INK_DEEP, year.outline_size);
  year_label_->set_name("YearText");
  season_label_ = _add_plaque_with_text(ui_path(kSeasonPlaque),
                                        {season_x, top_on_axis(season.height), season.width, season.height}, "",
                                        season.font_size, paper_palette::INK, season.outline_size);
  season_label_->set_name("SeasonText");

  _add_action_bar({bar_x, top_on_axis(h), bar.width, h}, bar);

  // The settings button at the row's right end.
  auto* settings = canvas_->add<Button>();
  settings->set_name("SettingsButton");
  settings->set_rect(_even_rect({DESIGN_SIZE.x - settings_w, top_on_axis(h), settings_w, h}));
  auto* art = decorative(settings->add<Picture>(PreviewConfig::texture(ui_path(kSettingsButton)),
                                                StretchMode::KeepAspectCentered));
  art->set_fill_parent(true);
  settings->pressed.connect(*this, [this] { _on_settings(); });
}

// Stretches the year plaque's picture into a wide strip, with the tuned margins keeping its ends
// from being stretched. The strip is centred across the canvas and on the axis moved by y_offset:
// with the axis at 46, an offset of 2 and a height of 100, its top is at -2.
void CultivationHomeScreen::_add_header_bg_rail(double axis, double year_plaque_height) {
  const HeaderRailTune tune = _load_header_bg_tune(year_plaque_height);
  if (!drawable({tune.total_w, tune.draw_h})) return;
  auto* rail = decorative(canvas_->add<NinePatch>(PreviewConfig::texture(ui_path(kYearPlaque)), tune.margins));
  rail->set_name("HeaderRail");
  rail->set_rect(_even_rect(
      {(DESIGN_SIZE.x - tune.total_w) / 2, axis + tune.y_offset - tune.draw_h / 2, tune.total_w, tune.draw_h}));
}

void CultivationHomeScreen::_add_action_bar(const Rect& bar_rect, const ActionBarMetrics& k) {
  const double h = bar_rect.h;
  auto* bar = decorative(canvas_->add<Control>("ActionBar"));
  bar->set_rect(_even_rect(bar_rect));
  if (drawable(bar->size())) {
    // The background is made for the bar's size after snapping, read back from the control, so the
    // picture is computed for the height at which it is shown.
    NinePatch* nine = decorative(bar->add_child(_make_action_bar_nine(bar->size())));
    nine->set_fill_parent(true);
  }
  action_label_ = add_label(*bar, "", {_even(k.margin + k.text_pad), 0, _even(k.text_w + 2), h}, {k.font_size, paper_palette::INK},
                            display_font_);
  action_label_->set_name("ActionText");

  // One orb per point of the maximum, the first three within the bar and any more past its end.
  auto* orbs = decorative(bar->add<Control>("Orbs"));
  orbs->set_fill_parent(true);
  // The stored maximum is not trusted as a count: -1 gives no orbs and 50 gives ORB_LIMIT of them.
  const int64_t count = std::clamp<int64_t>(state_.action_points_max, 0, ORB_LIMIT);
  // The position in this list is the number of the action point, which _apply_state relies on to
  // light the orbs. The pictures start without a texture and get one there.
  orbs_.clear();
  for (int64_t i = 0; i < count; ++i) {
    auto* orb = decorative(orbs->add<Picture>(nullptr, StretchMode::KeepAspectCentered));
    orb->set_name(std::to_string(i));
    // The rim is subtracted so that the visible edge of the first orb, not its transparent border,
    // sits text_orb_gap after the label. With margin 10, padding 8, text 90, gap 12, rim 2, orbs
    // of 44 and orb gaps of 12, the orbs start at 118, 174 and 230, and the first is visible from
    // 120.
    orb->set_rect({k.margin + k.text_pad + k.text_w + k.text_orb_gap - k.orb_rim + i * (k.orb_size + k.orb_gap), _even((h - k.orb_size) / 2), k.orb_size, k.orb_size});
    orbs_.push_back(orb);
  }
}

// The label is made even for a rectangle without size and merely hidden, so callers may store the
// pointer and _apply_state may set its text without a check.
Label* CultivationHomeScreen::_add_plaque_with_text(std::string_view path, const Rect& rect, std::string text,
                                                    int font_size, Color color, int outline, bool snap_even) {
  if (drawable(rect.size())) _add_texture(*canvas_, path, rect, false, snap_even);
  Label* label = canvas_->add_child(_label(std::move(text), font_size, color, display_font_, outline));
  label->set_rect(snap_even ? _even_rect(rect) : rect);
  label->set_centered();
  label->set_visible(drawable(rect.size()));
  return label;
}

void CultivationHomeScreen::_add_locations() {
  const LocationPlaqueTune plaque = _load_location_plaque_tune();
  const Vec2 plaque_size{plaque.width, plaque.height};
  const HitMap hit_map = _load_location_hit_map();
  const GlowParams glow_params = _load_location_glow_tune();
  const TexturePtr plaque_picture = PreviewConfig::texture(ui_path(kLocationPlaque));
  // One glow picture is computed here and shared by the places that glow, since their plaques have
  // the same picture and size.
  const TexturePtr glow =
      drawable(plaque_size) ? _make_plaque_edge_glow(plaque_picture, plaque_size, glow_params) : nullptr;

  for (const Location& location : LOCATIONS) {
    const Rect hit = _location_hit_rect(location, hit_map);
    auto* holder = decorative(canvas_->add<Control>(std::string(location.id)));
    holder->set_rect(hit);
    if (drawable(plaque_size)) {
      // Children are placed relative to the holder, which sits at the hit rectangle. A plaque at
      // (300, 500) in a hit area that starts at (260, 440) gets the corner (40, 60).
      const Vec2 corner = _even_vec(location.plaque - hit.position());
      _add_texture(*holder, ui_path(kLocationPlaque), {corner, plaque_size})->set_name("Plaque");
      if (glow && state_.glows(location.id)) {
        auto* halo = decorative(holder->add<Picture>(glow));
        halo->set_name("Glow");
        const double pad = glow_params.pad;
        // The halo reaches beyond the plaque by the same pad the glow was computed with; another
        // value would scale the glow off the plaque's edge. A plaque of 80 by 200 with a pad of 12
        // gets a halo of 104 by 224.
        halo->set_rect(_even_rect({corner.x - pad, corner.y - pad, plaque_size.x + 2 * pad, plaque_size.y + 2 * pad}));
      }
      add_label(*holder, _vertical_text(location.name), {corner.x + 12, corner.y + 32, plaque_size.x - 24, plaque_size.y - 60},
                {plaque.font_size, paper_palette::INK_DEEP, TextAlign::Center, 2}, display_font_)
          ->set_name("Name");
    }
    // Outside the check above, so a place whose plaque is tuned away can still be pressed. The
    // button covers the whole hit area, which may differ from the plaque.
    auto* press = holder->add<Button>();
    press->set_name("Hit");
    press->set_rect({0, 0, hit.w, hit.h});
    const std::string id(location.id);
    press->pressed.connect(*this, [this, id] { _on_location(id); });
  }
}

void CultivationHomeScreen::_add_countdown() {
  const CountdownTune tune = _load_countdown_tune();
  const Rect box = countdown_rect(tune, _load_location_plaque_tune());
  // Must be set before _apply_countdown_visible runs at the end, because that method combines it
  // with the state.
  countdown_drawable_ = drawable(box.size());
  countdown_plaque_ = _add_texture(*canvas_, ui_path(kCountdownPlaque), box);
  countdown_plaque_->set_name("CountdownPlaque");
  countdown_label_ = add_label(*canvas_, "", box, {tune.font_size, LIGHT_TEXT, TextAlign::Center, 1}, display_font_);
  countdown_label_->set_name("CountdownText");
  _apply_countdown_visible();
}

void CultivationHomeScreen::_add_cta() {
  cta_button_ = canvas_->add<Button>();
  cta_button_->set_name("CallToAction");
  // The size must be set before _apply_cta, which reads it back to centre the content.
  cta_button_->set_rect(_even_rect(CTA_RECT));
  cta_button_->set_style(ButtonState::Normal, _texture_style(kCtaPicture, Color::white()));
  cta_button_->set_style(ButtonState::Hover, _texture_style(kCtaPicture, Color::rgb(0xfff8ec)));
  cta_button_->set_style(ButtonState::Pressed, _texture_style(kCtaPicture, Color::rgb(0xe7ded0)));
  cta_button_->pressed.connect(*this, [this] { _on_cta(); });
  _apply_cta();
}

// Rebuilds the button's content for the step now due. It runs once while the button is built and
// again from _apply_state, so the earlier content is handed to queue_free and the pointer replaced
// at once; the button itself and its connection stay.
void CultivationHomeScreen::_apply_cta() {
  if (cta_content_ != nullptr) cta_content_->queue_free();
  auto* content = cta_content_ = decorative(cta_button_->add<Control>("Content"));
  content->set_fill_parent(true);
  const std::string_view kind = state_._cta_kind();
  Label* caption = content->add_child(_label(_cta_caption(kind), kCtaFontSize, LIGHT_TEXT, display_font_, 4));
  caption->set_name("Caption");
  caption->set_vertical_align(VerticalAlign::Center);
  const Vec2 size = cta_button_->size();
  const std::string icon_path = _cta_icon_path(kind);
  // A step without an icon gets its caption centred over the whole button.
  if (icon_path.empty()) {
    caption->set_rect({0, 0, size.x, size.y});
    caption->set_align(TextAlign::Center);
    return;
  }
  // Icon, gap and caption are centred as one row, which needs the caption's measured width. On the
  // 720 wide button a caption of 270 makes a row of 420, so the icon starts at 150 and the caption
  // at 300.
  const double caption_w = caption->content_width();
  const double row_w = kCtaIconSize + kCtaIconGap + caption_w;
  const double x = _even((size.x - row_w) / 2);
  auto* icon = decorative(content->add<Picture>(PreviewConfig::texture(icon_path), StretchMode::KeepAspectCentered));
  icon->set_name("Icon");
  icon->set_rect(_even_rect({x, (size.y - kCtaIconSize) / 2, kCtaIconSize, kCtaIconSize}));
  caption->set_rect(_even_rect({x + kCtaIconSize + kCtaIconGap, 0, caption_w + 2, size.y}));
}

void CultivationHomeScreen::_add_settings_overlay() {
  settings_overlay_ = canvas_->add<Overlay>();
  settings_overlay_->set_name("SettingsOverlay");
  // The overlay receives ownership of the card; settings_card_ only refers to it, and is used
  // later to open and refresh it. The cast relies on add_card returning the card it was given.
  settings_card_ = static_cast<SettingsCard*>(settings_overlay_->add_card(std::make_unique<SettingsCard>()));
  settings_card_->set_name("SettingsCard");
  settings_card_->setup(display_font_, [this] { _hide_settings(); }, [this] { _return_to_main_menu(); },
                        [this] { _quit_game(); });
}

}  // namespace kh
