/*
 * Rolls a founder, shows the person on a fixed column of panels, and turns the choice into the
 * first save. Entering the tree fetches the save service, rolls, builds the controls, and then
 * fills them from founder_; a reroll repeats the roll and the fill without rebuilding anything.
 * Vertical positions form a chain of const helpers, from portrait ring to stat grid to reroll
 * button to rule cards, so a changed size moves what hangs below it. The establish button goes
 * through an overwrite question if a save exists, and the scene changes only after the write
 * succeeds.
 */
#include "screens/initial_character/initial_character_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "core/utf8.hpp"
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
#include "kit/plaque.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/preview_config.hpp"
#include "kit/services.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"
#include "screens/initial_character/framed_panel.hpp"
#include "kit/picture_button.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

using namespace paper_palette;

namespace {

constexpr Color FRAME_INK = Color::rgb(0x594b3c);
constexpr Color CARD_FILL = Color::rgb(0xe0d1b9);
constexpr Color REROLL_LINES = Color::rgb(0x92816b);
constexpr Color ICON_INK = Color::rgb(0x5a554c);
constexpr const char* REFRESH_PATH = "assets/ui/public/refresh.svg";
constexpr const char* DIVIDER_PATH = "assets/ui/public/initial-character-divider.png";
// Stands apart from the chain of positions: the rule cards end near y 1437, so about 183 units
// stay free above this button. Growth in the upper blocks uses up that gap.
constexpr Rect ESTABLISH_RECT{180, 1620, 720, 254};

// One rule card's text and picture path. The pointers refer to string literals, so nothing here
// owns or frees them; the line breaks in a body are part of its layout.
struct Tip {
  const char* title;
  const char* body;
  const char* picture;
};
constexpr std::array<Tip, 3> TIP_DATA = {{
    {"每年培养", "每年招募和培养，\n安排三次行动", "assets/ui/initial-character/yearly-training.png"},
    {"十年一战", "敌方阵容始终\n完整公开", "assets/ui/initial-character/decade-battle.png"},
    {"失败可继续练", "失败不死人，\n回家继续培养", "assets/ui/initial-character/persevere-after-defeat.png"},
}};

const DialogLook kDialogLook{INK_DEEP, INK, {MUTED, INK_DEEP}};

// What the player reads when the first save cannot be written: the folder that cannot be made,
// or the file that cannot be written.
std::string save_error_text(SaveError error, const SaveManager& save) {
  // Errors about the folder or the name get their own wording; anything else falls to the default
  // and names the slot file. Call it with a real failure, since ok would also read as a failed
  // write.
  switch (error) {
    case SaveError::invalid_data: return "没有可写入的存档内容。";
    case SaveError::cannot_create_dir: return "无法创建存档目录：" + SaveManager::save_dir();
    case SaveError::invalid_name: return "存档文件名无效：" + save.slot_path();
    default: return "无法写入存档文件：" + save.slot_path();
  }
}

// Rounds to one decimal behind a literal plus sign: 1.5 becomes "+1.5/年" and 0 becomes "+0.0/年".
std::string growth_text(double growth) {
  char text[32];
  std::snprintf(text, sizeof text, "+%.1f/年", growth);
  return text;
}

}  // namespace

// ---- rules of the layout ----

double InitialCharacterScreen::_name_block_height(int char_count, double measured) {
  // The count is held to 1..4, so an empty name still keeps room for one character. Two characters
  // need 2 * 48 + 0 = 96; a larger measured height wins, so lines taller than the nominal size
  // still fit.
  const int n = std::clamp(char_count, 1, 4);
  return std::max(n * NAME_CHAR_SIZE + (n - 1) * NAME_LINE_SPACING, measured);
}

// Margins, name, gap, rule 2 thick, gap, age line. A 96 high name gives 52 + 96 + 10 + 2 + 10 + 44
// = 214. _layout_name_plate stacks the same parts, so a change here must be made there too.
double InitialCharacterScreen::_name_plate_height(double name_h) {
  return _even(2 * NAME_PAD_Y + name_h + NAME_DIVIDER_GAP + 2 + NAME_DIVIDER_GAP + NAME_AGE_LINE_H);
}

