/*
 * Shows one skill as a paper card over a scrim and rebuilds its content at each opening. Opening
 * stores the font, raises the layer and hands the skill to the rebuild, which estimates the height
 * of the wrapped effect text, sizes and centres the card from it, then places the rows downwards
 * with a running y. A last pass compares the estimate with the text as laid out and makes room if
 * it fell short, finding its controls through weak references set by the rebuild. Closing lowers
 * the layer and emits the signal, but does not clear the content.
 */
#include "kit/popups/skill_detail_popup.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/utf8.hpp"
#include "engine/color_rect.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "kit/buttons.hpp"
#include "kit/dim_scrim.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/renew_content.hpp"
#include "kit/skill_icon.hpp"
#include "rules/skill_catalog.hpp"

namespace kh {

using namespace card_palette;

namespace {

constexpr double kNameLineH = 52, kNameGap = 4, kMetaLineH = 36;
constexpr double kSectionH = 36;
constexpr double kDiamondSide = 12;
constexpr Color kDiamondColor = Color::rgb(0x8a7b6b);
// The pair width must stay the sum of the two boxes (40 + 80), or the threshold pair is no longer
// centred on the card.
constexpr double kThresholdPairW = 120, kStatBoxW = 40, kNeedBoxW = 80;
// Room kept under the threshold row: the card is at least this much taller than the effect.
constexpr double kFixedHeight = 360;

ColorRect* add_rect(Control& parent, const Rect& rect, Color color) {
  auto* r = parent.add<ColorRect>(color);
  r->set_rect(_even_rect(rect));
  r->set_mouse_filter(MouseFilter::Ignore);
  return r;
}

}  // namespace

SkillDetailPopup::SkillDetailPopup() : Control("SkillDetailPopup") {}

// The flag limits this to the first entry: entering the tree again leaves the visibility and layer
// of an open pop-up alone.
void SkillDetailPopup::on_enter_tree() {
  if (entered_) return;
  entered_ = true;
  set_fill_parent(true);
  set_mouse_filter(MouseFilter::Ignore);
  set_z_index(LAYER_HIDDEN);
  hide();
}

// The font has to be stored before the rebuild, because both the measuring and the labels read
// display_font.
void SkillDetailPopup::open(const Json& skill, const Font& font) {
  display_font = font;
  set_z_index(LAYER_OPEN);
  _raise_layer(*this);
  _rebuild(skill);
}

void SkillDetailPopup::close() {
  _lower_layer(*this);
  closed.emit();
}

// Greedy breaking by character: at a width of 540, 528 is available, so 18 characters of 28 px fit
// (504) and a 19th (532) starts a new line. Empty text still counts as one line.
double SkillDetailPopup::estimate_effect_height(std::string_view effect, double width,
                                                const std::function<double(std::string_view)>& char_width,
                                                double line_height) {
  const double available = std::max(width - 12, 1.0);
  int lines = 1;
  double line_w = 0;
  for (const std::string& ch : utf8::chars(effect)) {
    if (ch == "\n") {
      ++lines;
      line_w = 0;
      continue;
    }
    const double w = char_width(ch);
    // The test for a line already begun keeps a character wider than the whole line from leaving
    // an empty line counted before it.
    if (line_w > 0 && line_w + w > available) {
      ++lines;
      line_w = 0;
    }
    line_w += w;
  }
  // With lines of 34, one or two give the minimum of 72 (2 * 34 + 4) and three give 106.
  return _even(std::max(72.0, lines * std::max(line_height, 34.0) + 4));
}

// The line height comes from one sample character, so it does not depend on what the effect text
// holds.
double SkillDetailPopup::_effect_height(std::string_view effect, double width) const {
  TextStyle style;
  style.font = display_font;
  style.size = FONT_BODY;
  const auto char_width = [&style](std::string_view ch) { return layout_text(style, ch).width; };
  return estimate_effect_height(effect, width, char_width, layout_text(style, "字").line_height);
}

void SkillDetailPopup::_rebuild(const Json& skill) {
  renew_content(*this, content_);
  content_->add_child(DimScrim::button([this] { close(); }));

  // The placeholder goes in before the measuring, so it is sized and drawn like a real effect.
  std::string effect = SkillCatalog::effect_line(skill);
  if (effect.empty()) effect = "暂无记载";
  const double inner_w = _even(CARD_SIZE.x - 2 * PAD);
  const double effect_h = _effect_height(effect, inner_w);
  // Down to the end of the threshold row the card needs 320 plus the effect height, so 360 leaves
  // a bottom margin of 40, equal to PAD. An effect of 106 keeps the card at 500; one of 174 makes
  // it 534.
  const double card_h = _even(std::max(CARD_SIZE.y, kFixedHeight + effect_h));

  auto* card = content_->add<Control>("Card");
  card->set_rect({_even((DESIGN_SIZE.x - CARD_SIZE.x) / 2), _even((DESIGN_SIZE.y - card_h) / 2), CARD_SIZE.x, card_h});
  // Stops presses on the card itself, which would otherwise reach the scrim behind it and close
  // the pop-up.
  card->set_mouse_filter(MouseFilter::Stop);
  card_host = card;
  _add_paper_frame(*card);
  _add_close(*card, _close_corner(CARD_SIZE.x, CLOSE_INSET), [this] { close(); });

  auto* icon_place = card->add<Control>("IconPlace");
  icon_place->set_rect(_even_rect({PAD, PAD, ICON_SIZE, ICON_SIZE}));
  icon_place->set_mouse_filter(MouseFilter::Ignore);
  const std::string icon = read_text(skill, "icon");
  // Without a known icon the place stays empty, and the name column keeps its position.
  if (SkillIcon::exists(icon)) {
    auto* picture = icon_place->add<Picture>(SkillIcon::fitted(icon, static_cast<int>(ICON_SIZE)),
                                             StretchMode::KeepAspectCentered);
    picture->set_fill_parent(true);
  }

  const double column_x = _even(PAD + ICON_SIZE + ICON_TEXT_GAP);
  const double column_w = _even(CARD_SIZE.x - column_x - CLOSE_SIZE - CLOSE_INSET);
  // Centres the name and meta lines on the icon: together they take 92 of its 112, so the column
  // starts at 40 + 10 = 50.
  const double column_y = _even(PAD + (ICON_SIZE - (kNameLineH + kNameGap + kMetaLineH)) / 2);
  Label* name = add_label(*card, SkillCatalog::display_name(skill), {column_x, column_y, column_w, kNameLineH}, {FONT_NAME, INK_DEEP, TextAlign::Center, 2}, display_font);
  name->set_align(TextAlign::Left);
  Label* meta = add_label(*card, SkillCatalog::kind_ap_text(skill), {column_x, column_y + kNameLineH + kNameGap, column_w, kMetaLineH}, {FONT_META, INK, TextAlign::Center}, display_font);
  meta->set_align(TextAlign::Left);

  // The flourish: a rule with a small diamond at its middle.
  double y = _even(PAD + ICON_SIZE + ICON_TEXT_GAP);
  add_rect(*card, {PAD, y, inner_w, 2}, ROW_DIVIDER)->set_name("FlourishRule");
  // The rule is 2 high and the diamond 12, so starting 5 above the rule puts both centres at y +
  // 1; the pivot in the middle keeps it there when turned.
  ColorRect* diamond = add_rect(*card, {_even(PAD + (inner_w - kDiamondSide) / 2), _even(y - 5), kDiamondSide, kDiamondSide},
                                kDiamondColor);
  diamond->set_name("Diamond");
  diamond->set_pivot({kDiamondSide / 2, kDiamondSide / 2});
  diamond->set_rotation_degrees(45);

  y += 16;
  add_label(*card, "技能效果", {PAD, y, inner_w, kSectionH}, {FONT_SECTION, INK_DEEP, TextAlign::Center}, display_font);
  y += 38;
  Label* effect_label = add_label(*card, effect, {PAD, y, inner_w, effect_h}, {FONT_BODY, INK, TextAlign::Center}, display_font);
  effect_label->set_vertical_align(VerticalAlign::Top);
  effect_label->set_wrap(true);
  effect_label->set_name("Effect");
  effect_label_ = effect_label;

  y = _even(y + effect_h + 8);
  ColorRect* divider = add_rect(*card, {PAD, y, inner_w, 2}, ROW_DIVIDER);
  divider->set_name("ThresholdDivider");
  threshold_divider_ = divider;
  y += 16;
  add_label(*card, "学艺门槛", {PAD, y, inner_w, kSectionH}, {FONT_SECTION, INK_DEEP, TextAlign::Center}, display_font);
  y += 38;
  const std::string stat = SkillCatalog::threshold_stat(skill);
  const int64_t need = SkillCatalog::threshold_value(skill);
  // Both a stat and a positive value are needed; a stat with a value of 0 shows the dash.
  if (!stat.empty() && need > 0) {
    const double pair_x = _even(PAD + (inner_w - kThresholdPairW) / 2);
    add_label(*card, stat, {pair_x, y, kStatBoxW, kSectionH}, {FONT_BODY, Color::rgb(SkillCatalog::type_color(skill)), TextAlign::Center, 2}, display_font);
    add_label(*card, std::to_string(need), {pair_x + kStatBoxW, y, kNeedBoxW, kSectionH}, {FONT_BODY, INK_DEEP, TextAlign::Center}, display_font);
  } else {
    add_label(*card, "—", {PAD, y, inner_w, kSectionH}, {FONT_BODY, MUTED, TextAlign::Center}, display_font);
  }

  // Our labels lay out at once, so the wrapped effect text is known now.
  _fit_effect_layout();
}

// Corrects the layout when the real text is taller than the estimate; it never shrinks the card.
// With the effect at 222 and the divider at 336, a text 142 high needs 372, so the lower rows move
// down by 36.
void SkillDetailPopup::_fit_effect_layout() {
  Control* card = card_host.get();
  Label* effect = effect_label_.get();
  Control* divider = threshold_divider_.get();
  if (card == nullptr || effect == nullptr || divider == nullptr) return;
  const double text_h = std::max(effect->size().y, effect->content_height());
  const double divider_y = divider->position().y;
  const double needed = _even(effect->position().y + text_h + 8);
  if (needed <= divider_y) return;
  const double shift = _even(needed - divider_y);
  effect->set_size({effect->size().x, text_h});
  // Compares against the divider position read before the loop, since the divider is itself one of
  // the children moved. What lies above it keeps its place in the card.
  for (const auto& child : card->children()) {
    auto* control = dynamic_cast<Control*>(child.get());
    if (control != nullptr && control != effect && control->position().y >= divider_y)
      control->set_position(control->position() + Vec2{0, shift});
  }
  // Moving up by half of the growth keeps the card centred on the screen.
  card->set_rect({card->position() - Vec2{0, shift / 2}, card->size() + Vec2{0, shift}});
}

}  // namespace kh
