// The battle screen's frame: its layers from the scene picture up to the skill detail pop-up,
// the banner, the retreat link, the details button and the end-round button.
#include "screens/battle/battle_frame.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/paths.hpp"
#include "engine/picture.hpp"
#include "engine/resize_cache.hpp"
#include "engine/scene_tree.hpp"
#include "kit/display_font.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/overlay.hpp"
#include "kit/paper_frame.hpp"
#include "kit/pictures.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/preview_config.hpp"
#include "rules/save_record.hpp"
#include "screens/battle/battle_screen.hpp"

namespace kh {

using namespace card_palette;

namespace {

constexpr std::string_view kScenePath = "assets/ui/battle/battle-scene.png";
constexpr std::string_view kBannerPath = "assets/ui/battle/battle-title-ink-banner-v1.png";
// 220 + 640 + 220 = 1080, so the banner stands in the middle of the canvas.
constexpr Rect kBannerRect{220, 16, 640, 128};
constexpr Vec2 kDetailsSize{176, 54};
constexpr double kDetailsRight = 36;
// HP numbers pass over the HUD at 0, the effect picture over both, and the overlay over all three.
// The opening veil, at 70, lies above them.
constexpr int kFloatLayer = 5, kEffectLayer = 25, kOverlayLayer = 40;

// A full-canvas layer that ignores the mouse; if it took presses, the higher layers would block
// the buttons below them.
Control* add_host(Control& canvas, const char* name, int z) {
  auto* host = canvas.add<Control>(name);
  host->set_fill_parent(true);
  host->set_mouse_filter(MouseFilter::Ignore);
  host->set_z_index(z);
  return host;
}

}  // namespace

Button* _add_line_button(Control& host, const Rect& rect, std::string caption, Action on_press, Color border,
                         Color text, Color fill, int font_size) {
  auto* button = host.add<Button>();
  button->set_rect(_even_rect(rect));
  button->set_focusable(false);
  auto* frame = button->add<LineFrame>();
  frame->set_fill_color(fill);
  frame->set_outer_color(border);
  frame->set_outer_width(2);
  frame->set_corner_radius(4);
  // The inner line depends on the fill being exactly SELECT_RED; with any other fill its width is
  // 0 and the line disappears.
  const bool red = fill == SELECT_RED;
  frame->set_inner_color(CARD_PAPER);
  frame->set_inner_width(red ? 2 : 0);
  frame->set_inner_inset(6);
  Label& label = button->caption();
  label.set_font(DisplayFont::load_kaiti());
  label.set_font_size(font_size);
  button->set_text(std::move(caption));
  button->set_text_color(ButtonState::Normal, text);
  // An empty action leaves the button unconnected, so the caller can wire it later.
  if (on_press) button->pressed.connect(std::move(on_press));
  return button;
}

TexturePtr _scaled_texture(std::string_view path, Vec2 size) {
  TexturePtr picture = PreviewConfig::texture(path);
  if (!picture || picture->image().empty()) return picture;
  // Each side follows `size` on its own, so the picture is stretched if its aspect differs;
  // callers pass a size in the right proportion.
  const int w = std::max(2, static_cast<int>(_even(size.x)));
  const int h = std::max(2, static_cast<int>(_even(size.y)));
  // The HUD asks again at every refresh; the same picture at the same size is resized once.
  return ResizeCache::shared().get(picture, picture->image().bounds(), w, h, ResizeFilter::Lanczos);
}

nlohmann::json _portrait_record(const nlohmann::json& fighter) {
  const auto path = paths::resource_path(save_record::portrait_sheet_path(fighter));
  if (path && std::filesystem::exists(*path)) return fighter;
  nlohmann::json shown = fighter;
  save_record::set_person_id(shown, 1);
  return shown;
}

PortraitFramed* _add_portrait(Control& host, const nlohmann::json& fighter, Vec2 position, double side) {
  return add_person_portrait(host, position, side, _portrait_record(fighter));
}

// Builds the whole tree anew and points the host members at the new nodes. The HUD host is left
// empty until _refresh_hud fills it, and the float and effect hosts stay empty until an action
// plays.
void BattleScreen::_build_ui() {
  // The old nodes are only queued here, so pointers to them, such as the enemy skill slots, may
  // linger until the next refresh. _spawn_enemy_skill_ring checks for queued icons for this
  // reason.
  queue_free_children();
  canvas_ = _add_design_root(*this);
  Control& canvas = *canvas_;

  _add_texture(canvas, kScenePath, {{0, 0}, DESIGN_SIZE})->set_name("Scene");

  // Scaled to exactly the rect it is drawn in, so drawing needs no second resize.
  auto* banner = canvas.add<Picture>(_scaled_texture(kBannerPath, kBannerRect.size()));
  banner->set_name("Banner");
  banner->set_rect(kBannerRect);
  banner->set_mouse_filter(MouseFilter::Ignore);
  auto heading = _label("敌 · " + enemy_clan_, 52, LIGHT_TEXT, font_, 2);
  heading->set_rect({{0, 0}, kBannerRect.size()});
  heading->set_centered();
  banner->add_child(std::move(heading));

  _add_back_button(canvas, RETREAT_LINK, [this] { _ask_retreat(); });
  // Right-aligned to the canvas and centred on the banner's height: x = 1080 - 36 - 176 = 868 and
  // y = 16 + (128 - 54) / 2 = 53, before the button makes the rect even.
  const Rect details{DESIGN_SIZE.x - kDetailsRight - kDetailsSize.x,
                     kBannerRect.y + (kBannerRect.h - kDetailsSize.y) / 2, kDetailsSize.x, kDetailsSize.y};
  _add_line_button(
      canvas, details, "对局详情", [this] { _open_details(); }, FRAME_BORDER, INK_DEEP)
      ->set_name("Details");

  hud_host_ = add_host(canvas, "HudHost", 0);
  end_round_btn_ = _add_confirm_button(canvas, _confirm_rect(CONFIRM_SIZE_SMALL, ConfirmPlacement::ByBottomGap),
                                       "结束本回合", [this] { _ask_end_round(); });
  end_round_btn_->set_name("EndRound");
  // Unlike the line buttons, this one accepts keyboard focus.
  end_round_btn_->set_focusable(true);
  float_host_ = add_host(canvas, "FloatHost", kFloatLayer);
  effect_host_ = add_host(canvas, "EffectHost", kEffectLayer);

  overlay_host_ = canvas.add<Overlay>();
  overlay_host_->set_name("OverlayHost");
  overlay_host_->set_z_index(kOverlayLayer);
  overlay_host_->closed.connect(*this, [this] { _on_overlay_closed(); });

  skill_popup_ = canvas.add<SkillDetailPopup>();
  // Needed at once: if the screen is rebuilt during the enemy's turn, the new button would
  // otherwise offer to end the round.
  _paint_end_round_button();
}

std::unique_ptr<Control> _make_paper_card(std::string name, const Rect& rect, int radius) {
  auto card = std::make_unique<Control>(std::move(name));
  card->set_rect(_even_rect(rect));
  card->set_mouse_filter(MouseFilter::Stop);
  PaperFrameLook frame;
  frame.radius = radius;
  _add_paper_frame(*card, frame);
  return card;
}

// Derives the button's whole look from enemy_turn_, so it has to be called again after each change
// of that flag. Before _build_ui there is no button and the call does nothing.
void BattleScreen::_paint_end_round_button() {
  if (end_round_btn_ == nullptr) return;
  Button& button = *end_round_btn_;
  const bool waiting = enemy_turn_;
  button.set_text(waiting ? "敌方回合" : "结束本回合");
  button.set_disabled(waiting);
  button.set_modulate(waiting ? Color::rgb(0x9e9e9e) : Color::white());
  const Color grey = Color::rgb(0xc8c2ba);
  // All four states are set on every call, because colours left from the other turn would show as
  // soon as the button is hovered, pressed or disabled.
  button.set_text_color(ButtonState::Normal, waiting ? grey : Color::white());
  button.set_text_color(ButtonState::Hover, waiting ? grey : Color::rgb(0xfcedd4));
  button.set_text_color(ButtonState::Pressed, waiting ? grey : Color::rgb(0xd6bc9f));
  button.set_text_color(ButtonState::Disabled, waiting ? grey : Color::white());
  button.caption().set_outline_color(Color::rgb(waiting ? 0x3a3834 : 0x5c140d));
}

}  // namespace kh