// Works in pixels of the picture after scaling to the drawn height. A 1200 by 180 picture gives
// scale 0.2, width 240, ends of 72 and a middle of 96. The height must not be zero, which
// _add_divider ensures by turning away an empty image first.
InitialCharacterScreen::DividerPieces InitialCharacterScreen::_divider_pieces(int image_w, int image_h) {
  DividerPieces pieces;
  const double scale = DIVIDER_DRAW_H / image_h;
  pieces.width = static_cast<int>(std::lround(image_w * scale));
  int left = static_cast<int>(std::lround(DIVIDER_LEFT_END_SRC * scale));
  int right = static_cast<int>(std::lround(DIVIDER_RIGHT_END_SRC * scale));
  // The left end leaves at least 4 pixels and the right end at least 2 of what remains, so a
  // narrow picture still has a middle to stretch. The inner max keeps the upper bound from falling
  // below 2, as std::clamp requires.
  left = std::clamp(left, 2, std::max(2, pieces.width - 4));
  right = std::clamp(right, 2, std::max(2, pieces.width - left - 2));
  pieces.left = static_cast<int>(_even(left));
  pieces.right = static_cast<int>(_even(right));
  // Taken as the remainder after the ends are made even, so the three pieces add up to the full
  // width whatever the rounding did.
  pieces.mid = pieces.width - pieces.left - pieces.right;
  return pieces;
}

Vec2 InitialCharacterScreen::_portrait_ring_center() const {
  return {DESIGN_SIZE.x / 2, PORTRAIT_TOP + PORTRAIT_SIZE / 2};
}
// The ring lies inside the portrait square, at 0.48 of its size from the centre: 472 * 0.48 =
// 226.56. Neighbours are placed from this circle, not from the edge of the square.
double InitialCharacterScreen::_portrait_ring_radius() const { return PORTRAIT_SIZE * PORTRAIT_RING_OUTER_UV; }
double InitialCharacterScreen::_portrait_ring_right() const {
  return _portrait_ring_center().x + _portrait_ring_radius();
}
double InitialCharacterScreen::_portrait_ring_bottom() const {
  return _portrait_ring_center().y + _portrait_ring_radius();
}

// Centres two cards and their gap, 2 * 402 + 24 = 828 wide, and starts 4 below the ring: 468 +
// 226.56 + 4 = 698.56. The rule cards' row is also 828 wide, so both blocks share their side
// edges.
Vec2 InitialCharacterScreen::_stat_grid_origin() const {
  const double width = 2 * STAT_CARD_SIZE.x + STAT_COL_GAP;
  return {(DESIGN_SIZE.x - width) / 2, _portrait_ring_bottom() + STAT_GAP_FROM_RING};
}
double InitialCharacterScreen::_stat_grid_bottom() const {
  return _stat_grid_origin().y + 2 * STAT_CARD_SIZE.y + STAT_ROW_GAP;
}
double InitialCharacterScreen::_reroll_bottom() const {
  return _stat_grid_bottom() + REROLL_GAP_FROM_STATS + REROLL_SIZE.y;
}
// Last link of the chain: reroll bottom 1046.56, then 12, the divider's 36 and 12 more give
// 1106.56. The divider's room is counted even when its picture fails to load, so the cards stay
// put.
double InitialCharacterScreen::_tip_origin_y() const {
  return _reroll_bottom() + DIVIDER_GAP_FROM_REROLL + DIVIDER_DRAW_H + TIP_GAP_FROM_DIVIDER;
}

// ---- entering and building ----

void InitialCharacterScreen::on_enter_tree() {
  // The pointer may be null; the button handlers test it before use.
  save_ = services().get<SaveManager>();
  DisplayFont::load_kaiti();
  surname_ = save_record::shown_surname(Json::object(), PreviewConfig::draft_surname);  // no clan yet
  // The surname must be set before this, as the roll takes it. There is no earlier founder to
  // exclude yet.
  _roll_character(false);
  _build_ui();
  // Needs the labels and the portrait view that _build_ui has just created.
  _apply_character();
}

