#pragma once
// The skill card of the game: one skill over the current screen, with its icon, name, kind and
// cost, its effect text and the stat threshold needed to study it. It changes no record.
//
// How a host uses it (the action arrangement, the year-end events, the battle screen, the
// rival intelligence and the person detail pop-up each make one):
//   1. it creates the pop-up once and adds it over its design canvas (the person detail adds
//      its own inside itself); on entering the tree the pop-up fills its parent, lets presses
//      through, draws on layer 80 and hides;
//   2. open(skill, font) shows a skill as SkillCatalog::resolve gives it (with `icon` filled):
//      the pop-up draws on layer 90 above its siblings from then on and rebuilds its card;
//   3. the pop-up takes no keys: the host lists it among its layers (kit/layer.hpp), and Esc
//      closes it while it is visible;
//   4. its "×" and its scrim close it; close() emits `closed`, which no host needs.
#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/layer.hpp"

namespace kh {

using Json = nlohmann::json;
class Label;

class SkillDetailPopup : public Control, public Layer {
 public:
  static constexpr Vec2 CARD_SIZE{620, 500};  // width, and the smallest height
  static constexpr double PAD = 40;
  static constexpr double ICON_SIZE = 112;
  static constexpr double ICON_TEXT_GAP = 16;
  static constexpr double CLOSE_INSET = 36;  // of the close mark from the card's corner
  static constexpr int FONT_NAME = 40;
  static constexpr int FONT_META = 28;
  static constexpr int FONT_SECTION = 32;
  static constexpr int FONT_BODY = 28;
  static constexpr int LAYER_HIDDEN = 80;
  static constexpr int LAYER_OPEN = 90;

  SkillDetailPopup();

  void open(const Json& skill, const Font& font);
  bool is_open() const override { return visible(); }
  void close() override;

  // The card of the last build (null before the first open).
  Control* card() const { return card_host.get(); }

  // The estimated height of the effect text at `width`: lines are broken by the width of each
  // character alone at 28 px, 12 short of the width, and at every line break.
  double _effect_height(std::string_view effect, double width) const;
  // The same over any measures: a character's width, and the height of one line.
  static double estimate_effect_height(std::string_view effect, double width,
                                       const std::function<double(std::string_view)>& char_width,
                                       double line_height);

 protected:
  void on_enter_tree() override;

 private:
  void _rebuild(const Json& skill);
  void _fit_effect_layout();

  Font display_font;
  Weak<Control> card_host;
  Control* content_ = nullptr;
  Weak<Label> effect_label_;
  Weak<Control> threshold_divider_;
  bool entered_ = false;
};

}  // namespace kh
