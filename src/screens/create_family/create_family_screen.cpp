/*
 * Lets the player type a surname and pick one emblem, and passes both on as a draft when the next
 * scene opens. on_enter_tree builds the controls once and keeps pointers to those the handlers
 * need later. Typed text passes through _sanitize_surname before it counts, and both inputs end in
 * _refresh_establish, which enables the button by the same test that _establish_family repeats on
 * a press. The surname field and the button must both exist before that refresh runs, so the build
 * order matters.
 */
#include "rules/save_record.hpp"
#include "screens/create_family/create_family_screen.hpp"

#include "core/utf8.hpp"
#include "engine/color_rect.hpp"
#include "engine/scene_tree.hpp"
#include "kit/buttons.hpp"
#include "kit/display_font.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/pictures.hpp"
#include "kit/plaque.hpp"
#include "kit/preview_config.hpp"
#include "screens/create_family/emblem_overlay.hpp"
#include "kit/picture_button.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

using namespace paper_palette;

// The order is the grid's order, four to a row: "coin" at index 5 lands in the second row, second
// column. Each id is also part of a picture's file name and the key of its tune.
const std::array<std::string_view, 12> CreateFamilyScreen::EMBLEM_IDS = {
    "crane", "qilin", "bamboo", "ding", "gourd", "coin", "plum", "mountain", "chrysanthemum", "cloud", "koi", "pipa"};

namespace {

constexpr std::string_view OVERLAY_PATH = "assets/ui/create_family/emblem-selected-overlay.png";
constexpr std::string_view SECTION_PATH = "assets/ui/create_family/section-label-plaque-v1.png";
constexpr std::string_view SURNAME_FRAME_PATH = "assets/ui/create_family/surname-input-frame-v1.png";
constexpr PixelRect SECTION_REGION{12, 14, 1761, 327};
constexpr PixelRect SURNAME_REGION{57, 105, 2059, 508};
constexpr Rect SURNAME_SECTION_RECT{298, 244, 484, 90};
constexpr Rect EMBLEM_SECTION_RECT{298, 654, 484, 90};
constexpr Rect SURNAME_FRAME_RECT{152, 366, 776, 192};
// The typing area ends at x = 710 and the suffix starts at 718; both sit 36 below the frame's top
// and 36 above its bottom.
constexpr Rect SURNAME_INNER_RECT{184, 402, 526, 120};
constexpr Rect SURNAME_SUFFIX_RECT{718, 402, 190, 120};
constexpr Rect ESTABLISH_RECT{180, 1620, 720, 254};
constexpr int SECTION_FONT_SIZE = 48;
constexpr double SECTION_H_PAD = 52;


// Per-emblem placement within its cell, in design pixels.
struct EmblemTune {
  // The offset and scale act on the art alone and the delta on the overlay alone, so shifting an
  // emblem does not carry its mark along.
  Vec2 emblem_offset;
  double emblem_scale = 1.0;
  Vec2 overlay_delta;
};

// An id without an entry, the empty one included, gets no shift and a scale of 1.
EmblemTune _emblem_tune(std::string_view id) {
  static const std::map<std::string_view, EmblemTune> tunes = {
      {"crane", {{0, 0}, 1.0, {-0.4, 0.4}}},         {"qilin", {{0, 0}, 1.0, {-0.9, 0.4}}},
      {"bamboo", {{0, 0}, 1.0, {-2.0, 0.6}}},        {"ding", {{0, 0}, 1.0, {-1.0, 0.3}}},
      {"gourd", {{0, 2.9}, 1.0, {0.0, 0.5}}},        {"coin", {{0, 0}, 1.0, {-1.2, -2.6}}},
      {"plum", {{0, 0}, 1.0, {-1.4, -2.9}}},         {"mountain", {{0, 0}, 1.0, {-1.4, -3.2}}},
      {"chrysanthemum", {{0, 0}, 1.0, {-0.4, -5.6}}}, {"cloud", {{0, 0}, 1.0, {-0.8, -5.2}}},
      {"koi", {{0, 0}, 1.0, {-1.3, -5.2}}},          {"pipa", {{0, 0}, 1.0, {-0.8, -4.9}}},
  };
  auto it = tunes.find(id);
  return it == tunes.end() ? EmblemTune{} : it->second;
}

void add_section_plaque(Control& root, std::string text, const Rect& rect) {
  _add_plaque(root, SECTION_PATH, SECTION_REGION, rect,
              {std::move(text), SECTION_FONT_SIZE, INK_DEEP, 2, SECTION_H_PAD}, PlaqueFit::FromCorner);
}

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

}  // namespace