void InitialCharacterScreen::_build_ui() {
  auto* paper = add<ColorRect>(PAPER);
  paper->set_fill_parent(true);
  paper->set_mouse_filter(MouseFilter::Ignore);
  design_root_ = _add_design_root(*this);
  // Added before the panels so that they are drawn over it; the overlay goes last for the same
  // reason.
  _add_texture(*design_root_, "assets/ui/create_family/create-family-bg.png", {0, 0, 1080, 1920}, true);
  _add_title_plaque(*design_root_, "初始人物", PlaqueFit::FromCorner, INK_DEEP);
  _add_portrait_block();
  _add_name_plate();
  _add_stat_cards();
  _add_reroll_button();
  _add_divider();
  _add_tip_cards();
  _add_back_button();
  _add_enter_button();
  _add_overlay();
}

void InitialCharacterScreen::_add_portrait_block() {
  portrait_view_ = design_root_->add<PortraitFramed>();
  portrait_view_->set_name("portrait_view");
  portrait_view_->set_rect(_even_rect({(DESIGN_SIZE.x - PORTRAIT_SIZE) / 2, PORTRAIT_TOP, PORTRAIT_SIZE, PORTRAIT_SIZE}));
  portrait_view_->set_mouse_filter(MouseFilter::Ignore);
  portrait_view_->set_frame(PreviewConfig::texture(PORTRAIT_FRAME_PATH));
  portrait_view_->set_age_index(0);
  portrait_view_->set_person_scale(PERSON_SCALE);
  portrait_view_->set_fill_color(Color::transparent());
  // The fill layer may be absent, hence the test. Where present it is both hidden and made
  // transparent, so the paper background shows around the person.
  if (Control* fill = portrait_view_->fill_layer()) {
    fill->hide();
    fill->set_modulate(Color::transparent());
  }
}

void InitialCharacterScreen::_add_name_plate() {
  // Position and height are placeholders for a single character; _layout_name_plate sets the real
  // rectangle once a name is known.
  name_plate_ = _framed_panel(*design_root_, {0, 0, NAME_WIDTH, _name_plate_height(NAME_CHAR_SIZE)}, CARD_FILL, FRAME_INK);
  name_plate_->set_name("name_plate");
  Control& content = *_panel_content(*name_plate_);
  name_label_ = content.add_child(_label("", NAME_CHAR_SIZE, INK_DEEP, 2));
  name_label_->set_name("name_label");
  name_label_->set_centered();
  name_label_->set_line_spacing(NAME_LINE_SPACING);
  name_divider_ = content.add<ColorRect>(FRAME_INK);
  name_divider_->set_mouse_filter(MouseFilter::Ignore);
  age_label_ = content.add_child(_label(std::to_string(Founder::AGE) + "岁", NAME_AGE_SIZE, INK));
  age_label_->set_name("age_label");
  age_label_->set_centered();
}

// Reads the label's current text and ignores the count, so the name must be set on the label
// before the plate is laid out.
double InitialCharacterScreen::_measured_name_block_height(int) const { return name_label_->content_height(); }

void InitialCharacterScreen::_layout_name_plate(int char_count) {
  // The plate grows with the name but stays centred on the ring's height, so it extends equally up
  // and down.
  const double h = _name_block_height(char_count, _measured_name_block_height(char_count));
  const double plate_h = _name_plate_height(h);
  const Vec2 center = _portrait_ring_center();
  name_plate_->set_rect(_even_rect({_portrait_ring_right() + NAME_GAP_FROM_RING, center.y - plate_h / 2, NAME_WIDTH, plate_h}));
  // The stack inside the margins, its items centred vertically and NAME_DIVIDER_GAP apart.
  const double inner_w = NAME_WIDTH - 2 * NAME_CONTENT_PAD_X;
  // A font whose line is taller than 44 gets the room it needs here, although the plate's height
  // still counts 44.
  const double age_h = std::max(NAME_AGE_LINE_H, age_label_->content_height());
  const double stack_h = h + NAME_DIVIDER_GAP + 2 + NAME_DIVIDER_GAP + age_h;
  // With an age line of 44 the stack fills the space between the margins and y is close to 26. A
  // taller age line makes the difference negative and shifts the stack up by half the excess,
  // which shares it between both margins.
  double y = NAME_PAD_Y + (name_plate_->size().y - 2 * NAME_PAD_Y - stack_h) / 2;
  name_label_->set_rect({NAME_CONTENT_PAD_X, y, inner_w, h});
  y += h + NAME_DIVIDER_GAP;
  name_divider_->set_rect({NAME_CONTENT_PAD_X + 2, y, inner_w - 4, 2});
  y += 2 + NAME_DIVIDER_GAP;
  age_label_->set_rect({NAME_CONTENT_PAD_X, y, inner_w, age_h});
}

