/*
 * Lays a name and an age side by side by measuring the name's label first and starting the age
 * from that width.
 */
#include "screens/shared/name_and_age.hpp"

#include <cmath>

#include "kit/label_factory.hpp"
#include "kit/palettes.hpp"
#include "kit/portrait/portrait_people.hpp"

namespace kh {

namespace {
constexpr double kAgeW = 120;
}  // namespace

Label* add_name_and_age(Control& parent, std::string name, int64_t age, const Rect& rect, const NameAgeLook& look,
                        const Font& font) {
  Label* name_label = add_label(parent, std::move(name), rect, {look.name_size, card_palette::INK_DEEP}, font);
  name_label->set_cut_to_width(true);
  // Rounded up to a whole unit: a name 70.3 wide counts as 71, so with a gap of 12 the age starts
  // 83 right of rect.x.
  const double name_w = std::ceil(name_label->content_width());
  std::string age_text = std::to_string(age) + "岁";
  if (look.with_stage) age_text += " · " + _age_stage(static_cast<int>(age));
  add_label(parent, std::move(age_text), {rect.x + name_w + look.gap, rect.y, look.with_stage ? 2 * kAgeW : kAgeW, rect.h},
            {look.age_size, card_palette::MUTED}, font);
  return name_label;
}

}  // namespace kh