// Characters are dropped before they are counted, so "欧 阳" uses two places of SURNAME_MAX, not
// three. The limit is in code points, not bytes.
std::string CreateFamilyScreen::_sanitize_surname(std::string_view value) {
  std::vector<char32_t> kept;
  for (char32_t c : utf8::View(value)) {
    if (is_space(c) || utf8::is_invisible(c)) continue;
    kept.push_back(c);
    if (kept.size() == SURNAME_MAX) break;
  }
  return utf8::from_code_points(kept);
}

// The rect is relative to the cell. The inset keeps scaled art centred; at scale 1 it is 0, and
// "gourd" then simply sits 2.9 lower.
Rect CreateFamilyScreen::_place_emblem_art(std::string_view id) {
  const EmblemTune tune = _emblem_tune(id);
  const double side = EMBLEM_SIZE * tune.emblem_scale;
  const double inset = (EMBLEM_SIZE - side) / 2;
  return {inset + tune.emblem_offset.x, inset + tune.emblem_offset.y, side, side};
}

// The side ignores emblem_scale, so all marks are the same size. An OVERLAY_SCALE above 1 makes
// the inset negative and the mark overhangs its cell evenly.
Rect CreateFamilyScreen::_place_overlay(std::string_view id) {
  const EmblemTune tune = _emblem_tune(id);
  const double side = EMBLEM_SIZE * OVERLAY_SCALE;
  const double inset = (EMBLEM_SIZE - side) / 2;
  return {inset + OVERLAY_OFFSET.x + tune.overlay_delta.x, inset + OVERLAY_OFFSET.y + tune.overlay_delta.y, side,
          side};
}

void CreateFamilyScreen::on_enter_tree() {
  auto* paper = add<ColorRect>(PAPER);
  paper->set_fill_parent(true);
  paper->set_mouse_filter(MouseFilter::Ignore);
  Control& root = *_add_design_root(*this);
  _add_texture(root, "assets/ui/create_family/create-family-bg.png", {0, 0, 1080, 1920}, true);
  _add_title_plaque(root, "创建家族", PlaqueFit::FromCorner, INK_DEEP);
  add_section_plaque(root, "姓氏", SURNAME_SECTION_RECT);
  _add_surname_field(root);
  add_section_plaque(root, "选择族徽", EMBLEM_SECTION_RECT);
  _add_emblem_grid(root);
  back_button_ = _add_back_button(root, FOUNDING_BACK_LINK, [this] { _go_back(); });
  back_button_->set_name("back_button");
  _add_establish_button(root);
  // The grid's own selection came before the button existed and skipped this, so the button's
  // first state is set here.
  _refresh_establish();
}

void CreateFamilyScreen::_add_surname_field(Control& root) {
  _add_plaque(root, SURNAME_FRAME_PATH, SURNAME_REGION, SURNAME_FRAME_RECT, {""}, PlaqueFit::FromCorner);

  surname_display_ = root.add_child(_label(std::string(save_record::DEFAULT_SURNAME), 110, INK_DEEP, 4));
  surname_display_->set_name("surname_display");
  surname_display_->set_rect(_even_rect(SURNAME_INNER_RECT));
  surname_display_->set_centered();

  // The field draws only its caret: the player sees the mirror's glyphs under it.
  surname_edit_ = root.add<LineEdit>();
  surname_edit_->set_name("surname_edit");
  surname_edit_->set_rect(_even_rect(SURNAME_INNER_RECT));
  surname_edit_->set_max_length(SURNAME_MAX);
  // The hidden text has to keep the mirror's rect, size and centring, or the caret would stand
  // apart from the glyphs the player sees.
  Label& text = surname_edit_->text_label();
  text.set_font(DisplayFont::load_kaiti());
  text.set_font_size(110);
  text.set_align(TextAlign::Center);
  text.hide();  // its glyphs are the mirror's to draw
  surname_edit_->set_caret_color(RED);
  surname_edit_->set_text(std::string(save_record::DEFAULT_SURNAME));

  Label* suffix = root.add_child(_label("氏", 84, INK_DEEP, 4));
  suffix->set_rect(_even_rect(SURNAME_SUFFIX_RECT));
  suffix->set_centered();

  // Connected after the default text is set: the handler ends in _refresh_establish, which uses a
  // button not built yet.
  surname_edit_->text_changed.connect(*this, [this](const std::string& value) { _on_surname_changed(value); });
  // The composition shows in the mirror as it changes; leaving the field mirrors once more.
  surname_edit_->composition_changed.connect(*this, [this] { _sync_surname_display(); });
  surname_edit_->focus_exited.connect(*this, [this] { _sync_surname_display(); });
}

