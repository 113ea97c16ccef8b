/*
 * Resolves a skill reference to its catalogue record and builds either that record's icon or a
 * ring in its place. Both paths put the rectangle through _even_rect, so an icon and a ring given
 * the same rectangle line up.
 */
#include "kit/skill_place.hpp"

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/button.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "kit/layout.hpp"
#include "kit/skill_icon.hpp"
#include "rules/skill_catalog.hpp"

namespace kh {

void add_empty_ring(Control& parent, const Rect& rect, Color ring) {
  const Rect place = _even_rect(rect);
  // Half the width as corner radius makes a square a circle: 64 wide gives 32.
  parent.add<Panel>(FlatStyle{Color::transparent(), ring, 2, place.w / 2, true})->set_rect(place);
}

void add_skill_place(Control& parent, const Json& skill_ref, const Rect& rect,
                     const std::function<void(const Json&)>& on_press) {
  const Json entry = SkillCatalog::resolve(skill_ref);
  const std::string icon = read_text(entry, "icon");
  if (!SkillIcon::exists(icon)) {
    add_empty_ring(parent, rect);
    return;
  }
  const Rect place = _even_rect(rect);
  parent.add<Picture>(SkillIcon::fitted(icon, static_cast<int>(place.w)), StretchMode::KeepAspectCentered)
      ->set_rect(place);
  if (!on_press) return;
  auto* press = parent.add<Button>();
  press->set_name("skill_place");
  press->set_rect(place);
  // The handler keeps its own copies, because entry and on_press are gone by the time of a press.
  press->pressed.connect(*press, [on_press, entry] { on_press(entry); });
}

}  // namespace kh