void InitialCharacterScreen::_add_stat_cards() {
  const Vec2 origin = _stat_grid_origin();
  // Names, colours, label arrays and founder stats are all read by this index, so their orders
  // must agree, and there may be no more names than the four label slots.
  for (size_t i = 0; i < StatFourRow::NAMES.size(); ++i) {
    const std::string glyph(StatFourRow::NAMES[i]);
    // Fills row by row in two columns. Index 3 is column 1, row 1, and lands at 402 + 24 = 426
    // across and 112 + 16 = 128 down from the origin.
    const Vec2 at = origin + Vec2{(i % 2) * (STAT_CARD_SIZE.x + STAT_COL_GAP), (i / 2) * (STAT_CARD_SIZE.y + STAT_ROW_GAP)};
    Control* card = _framed_panel(*design_root_, {at, STAT_CARD_SIZE}, CARD_FILL, FRAME_INK);
    card->set_name("stat_card_" + glyph);
    Control& content = *_panel_content(*card);
    Label* mark = add_label(content, glyph, {14, 0, 88, STAT_CARD_SIZE.y}, {60, STAT_COLORS[i], TextAlign::Left, 2}, DisplayFont::load_kaiti());
    mark->set_align(TextAlign::Center);
    auto* divider = content.add<ColorRect>(FRAME_INK.with_alpha(0.35f));
    divider->set_rect({110, 22, 2, STAT_CARD_SIZE.y - 44});
    divider->set_mouse_filter(MouseFilter::Ignore);
    add_label(content, "当前", {134, 12, 66, 50}, {28, INK}, DisplayFont::load_kaiti());
    // The zero here and in the growth label below is a placeholder; the pointers are kept so that
    // _apply_character can replace the text on each roll.
    stat_value_labels_[i] = add_label(content, "0", {208, 10, 180, 52}, {46, INK}, DisplayFont::load_kaiti());
    stat_value_labels_[i]->set_name("stat_value_" + glyph);
    add_label(content, "成长", {134, 62, 66, 38}, {28, INK}, DisplayFont::load_kaiti());
    stat_growth_labels_[i] = add_label(content, growth_text(0), {208, 62, 180, 38}, {30, INK}, DisplayFont::load_kaiti());
    stat_growth_labels_[i]->set_name("stat_growth_" + glyph);
  }
}

void InitialCharacterScreen::_add_reroll_button() {
  const Rect rect{(DESIGN_SIZE.x - REROLL_SIZE.x) / 2, _stat_grid_bottom() + REROLL_GAP_FROM_STATS, REROLL_SIZE.x,
                  REROLL_SIZE.y};
  Control* card = _framed_panel(*design_root_, rect, CARD_FILL, REROLL_LINES);
  card->set_name("reroll_card");
  Control& content = *_panel_content(*card);
  reroll_icon_ = content.add<Picture>(_svg_icon(REFRESH_PATH, 40), StretchMode::KeepAspectCentered);
  reroll_icon_->set_mouse_filter(MouseFilter::Ignore);
  reroll_icon_->set_modulate(ICON_INK);
  reroll_caption_ = content.add_child(_label("换一位", 40, INK));
  reroll_caption_->set_vertical_align(VerticalAlign::Center);
  // The icon and the caption centred together.
  const double gap = 12, caption_w = reroll_caption_->content_width();
  // A caption 120 wide makes a group of 40 + 12 + 120 = 172, so the icon starts at (300 - 172) / 2
  // = 64 and the caption at 116.
  const double x = _even((REROLL_SIZE.x - (40 + gap + caption_w)) / 2);
  reroll_icon_->set_rect({x, _even((REROLL_SIZE.y - 40) / 2), 40, 40});
  reroll_caption_->set_rect({x + 40 + gap, 0, caption_w, REROLL_SIZE.y});

  // Added after the icon and caption, and stretched over the card, so the whole face takes the
  // press. The button has no text of its own, which is why the hover handlers recolour the other
  // two controls.
  auto* button = content.add<Button>();
  button->set_name("reroll_button");
  button->set_fill_parent(true);
  button->pressed.connect(*this, [this] { _on_reroll(); });
  button->mouse_entered.connect(*this, [this] {
    reroll_caption_->set_color(RED);
    reroll_icon_->set_modulate(RED);
  });
  button->mouse_exited.connect(*this, [this] {
    reroll_caption_->set_color(INK);
    reroll_icon_->set_modulate(ICON_INK);
  });
}

