// What a resolved action shows on top of the HUD: its effect picture at the centre line with
// its sound, the HP numbers floating up from the rows that changed and the gold ring over the
// enemy skill icon used; and the veil that opens when a battle starts. Each runs on tweens
// owned by its own node and removes itself; none of it changes the battle.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/resize_cache.hpp"
#include "engine/scene_tree.hpp"
#include "engine/tween.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/preview_config.hpp"
#include "kit/services.hpp"
#include "engine/button.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/battle/battle_palette.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/battle/reveal_veil.hpp"

namespace kh {

using card_palette::SELECT_RED;
using namespace battle_palette;

namespace {

// At full size the picture is 800 square around y 820, so it spans 420 to 1220 and leaves 140 free
// on each side of the 1080 canvas.
constexpr double EFFECT_SIZE = 800, CENTER_Y = 820, CANVAS_W = 1080;
// An 800 px picture starts at 656 px and ends at 896, still inside the 1080 canvas. The fade ends
// at 0.45 + 1.1 = 1.55, just after the growth's 1.5, so it is the fade that decides when the node
// is freed.
constexpr double EFFECT_SCALE_FROM = 0.82, EFFECT_SCALE_TO = 1.12, EFFECT_GROW = 1.5;
constexpr double EFFECT_FADE_AFTER = 0.45, EFFECT_FADE = 1.1;
constexpr Vec2 FLOAT_SIZE{88, 28};
constexpr double FLOAT_RISE = 48, FLOAT_LIFE = 0.8;
constexpr double RING_SIZE = 76, RING_LINE = 4, RING_GROW = 1.9, RING_LIFE = 0.85;
constexpr int RING_Z = 4, VEIL_Z = 70;
constexpr double VEIL_FROM = -RevealVeil::SOFTNESS, VEIL_TO = 1.62, VEIL_LIFE = 0.9;
// 0.62 + 0.28 = 0.9, the same as VEIL_LIFE: the opening and the fade end together.
constexpr double VEIL_FADE_AFTER = 0.62, VEIL_FADE = 0.28;

struct EffectPicture {
  const char* key;
  const char* path;
};
constexpr std::array<EffectPicture, 6> BATTLE_EFFECTS = {{
    {"physical_slash", "assets/ui/battle/battle-effect-physical-slash-v1.png"},
    {"magic_swirl", "assets/ui/battle/battle-effect-magic-swirl-v1.png"},
    {"critical_burst", "assets/ui/battle/battle-effect-critical-burst-v1.png"},
    {"healing_wave", "assets/ui/battle/battle-effect-healing-wave-v1.png"},
    {"guard_seal", "assets/ui/battle/battle-effect-guard-seal-v1.png"},
    {"debuff_curse", "assets/ui/battle/battle-effect-debuff-curse-v1.png"},
}};

// An unknown or empty key gives an empty string, which the callers read as "no picture".
std::string effect_path(std::string_view key) {
  for (const EffectPicture& effect : BATTLE_EFFECTS)
    if (key == effect.key) return effect.path;
  return {};
}

bool is_shield(const Json& status) {
  const std::string name = status.is_string() ? status.get<std::string>() : to_text(status);
  // rfind with position 0 tests the start of the name only, so "shield_small" counts as a shield
  // and "big_shield" does not.
  return name == "护盾" || name.rfind("shield", 0) == 0;
}

// The picture fitted into the effect box keeping its aspect; a smaller one is enlarged.
TexturePtr effect_texture(const std::string& path) {
  TexturePtr picture = PreviewConfig::texture(path);
  if (!picture || picture->image().empty()) return picture;
  const double w = std::max(1, picture->image().width()), h = std::max(1, picture->image().height());
  // The smaller factor wins, so neither side leaves the box: 1600 × 1000 gives min(0.5, 0.8) and
  // becomes 800 × 500, while 400 × 400 is doubled to 800 × 800.
  const double factor = std::min(EFFECT_SIZE / w, EFFECT_SIZE / h);
  const int out_w = std::max(2, static_cast<int>(_even(w * factor)));
  const int out_h = std::max(2, static_cast<int>(_even(h * factor)));
  if (out_w == picture->image().width() && out_h == picture->image().height()) return picture;
  return ResizeCache::shared().get(picture, picture->image().bounds(), out_w, out_h, ResizeFilter::Lanczos);
}

// A circle outline filling the ring's box, its edges anti-aliased by pixel coverage.
TexturePtr ring_texture() {
  // Built on the first call and shared by every ring afterwards; each ring node scales and fades
  // itself, never the texture.
  static const TexturePtr ring = [] {
    const int side = static_cast<int>(RING_SIZE);
    Image image(side, side);
    // The line's own middle runs at radius 38 - 2 = 36, so the 4 px line covers radii 34 to 38 and
    // touches the box's edge.
    const double centre = RING_SIZE / 2, middle = centre - RING_LINE / 2;
    const Rgba gold{Color::byte(RING_GOLD.r), Color::byte(RING_GOLD.g), Color::byte(RING_GOLD.b), 255};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
        // Full cover inside the line, falling to none over one pixel at each edge: a pixel at
        // radius 36 gives 2.5, clamped to 1; at 38 it gives 0.5, alpha 128; from 38.5 outwards
        // nothing is drawn.
        const double cover = std::clamp(RING_LINE / 2 + 0.5 - std::abs(r - middle), 0.0, 1.0);
        if (cover > 0) image.set_pixel(x, y, {gold.r, gold.g, gold.b, static_cast<std::uint8_t>(std::lround(cover * 255))});
      }
    return Texture::create(std::move(image));
  }();
  return ring;
}

}  // namespace