void CreateFamilyScreen::_on_surname_changed(const std::string& value) {
  const std::string clean = _sanitize_surname(value);
  // Written back only when cleaning changed something, so a clean value cannot set off another
  // round.
  if (clean != value) surname_edit_->set_text(clean);
  _sync_surname_display();
  _refresh_establish();
}

void CreateFamilyScreen::_sync_surname_display() {
  surname_display_->set_text(utf8::sanitize(surname_edit_->shown_text()));
}

// The text is cleaned here too, so a field holding only spaces counts as empty.
bool CreateFamilyScreen::_can_establish() const {
  const std::string clean = _sanitize_surname(surname_edit_->text());
  return !clean.empty() && utf8::length(clean) <= SURNAME_MAX && !selected_emblem_.empty();
}

void CreateFamilyScreen::_refresh_establish() {
  const bool can = _can_establish();
  establish_button_->set_disabled(!can);
  Label& caption = establish_button_->caption();
  caption.set_outline_size(4);
  const PictureButtonLook look = establish_button_look(92);
  // The look must carry a disabled_text, since it is read without a test whenever the button is
  // disabled.
  caption.set_outline_color(can ? look.text : *look.disabled_text);
}

void CreateFamilyScreen::_add_emblem_grid(Control& root) {
  const double grid_w = 4 * EMBLEM_SIZE + 3 * EMBLEM_COL_GAP;
  const Vec2 origin{_even((DESIGN_SIZE.x - grid_w) / 2), EMBLEM_ORIGIN_Y};
  // The last argument is one design pixel as a fraction of the overlay's drawn side, so it must
  // follow the side used in _place_overlay. All marks share this one texture.
  const TexturePtr overlay = emblem_overlay_thicken(OVERLAY_PATH, OVERLAY_THICKEN, 1 / (EMBLEM_SIZE * OVERLAY_SCALE));
  for (size_t i = 0; i < EMBLEM_IDS.size(); ++i) {
    const std::string id(EMBLEM_IDS[i]);
    const Vec2 cell = origin + Vec2{(i % 4) * (EMBLEM_SIZE + EMBLEM_COL_GAP), (i / 4) * (EMBLEM_SIZE + EMBLEM_ROW_GAP)};
    auto* button = root.add<Button>();
    button->set_name("emblem_" + id);
    button->set_rect(_even_rect({cell, {EMBLEM_SIZE, EMBLEM_SIZE}}));
    // The id is captured by value because the loop's string is gone by the time of a press.
    button->pressed.connect(*this, [this, id] { _select_emblem(id); });
    _add_texture(*button, "assets/ui/create_family/emblems_atlas_v1/emblem-" + id + ".png", _place_emblem_art(id),
                 false, false);
    auto* mark = button->add<Picture>(overlay);
    mark->set_name("overlay_" + id);
    mark->set_rect(_place_overlay(id));
    // The mark lies over the button and must let presses through to it.
    mark->set_mouse_filter(MouseFilter::Ignore);
    emblem_overlays_[id] = mark;
  }
  _select_emblem(selected_emblem_);
}

void CreateFamilyScreen::_select_emblem(std::string_view id) {
  selected_emblem_ = std::string(id);
  for (auto& [overlay_id, overlay] : emblem_overlays_) overlay->set_visible(overlay_id == id);
  // The grid selects once while it is being built, before there is a button to refresh.
  if (establish_button_ != nullptr) _refresh_establish();
}

void CreateFamilyScreen::_add_establish_button(Control& root) {
  establish_button_ = add_picture_button(root, ESTABLISH_RECT, "下一步", establish_button_look(92));
  establish_button_->set_name("establish_button");
  establish_button_->pressed.connect(*this, [this] { _establish_family(); });
}

void CreateFamilyScreen::_establish_family() {
  if (!_can_establish()) return;
  // The cleaned surname is stored, not the raw field text, and both drafts are set before the
  // scene change is requested.
  PreviewConfig::draft_surname = _sanitize_surname(surname_edit_->text());
  PreviewConfig::draft_emblem_id = selected_emblem_;
  tree()->change_scene(screen_name::kInitialCharacter);
}

// Going back leaves the drafts in PreviewConfig untouched.
void CreateFamilyScreen::_go_back() { tree()->change_scene(screen_name::kMainMenu); }

}  // namespace kh