void InitialCharacterScreen::_add_divider() {
  TexturePtr picture = PreviewConfig::texture(DIVIDER_PATH);
  // A missing picture costs the ornament alone: the screen goes on, since no other position
  // depends on it.
  if (!picture || picture->image().empty()) {
    log::warning(std::string("Divider image unavailable: ") + DIVIDER_PATH);
    return;
  }
  const DividerPieces pieces = _divider_pieces(picture->width(), picture->height());
  // Scaled once, so the pieces are cut from the same pixels. The region heights of 36 below must
  // match DIVIDER_DRAW_H.
  const Image resized = picture->image().resized(pieces.width, static_cast<int>(DIVIDER_DRAW_H));
  // The middle is drawn 828 wide and the ends sit outside it. Ends of 72 make a total of 972,
  // starting at x 54.
  const double total = pieces.left + DIVIDER_MID_DRAW_W + pieces.right;
  const double x = (DESIGN_SIZE.x - total) / 2;
  const double y = _reroll_bottom() + DIVIDER_GAP_FROM_REROLL;
  _divider_image_piece(resized, {0, 0, pieces.left, 36}, {x, y}, {double(pieces.left), DIVIDER_DRAW_H});
  _divider_image_piece(resized, {pieces.left, 0, pieces.mid, 36}, {x + pieces.left, y},
                       {DIVIDER_MID_DRAW_W, DIVIDER_DRAW_H});
  _divider_image_piece(resized, {pieces.width - pieces.right, 0, pieces.right, 36},
                       {x + pieces.left + DIVIDER_MID_DRAW_W, y}, {double(pieces.right), DIVIDER_DRAW_H});
}

void InitialCharacterScreen::_divider_image_piece(const Image& image, PixelRect region, Vec2 pos, Vec2 size) {
  // Cuts the region into a texture of its own, so stretching the middle cannot draw in pixels from
  // the ends.
  auto* piece = design_root_->add<Picture>(Texture::create(image.region(region)));
  piece->set_name("divider_piece");
  piece->set_rect(_even_rect({pos, size}));
  piece->set_mouse_filter(MouseFilter::Ignore);
}

void InitialCharacterScreen::_add_tip_cards() {
  const double row_w = 3 * TIP_SIZE.x + 2 * TIP_GAP;
  // Three cards of 264 with two gaps of 18 make 828, so they start at x 126, 408 and 690.
  const double x0 = (DESIGN_SIZE.x - row_w) / 2, y = _tip_origin_y();
  for (size_t k = 0; k < TIP_DATA.size(); ++k) {
    Control* card = _framed_panel(*design_root_, {x0 + k * (TIP_SIZE.x + TIP_GAP), y, TIP_SIZE.x, TIP_SIZE.y}, CARD_FILL,
                                  FRAME_INK);
    card->set_name("tip_card_" + std::to_string(k + 1));
    Control& content = *_panel_content(*card);
    add_label(content, TIP_DATA[k].title, {0, 16, TIP_SIZE.x, 52}, {38, INK_DEEP, TextAlign::Center, 1}, DisplayFont::load_kaiti());
    // The inner line covers 8 to 9 from the edge, so art and body text start at 9 and are 264 - 18
    // = 246 wide. The line is drawn over the content and would otherwise cross them.
    const double inside = PANEL_INNER_INSET + PANEL_INNER_WIDTH;
    _add_texture(content, TIP_DATA[k].picture, {inside, 74, TIP_SIZE.x - 2 * inside, 160}, true);
    Label* body = add_label(content, TIP_DATA[k].body, {inside, 240, TIP_SIZE.x - 2 * inside, 76}, {26, INK_DEEP}, DisplayFont::load_kaiti());
    body->set_align(TextAlign::Center);
    body->set_line_spacing(0);
  }
}

