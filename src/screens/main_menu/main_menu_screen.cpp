/*
 * Builds the main menu in full and then shows one of two arrangements, depending on whether a save
 * exists. Entering the tree creates background, title, progress rows, motto, buttons and dialogs,
 * and _apply_save_state then sets visibility and positions; the debug key runs that last step
 * again. Buttons either open a panel on the shared overlay or leave for another scene. The save
 * service may be null, which counts as having no save.
 */
#include "screens/main_menu/main_menu_screen.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "engine/color_rect.hpp"
#include "engine/picture.hpp"
#include "engine/scene_tree.hpp"
#include "kit/buttons.hpp"
#include "kit/dialog.hpp"
#include "kit/display_font.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/pictures.hpp"
#include "kit/popups/settings_card.hpp"
#include "kit/preview_config.hpp"
#include "kit/services.hpp"
#include "rules/decade_clock.hpp"
#include "rules/save_manager.hpp"
#include "kit/picture_button.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

// KH_GROUP_NUMBER comes from the build (src/screens/CMakeLists.txt).
const std::string MainMenuScreen::GROUP_NUMBER = KH_GROUP_NUMBER;

namespace {

constexpr Color CAPTION_INK = Color::rgb(0x5f554b);
constexpr Color BUTTON_PAPER_INK = Color::rgb(0x514b44);
constexpr Color SEAL_GLYPH = Color::rgb(0xf7f1e6);
constexpr Color DIALOG_INK = Color::rgb(0x2c241c);
constexpr Color DIALOG_MUTED = Color::rgb(0x594b3c);
constexpr double kRowGap = 8;

// Shared by the about and overwrite dialogs, so their colours change together.
const DialogLook kCardLook{card_palette::INK_DEEP, DIALOG_INK, {DIALOG_MUTED, card_palette::INK_DEEP}};

// Lays the labels of a row side by side, centred as a group in the row.
void center_row(Control& row) {
  // Takes the row's direct Label children in the order they were added, which is therefore the
  // reading order. Widths of 324, 66 and 54 with two gaps of 8 total 460; in a row of 580 they
  // start at 60, 392 and 466. A row without labels is left alone.
  std::vector<Label*> labels;
  double total = 0;
  for (const auto& child : row.children())
    if (auto* label = dynamic_cast<Label*>(child.get())) {
      total += label->content_width() + (labels.empty() ? 0 : kRowGap);
      labels.push_back(label);
    }
  // Turns negative when the labels are wider than the row, so they spill equally to both sides.
  double x = (row.size().x - total) / 2;
  for (Label* label : labels) {
    const double w = label->content_width();
    label->set_rect({x, 0, w, row.size().y});
    x += w + kRowGap;
  }
}

Label* add_row_label(Control& row, std::string text, int size, Color color) {
  Label* label = row.add_child(_label(std::move(text), size, color));
  label->set_vertical_align(VerticalAlign::Center);
  return label;
}

// A region of a picture scaled, apart in width and height, to the rectangle's even size.
Picture* add_cropped_texture(Control& parent, const char* path, PixelRect region, const Rect& rect) {
  // The region is in pixels of the source picture, while the rectangle is in design units.
  auto* picture = parent.add<Picture>(PreviewConfig::texture(path));
  picture->set_region(region);
  picture->set_rect(_even_rect(rect));
  picture->set_mouse_filter(MouseFilter::Ignore);
  return picture;
}

// For controls placed by hand: rounds the rectangle to even values as the picture helpers here do.
void place(Control& control, const Rect& rect) { control.set_rect(_even_rect(rect)); }

}  // namespace

int MainMenuScreen::_years_to_battle(long long year) { return static_cast<int>(decade_clock::years_to_battle(year)); }

