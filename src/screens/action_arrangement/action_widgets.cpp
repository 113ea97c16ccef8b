/*
 * Builds the small controls of the action screens under a parent given by the caller, and hands
 * back plain pointers where the caller may want to adjust the result. Rectangles placed here
 * directly go through _even_rect() first, and pieces that are only looked at ignore the mouse so
 * that they do not take presses.
 */
#include "screens/action_arrangement/action_widgets.hpp"

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/line_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "kit/skill_icon.hpp"
#include "kit/stat_row.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::action_arrangement {

using namespace card_palette;

Label* add_text(Control& parent, std::string text, int size, Color color, const Rect& rect, const Font& font,
                TextAlign align, int outline) {
  auto label = _label(std::move(text), size, color, font, outline);
  label->set_rect(_even_rect(rect));
  label->set_align(align);
  label->set_vertical_align(VerticalAlign::Center);
  return parent.add_child(std::move(label));
}

FramedButton add_framed_button(Control& parent, const Rect& rect, double inner_inset, std::function<void()> on_press) {
  auto* button = parent.add<Button>();
  button->set_rect(_even_rect(rect));
  auto* frame = button->add<LineFrame>();
  frame->fill_color = CARD_PAPER;
  frame->inner_inset = inner_inset;
  // An empty handler is left unconnected, since calling an empty std::function throws. The button
  // then still shows its frame but reports nothing to this caller.
  if (on_press) button->pressed.connect(*button, std::move(on_press));
  return {button, frame};
}

void paint_selected(LineFrame& frame, bool selected) {
  const Color line = selected ? SELECT_RED : LINE_BTN;
  frame.outer_color = line;
  frame.inner_color = line.with_alpha(0.85f);
  frame.apply();
}

void add_empty_ring(Control& parent, const Rect& rect) {
  // Rounded before use so that the corner radius fits the final width: a 46 wide place gets radius
  // 23, which makes a circle when the rectangle is square.
  const Rect place = _even_rect(rect);
  auto* ring = parent.add<Panel>(FlatStyle{Color::transparent(), LINE_STROKE, 2, place.w / 2, true});
  ring->set_rect(place);
  ring->set_mouse_filter(MouseFilter::Ignore);
}

void add_skill_place(Control& parent, const Json& skill_ref, const Rect& rect,
                     const std::function<void(const Json&)>& on_press) {
  const Json entry = SkillCatalog::resolve(skill_ref);
  const std::string icon = read_text(entry, "icon");
  // The picture decides the outcome: a reference whose entry has no existing icon gets the ring
  // and no press area, even when `on_press` is given.
  if (!SkillIcon::exists(icon)) {
    add_empty_ring(parent, rect);
    return;
  }
  const Rect place = _even_rect(rect);
  auto* picture = parent.add<Picture>(SkillIcon::fitted(icon, static_cast<int>(place.w)),
                                      StretchMode::KeepAspectCentered);
  picture->set_rect(place);
  picture->set_mouse_filter(MouseFilter::Ignore);
  if (!on_press) return;
  auto* press = parent.add<Button>();
  press->set_name("skill_place");
  press->set_rect(place);
  // The handler outlives this call, so it keeps its own copies of the callback and the entry.
  // Listeners get the resolved entry, not the stored reference.
  press->pressed.connect(*press, [on_press, entry] { on_press(entry); });
}

std::string kind_ap_line(const Json& skill) {
  const std::string line = SkillCatalog::kind_label(skill);
  const std::string ap = SkillCatalog::ap_text(skill);
  if (ap.empty()) return line;
  const size_t at = ap.find("AP");
  // Splits the number from its unit: "2AP" has the unit at 1 and becomes "2 AP". A text without
  // "AP", or starting with it, is appended unchanged.
  if (at == std::string::npos || at == 0) return line + " · " + ap;
  return line + " · " + ap.substr(0, at) + " " + ap.substr(at);
}

void discard_children(Control& parent) {
  for (const auto& child : parent.children()) {
    // Hiding comes first because freeing is deferred: otherwise old and rebuilt content would show
    // together for the rest of the frame. Children that are not controls are just queued.
    if (auto* control = dynamic_cast<Control*>(child.get())) control->hide();
    child->queue_free();
  }
}


void add_member_portrait(Control& parent, const Json& person, const Rect& rect) {
  // The portrait is square with side rect.w; rect.h is not read.
  PortraitFramed* portrait = add_person_portrait(parent, rect.position(), rect.w, person);
  portrait->set_name("portrait");
  portrait->set_mouse_filter(MouseFilter::Ignore);
}

Control* add_stat_row(Control& parent, const Rect& rect, const Json& data, bool is_growth, const Font& font,
                      const StatRowLook& look) {
  return StatFourRowView::add_row(parent, font, rect.x, rect.y, rect.w, rect.h, is_growth ? "成长/年" : "当前", data,
                                  is_growth, look.tag_size, look.glyph_size, look.value_size, look.tag_w, 0.0,
                                  look.glyph_w);
}

}  // namespace kh::action_arrangement