// Picks one picture by falling through ever more general sources: the result's own key, the
// catalogue's key for the skill, then what the action did. The first match wins, so the order of
// the tests is the priority.
std::string BattleScreen::_effect_path_for(const Json& result) {
  const Json& hits = read_array(result, "hits");
  // A missed attack shows nothing. Results without a hit list, such as a plain heal, are not
  // judged by "hit" and go on.
  if (!hits.empty() && !read_bool(result, "hit", false)) return {};
  std::string key = read_text(result, "battle_effect");
  if (key.empty()) {
    const std::string skill_id = read_text(result, "skill_id");
    if (!skill_id.empty()) key = read_text(SkillCatalog::resolve(Json{{"id", skill_id}}), "battle_effect");
  }
  // A key that is not in the table does not end the search; the picture is then chosen from the
  // outcome below.
  if (std::string path = effect_path(key); !path.empty()) return path;
  // Tested before damage because a critical blow usually carries damage too and would otherwise
  // show the ordinary slash or swirl.
  if (read_bool(result, "crit", false)) return effect_path("critical_burst");
  if (read_real(result, "damage", 0) > 0) {
    const std::string type = read_text(result, "damage_type", "physical");
    return effect_path(type == "magic" || type == "magical" ? "magic_swirl" : "physical_slash");
  }
  if (read_real(result, "healing", 0) > 0) return effect_path("healing_wave");
  const Json& statuses = read_array(result, "applied_statuses");
  // One shield among several statuses is enough for the seal; the curse is left for lists without
  // any.
  if (std::any_of(statuses.begin(), statuses.end(), is_shield)) return effect_path("guard_seal");
  if (!statuses.empty()) return effect_path("debuff_curse");
  if (read_real(result, "ap_change", 0) != 0) return effect_path("debuff_curse");
  return {};
}

void BattleScreen::_play_skill_effect(const Json& result) {
  if (effect_host_ == nullptr || !read_bool(result, "ok", false)) return;
  const std::string path = _effect_path_for(result);
  // Stops before the spawn when the path leads to no resource, so neither picture nor sound is
  // started.
  if (path.empty() || !paths::resource_path(path)) return;
  _spawn_skill_effect(path);
}

void BattleScreen::_spawn_skill_effect(const std::string& path) {
  TexturePtr texture = effect_texture(path);
  if (!texture) return;
  const Vec2 size = _even_vec({static_cast<double>(texture->width()), static_cast<double>(texture->height())});
  auto* picture = effect_host_->add<Picture>(std::move(texture));
  picture->set_name("SkillEffect");
  picture->set_mouse_filter(MouseFilter::Ignore);
  // The rect is centred before scaling: an 800 × 500 picture lands at x 140, y 570.
  picture->set_rect({_even_vec({(CANVAS_W - size.x) / 2, CENTER_Y - size.y / 2}), size});
  // Scaling works around the pivot; without it the picture would grow away from its top-left
  // corner and drift off the centre line.
  picture->set_pivot(size * 0.5);
  picture->set_scale({EFFECT_SCALE_FROM, EFFECT_SCALE_FROM});
  // The sound is chosen by the picture's path and comes after the texture check, so it is not
  // heard without its picture.
  if (auto* audio = services().get<AudioManager>()) audio->play_battle_effect(path);

  auto tween = tree()->create_tween(*picture);
  // Growth and fade must overlap; in sequence the fade would wait until the growth is over.
  tween->set_parallel(true);
  tween->tween(scale_of(*picture), Vec2{EFFECT_SCALE_TO, EFFECT_SCALE_TO}, EFFECT_GROW).ease(Ease::QuadOut);
  tween->tween(modulate_of(*picture), Color::white().with_alpha(0.0f), EFFECT_FADE)
      .delay(EFFECT_FADE_AFTER)
      .ease(Ease::QuadIn);
  tween->on_finished([picture] { picture->queue_free(); });
}