void MainMenuScreen::on_enter_tree() {
  save_ = services().get<SaveManager>();
  // Must be loaded before _build_overlay, which hands it to the settings card.
  display_font_ = DisplayFont::load_kaiti();

  auto* paper = add<ColorRect>(paper_palette::PAPER);
  paper->set_fill_parent(true);
  paper->set_mouse_filter(MouseFilter::Ignore);
  design_root_ = _add_design_root(*this);
  Control& root = *design_root_;

  _add_texture(root, "assets/ui/main/main-menu-clean-v2.png", {0, 0, 1080, 1920}, true);
  _add_texture(root, "assets/ui/main/landscape-seal-v4-alpha.png", {362, 210, 356, 460});
  Picture* title = _add_texture(root, "assets/ui/main/title-brush-v2-alpha.png", {130, 274, 820, 426});
  // Tints the white-based title picture towards a warm grey and lets a little of the landscape
  // beneath show through.
  title->set_modulate({0.84f, 0.81f, 0.78f, 0.86f});
  _add_title_seal();
  _build_progress_block();
  _build_motto_row();
  _build_buttons();
  _build_overlay();
  // Comes last because it touches the progress block, motto, buttons and labels built above. Until
  // it runs, both arrangements are visible at once.
  _apply_save_state();
}

void MainMenuScreen::_add_title_seal() {
  Control& root = *design_root_;
  // Squeezes 368 by 746 pixels into 46 by 92, which is 8 to 1 across and about 8.1 to 1 down.
  add_cropped_texture(root, "assets/ui/main/small-seal-vesko-v3-alpha.png", {320, 454, 368, 746},
                      {920, 536, 46, 92});
  const char* glyphs[] = {"苔", "舫"};
  for (int i = 0; i < 2; ++i) {
    Label* glyph = root.add_child(_label(glyphs[i], 28, SEAL_GLYPH, 1));
    // The glyphs are stacked 36 apart at y 548 and 584, each 28 high, inside the seal that spans
    // 536 to 628.
    glyph->set_rect(_even_rect({920, 548.0 + i * 36, 46, 28}));
    glyph->set_centered();
  }
}

void MainMenuScreen::_build_progress_block() {
  // A full-size parent for both rows and their dividers, so a single set_visible switches the
  // whole block.
  progress_block_ = add_area(*design_root_, {0, 0, 1080, 1920}, "progress_block");
  progress_year_row_ = add_area(*progress_block_, {250, 722, 580, 78}, "progress_year_row");
  add_row_label(*progress_year_row_, "上次进度：第", 54, CAPTION_INK);
  // The "1", like the "9" below, is a placeholder. _refresh_progress_labels sets the real numbers
  // and then centres the rows, as add_row_label gives its labels no rectangle.
  progress_year_label_ = add_row_label(*progress_year_row_, "1", 66, paper_palette::RED);
  progress_year_label_->set_name("progress_year_label");
  add_row_label(*progress_year_row_, "年", 54, CAPTION_INK);
  progress_battle_row_ = add_area(*progress_block_, {250, 840, 580, 78}, "progress_battle_row");
  add_row_label(*progress_battle_row_, "距下一场决战", 54, CAPTION_INK);
  progress_battle_label_ = add_row_label(*progress_battle_row_, "9", 66, paper_palette::RED);
  progress_battle_label_->set_name("progress_battle_label");
  add_row_label(*progress_battle_row_, "年", 54, CAPTION_INK);
  // Each line sits just under its row: the rows end at 800 and 918.
  for (double y : {804.0, 920.0})
    _add_texture(*progress_block_, "assets/ui/main/divider-progress.png", {240, y, 600, 20});
}

void MainMenuScreen::_build_motto_row() {
  // Covers y 848 to 904, the same place as the battle row, so the two must not be visible
  // together; _apply_save_state shows one or the other.
  motto_row_ = add_area(*design_root_, {70, 848, 940, 56}, "motto_row");
  Label* motto = motto_row_->add_child(_label("五百年 · 五十战 · 宗脉长青", 42, CAPTION_INK));
  motto->set_fill_parent(true);
  motto->set_centered();
}

Button* MainMenuScreen::_asset_button(const Rect& rect, const char* path, std::string text, int font_size,
                                      Color color, Color texture_tint) {
  // Hover and pressed colours are derived from the normal ones, so a caller gives a single tint
  // and text colour. The picture moves by 0.06 and 0.08, the text by 0.08 both ways.
  PictureButtonLook look;
  look.path = path;
  look.content = {70, 42, 70, 42};
  look.tint = texture_tint;
  look.hover_tint = texture_tint.lightened(0.06f);
  look.pressed_tint = texture_tint.darkened(0.08f);
  look.font_size = font_size;
  look.text = color;
  look.hover_text = color.lightened(0.08f);
  look.pressed_text = color.darkened(0.08f);
  return add_picture_button(*design_root_, rect, std::move(text), look);
}