void InitialCharacterScreen::_add_back_button() {
  // The namespace is spelled out because this method hides the free function of the same name.
  kh::_add_back_button(*design_root_, FOUNDING_BACK_LINK, [this] { _go_back(); })->set_name("back_button");
}

void InitialCharacterScreen::_add_enter_button() {
  Button* enter = add_picture_button(*design_root_, ESTABLISH_RECT, "立族", establish_button_look(104));
  enter->set_name("enter_button");
  enter->pressed.connect(*this, [this] { _on_enter_pressed(); });
}

void InitialCharacterScreen::_add_overlay() {
  // Added last so that its dialogs lie above the other controls.
  overlay_ = design_root_->add<Overlay>();
  overlay_->set_name("overlay");
  overwrite_panel_ = _make_dialog(*overlay_, "立族", "立族后将覆盖已有存档。", "确认", [this] { _confirm_overwrite(); },
                                  kDialogLook);
  overwrite_panel_->set_name("overwrite_panel");
  failure_panel_ = _make_dialog(*overlay_, "写入存档失败", "", "", {}, kDialogLook);
  failure_panel_->set_name("save_failed_panel");
  // Kept because the reason differs with each failure; _enter_year_one writes it just before
  // opening the panel.
  failure_reason_ = failure_panel_->find_as<Label>("Body");
}

// ---- behaviour ----

void InitialCharacterScreen::_roll_character(bool exclude_current) {
  // The current founder is passed by address and replaced only after the call returns, so the roll
  // can still read the old one while choosing.
  founder_ = roll_founder(shared_rng(), surname_, exclude_current ? &founder_ : nullptr);
}

void InitialCharacterScreen::_apply_character() {
  const std::string full_name = founder_.full_name(surname_);
  name_label_->set_text(_vertical_text(utf8::sanitize(full_name)));
  // Must follow set_text, because the layout measures the label. The count comes from the name
  // itself, not from the vertical text made of it.
  _layout_name_plate(static_cast<int>(utf8::length(full_name)));
  age_label_->set_text(std::to_string(Founder::AGE) + "岁");
  for (size_t i = 0; i < StatFourRow::NAMES.size(); ++i) {
    stat_value_labels_[i]->set_text(std::to_string(founder_.stats[i]));
    stat_growth_labels_[i]->set_text(growth_text(founder_.growth[i]));
  }
  portrait_view_->set_portrait_sheet_file(save_record::portrait_sheet_path(founder_.record()), 0);
}

void InitialCharacterScreen::_on_reroll() {
  _roll_character(true);
  _apply_character();
}

void InitialCharacterScreen::_on_enter_pressed() {
  // Without a save service the question is skipped, and _enter_year_one logs the error and stays
  // on the screen.
  if (save_ != nullptr && save_->has_save()) {
    _show_overwrite();
  } else {
    _enter_year_one();
  }
}

void InitialCharacterScreen::_show_overwrite() { overlay_->open(overwrite_panel_); }

void InitialCharacterScreen::_hide_overwrite() { overlay_->close(); }

void InitialCharacterScreen::_confirm_overwrite() {
  // The overlay closes before the write; the other way round, this close would also shut the
  // failure dialog that a failed write opens.
  _hide_overwrite();
  _enter_year_one();
}

void InitialCharacterScreen::_enter_year_one() {
  if (save_ == nullptr) {
    log::error("写入存档失败：no save service");
    return;
  }
  Json record = SaveManager::make_new_save(surname_, PreviewConfig::draft_emblem_id, founder_.record(), 1, "春");
  // Drops the pretended save state that the main menu's debug key can set, so that it does not
  // outlast the founding of a real clan.
  save_->clear_debug_override();
  const SaveError error = save_->save_game(std::move(record));
  if (error != SaveError::ok) {
    // Nothing was written: the player stays with this founder and may press "立族" again.
    const std::string reason = save_error_text(error, *save_);
    log::error("写入存档失败：" + reason);
    failure_reason_->set_text(reason);
    overlay_->open(failure_panel_);
    return;
  }
  // Reached only with SaveError::ok, so the clan home opens on a record that was saved.
  tree()->change_scene(screen_name::kCultivationHome);
}

std::vector<Layer*> InitialCharacterScreen::layers() { return {overlay_}; }

void InitialCharacterScreen::_go_back() { tree()->change_scene(screen_name::kCreateFamily); }

}  // namespace kh