// Damage floats over the side opposite the actor, healing and reflected damage over the actor's
// own. A player's action with damage 120 and reflections of 10 and 15 shows "-120" on the enemy's
// row and "-25 反伤" on the player's.
void BattleScreen::_play_hp_float_from_result(const Json& result) {
  if (!read_bool(result, "ok", false)) return;
  // Any side other than "enemy", a missing one included, counts as the player.
  const bool by_player = read_text(result, "side") != "enemy";
  if (const int64_t damage = read_int(result, "damage", 0); damage > 0)
    _play_hp_float("-" + std::to_string(damage), SELECT_RED, by_player);
  if (const int64_t healing = read_int(result, "healing", 0); healing > 0)
    _play_hp_float("+" + std::to_string(healing), ALLY_BLUE, !by_player);
  int64_t reflected = 0;
  for (const Json& reflection : read_array(result, "reflections")) reflected += read_int(reflection, "damage", 0);
  if (reflected > 0) _play_hp_float("-" + std::to_string(reflected) + " 反伤", GOLD, !by_player);
}

void BattleScreen::_play_hp_float(std::string text_value, Color color, bool is_enemy) {
  if (float_host_ == nullptr) return;
  auto label = _label(std::move(text_value), 24, color, font_, 2);
  // An outline in the text's own colour thickens the digits instead of edging them.
  label->set_outline_color(color);
  // Right-aligned, so the number ends where the caption does and rises clear of the retreat
  // link above the enemy's row.
  label->set_align(TextAlign::Right);
  // Taken before the move, which leaves `label` empty; the host owns the node from then on.
  Label* shown = label.get();
  float_host_->add_child(std::move(label));
  shown->set_name("HpFloat");
  shown->set_mouse_filter(MouseFilter::Ignore);
  const Vec2 origin = _hp_float_origin(is_enemy);
  shown->set_rect({origin, FLOAT_SIZE});

  auto tween = tree()->create_tween(*shown);
  tween->set_parallel(true);
  tween->tween(position_of(*shown), origin - Vec2{0, FLOAT_RISE}, FLOAT_LIFE).ease(Ease::QuadOut);
  tween->tween(modulate_of(*shown), Color::white().with_alpha(0.0f), FLOAT_LIFE);
  tween->on_finished([shown] { shown->queue_free(); });
}

// The ring is a child of the icon, so a HUD refresh that discards the icon takes the ring with it.
// It must therefore be spawned after the refresh that belongs to the action.
void BattleScreen::_spawn_enemy_skill_ring(const Json& result) {
  if (read_text(result, "side") != "enemy") return;
  // The same "fighter:skill" key that _add_enemy_skills stores, for example "2:0". A missing index
  // becomes -1, which matches no slot.
  const std::string key =
      std::to_string(read_int(result, "fighter_index", -1)) + ":" + std::to_string(read_int(result, "skill_index", -1));
  const auto found = enemy_skill_slots_.find(key);
  if (found == enemy_skill_slots_.end() || found->second == nullptr || found->second->is_queued_for_free()) return;
  Button& icon = *found->second;
  auto* ring = icon.add<Picture>(ring_texture());
  ring->set_name("CastRing");
  ring->set_mouse_filter(MouseFilter::Ignore);
  ring->set_z_index(RING_Z);
  ring->set_rect({{0, 0}, icon.size()});
  ring->set_pivot(icon.size() * 0.5);

  auto tween = tree()->create_tween(*ring);
  tween->set_parallel(true);
  tween->tween(scale_of(*ring), Vec2{RING_GROW, RING_GROW}, RING_LIFE).ease(Ease::QuadOut);
  tween->tween(modulate_of(*ring), Color::white().with_alpha(0.0f), RING_LIFE).ease(Ease::QuadIn);
  tween->on_finished([ring] { ring->queue_free(); });
}

void BattleScreen::_play_enter_reveal() {
  if (canvas_ == nullptr) return;
  auto* veil = canvas_->add<RevealVeil>();
  veil->set_name("RevealVeil");
  veil->set_z_index(VEIL_Z);
  veil->set_rect({{0, 0}, canvas_->size()});
  // Set before the tween is made, since the opening runs from the veil's current radius up to
  // VEIL_TO.
  veil->set_radius(VEIL_FROM);

  auto tween = tree()->create_tween(*veil);
  tween->set_parallel(true);
  tween->tween(Property<double>{[veil] { return veil->radius(); }, [veil](const double& r) { veil->set_radius(r); }},
               VEIL_TO, VEIL_LIFE)
      .ease(Ease::QuadOut);
  tween->tween(modulate_of(*veil), Color::white().with_alpha(0.0f), VEIL_FADE).delay(VEIL_FADE_AFTER);
  tween->on_finished([veil] { veil->queue_free(); });
}

}  // namespace kh