void MainMenuScreen::_build_buttons() {
  continue_button_ = _asset_button({286, 990, 510, 230}, "assets/ui/public/btn-primary.png", "继续", 102, LIGHT_TEXT);
  continue_button_->set_name("continue_button");
  continue_button_->pressed.connect(*this, [this] { _start_game(); });
  // Two buttons share this caption and handler: a large one that takes the main place when there
  // is no save, and a paper one under the continue button when there is. Both are built here and
  // one is hidden later.
  new_family_primary_button_ =
      _asset_button(NEW_FAMILY_PRIMARY_RECT, "assets/ui/public/btn-primary.png", "新的家族", 84, LIGHT_TEXT);
  new_family_primary_button_->set_name("new_family_primary_button");
  new_family_button_ =
      _asset_button({290, 1238, 500, 136}, "assets/ui/public/btn-paper-large.png", "新的家族", 64, BUTTON_PAPER_INK);
  new_family_button_->set_name("new_family_button");
  for (Button* button : {new_family_primary_button_, new_family_button_})
    button->pressed.connect(*this, [this] { _on_new_family_pressed(); });
  settings_button_ =
      _asset_button(SETTINGS_RECT_NO_SAVE, "assets/ui/public/btn-paper-small.png", "设置", 60, BUTTON_PAPER_INK);
  settings_button_->set_name("settings_button");
  // The panel does not exist yet at this point. The lambda captures this and reads settings_panel_
  // at the press, by which time _build_overlay has set it; capturing the pointer's value here
  // would keep the old one.
  settings_button_->pressed.connect(*this, [this] { _show_panel(settings_panel_); });
  about_button_ = _asset_button(ABOUT_RECT_NO_SAVE, "assets/ui/public/btn-paper-small.png", "关于", 60, BUTTON_PAPER_INK);
  about_button_->set_name("about_button");
  about_button_->pressed.connect(*this, [this] { _show_panel(about_panel_); });
}

void MainMenuScreen::_build_overlay() {
  // Created after the buttons so that it covers them when open. One overlay hosts the settings,
  // about and overwrite panels.
  overlay_host_ = design_root_->add<Overlay>();
  overlay_host_->set_name("overlay_host");
  overlay_host_->scrim()->set_name("overlay_dim");
  // The overlay takes ownership through the unique_ptr and the member just refers to the card. The
  // cast holds because the object passed in is a SettingsCard.
  settings_panel_ = static_cast<SettingsCard*>(overlay_host_->add_card(std::make_unique<SettingsCard>()));
  settings_panel_->set_name("settings_panel");
  settings_panel_->setup(display_font_, [this] { _hide_overlays(); }, {}, [this] { _quit_game(); });
  _make_about_dialog();
  // Confirming erases nothing here: it leads to the founding screens, and the old save stays until
  // the founder is written.
  overwrite_panel_ = _make_dialog(*overlay_host_, "新的家族", "正式创建家族后将覆盖当前存档。", "确认",
                                  [this] { _open_create_family(); }, kCardLook);
  overwrite_panel_->set_name("overwrite_panel");
}

void MainMenuScreen::_make_about_dialog() {
  about_panel_ = _make_dialog_card(*overlay_host_, "关于", kCardLook);
  about_panel_->set_name("AboutPanel");
  Control& card = *about_panel_;
  Label* intro = card.add_child(_label("第一次做游戏，欢迎体验和交流", 28, DIALOG_INK));
  intro->set_name("AboutIntro");
  place(*intro, {40, 134, 540, 42});
  intro->set_centered();
  Label* caption = card.add_child(_label("企鹅群：", 28, DIALOG_INK));
  // The row is set by hand: the caption ends at 126 + 140 = 266, where the number begins, and the
  // number ends at 422, 8 before the copy button. A longer number needs these widths changed
  // together.
  place(*caption, {126, 204, 140, 36});
  caption->set_align(TextAlign::Right);
  caption->set_vertical_align(VerticalAlign::Center);
  Label* number = card.add_child(_label(GROUP_NUMBER, 28, card_palette::INK_DEEP));
  number->set_name("GroupNumberLabel");
  place(*number, {266, 204, 156, 36});
  number->set_vertical_align(VerticalAlign::Center);
  Button* copy = _add_red_confirm_button(card, {430, 192, 126, 60}, "复制", [this] { _copy_group_number(); });
  copy->set_name("CopyGroupButton");
}

