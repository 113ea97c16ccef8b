/*
 * Turns a person's record into what a screen shows of them: the name, the word for their age, and
 * a portrait set up from their sheet file.
 */
#include "kit/portrait/portrait_people.hpp"

#include <nlohmann/json.hpp>

#include "kit/layout.hpp"
#include "kit/preview_config.hpp"
#include "rules/save_record.hpp"

namespace kh {

// Each bound belongs to the next cell: 29 gives 0, 30 gives 1.
int _age_index(int age) {
  if (age < 30) return 0;
  if (age < 50) return 1;
  if (age < 70) return 2;
  return 3;
}

// These bands differ from the portrait cells: at 25 the word is "青年" while the cell is still 0.
std::string _age_stage(int age) {
  if (age < 20) return "少年";
  if (age < 40) return "青年";
  if (age < 60) return "中年";
  return "老年";
}

std::string _display_name(const Json& person, std::string_view fallback_surname) {
  return save_record::own_surname(person).value_or(std::string(fallback_surname)) + save_record::given_name(person);
}

void setup_person_portrait(PortraitFramed& portrait, const Json& person, std::optional<int> cell) {
  const int age_cell = cell.value_or(_age_index(static_cast<int>(save_record::age(person))));
  portrait.set_frame(PreviewConfig::texture(PORTRAIT_FRAME_PATH));
  portrait.set_age_index(age_cell);
  portrait.set_person_scale(0.9);
  portrait.set_fill_color(Color::transparent());
  // Hidden directly as well, since the setter's re-application does nothing before the portrait is
  // in the tree.
  portrait.fill_layer()->hide();
  portrait.set_portrait_sheet_file(save_record::portrait_sheet_path(person), age_cell);
}

PortraitFramed* add_person_portrait(Control& parent, Vec2 position, double side, const Json& person,
                                    std::optional<int> cell) {
  auto* portrait = parent.add<PortraitFramed>();
  portrait->set_rect({_even_vec(position), {_even(side), _even(side)}});
  setup_person_portrait(*portrait, person, cell);
  return portrait;
}

}  // namespace kh