void MainMenuScreen::_apply_save_state() {
  // Both directions are set below, not just the visible half, because the debug key can call this
  // many times on the same controls.
  const bool has_save = save_ != nullptr && save_->has_save();
  progress_block_->set_visible(has_save);
  continue_button_->set_visible(has_save);
  new_family_button_->set_visible(has_save);
  motto_row_->set_visible(!has_save);
  new_family_primary_button_->set_visible(!has_save);
  // Settings and about are shared by both arrangements and only change place.
  place(*settings_button_, has_save ? SETTINGS_RECT_HAS_SAVE : SETTINGS_RECT_NO_SAVE);
  place(*about_button_, has_save ? ABOUT_RECT_HAS_SAVE : ABOUT_RECT_NO_SAVE);
  // The only load of its own: a save on disk at first entry, or one F2 pretends while the
  // record in memory is empty. A record already in memory is used as it is.
  if (has_save && save_->current().empty()) save_->load_game();
  // Must follow the load, since the year is read from the save service.
  _refresh_progress_labels();
  const char* mode = "无档";
  // An override of -1 is taken as none in force, so the save counts as one on disk; other values
  // mean it is pretended. save_ cannot be null here, as has_save already required it.
  if (has_save) mode = save_->debug_has_save_override() == -1 ? "磁盘有档" : "调试有档";
  log::print(std::string("主菜单存档：") + mode + "（F2 切换调试） path=" + (save_ ? save_->slot_path() : ""));
}

void MainMenuScreen::_refresh_progress_labels() {
  // Without a save service the labels use year 1.
  const long long year = save_ != nullptr ? save_->progress_year() : 1;
  progress_year_label_->set_text(std::to_string(year));
  progress_battle_label_->set_text(std::to_string(_years_to_battle(year)));
  // Centring comes after the texts because it goes by their widths; going from "9" to "10" shifts
  // the whole row.
  center_row(*progress_year_row_);
  center_row(*progress_battle_row_);
}

bool MainMenuScreen::on_other_key(const InputEvent& event) {
  // Returning false reports the key as not handled, which also happens for F2 when there is no
  // save service to toggle.
  if (!event.is_fresh_press(SDLK_F2) || save_ == nullptr) return false;
  save_->toggle_debug_has_save();
  _apply_save_state();
  return true;
}

void MainMenuScreen::_start_game() {
  if (save_ != nullptr) {
    // The pretended state is dropped before the load, so it does not carry over into the game.
    save_->clear_debug_override();
    save_->load_game();
  }
  tree()->change_scene(screen_name::kCultivationHome);
}

void MainMenuScreen::_on_new_family_pressed() {
  // The same test as in _apply_save_state, so a save pretended with F2 also brings up the
  // question.
  if (save_ != nullptr && save_->has_save()) {
    _show_panel(overwrite_panel_);
  } else {
    _open_create_family();
  }
}

void MainMenuScreen::_open_create_family() {
  // Also runs from the overwrite dialog's confirm button, so the overlay is closed before the
  // scene changes.
  _hide_overlays();
  if (save_ != nullptr) save_->clear_debug_override();
  tree()->change_scene(screen_name::kCreateFamily);
}

void MainMenuScreen::_show_panel(Control* panel) { overlay_host_->open(panel); }

void MainMenuScreen::_hide_overlays() { overlay_host_->close(); }

// Copies the same constant that the label shows, so the two cannot differ.
void MainMenuScreen::_copy_group_number() { tree()->clipboard().set_text(GROUP_NUMBER); }

void MainMenuScreen::_quit_game() {
  // Must come before quit, while the save service is still there to write.
  if (save_ != nullptr) save_->write_held();  // one more try at a save that failed
  tree()->quit();
}

}  // namespace kh
