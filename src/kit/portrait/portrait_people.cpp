#include "kit/portrait/portrait_people.hpp"

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "kit/layout.hpp"
#include "kit/preview_config.hpp"

namespace kh {

int _age_index(int age) {
  if (age < 30) return 0;
  if (age < 50) return 1;
  if (age < 70) return 2;
  return 3;
}

std::string _age_stage(int age) {
  if (age < 20) return "少年";
  if (age < 40) return "青年";
  if (age < 60) return "中年";
  return "老年";
}

std::string _display_name(const Json& person, std::string_view fallback_surname) {
  const Json& own = value_at(person, "surname");
  const std::string surname = own.is_string() ? own.get<std::string>() : std::string(fallback_surname);
  return surname + read_text(person, "given_name");
}

std::string portrait_sheet_path(const Json& person) {
  const auto id = read_int(person, "person_id", 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  const std::string gender = read_text(person, "gender", "male") == "female" ? "female" : "male";
  char path[96];
  std::snprintf(path, sizeof path, "assets/ui/public/people/%03d-%s.png", static_cast<int>(id), gender.c_str());
  return path;
}

void setup_person_portrait(PortraitFramed& portrait, const Json& person, std::optional<int> cell) {
  const int age_cell = cell.value_or(_age_index(static_cast<int>(
      read_int(person, "age", 16, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))));
  portrait.set_frame(PreviewConfig::texture(PORTRAIT_FRAME_PATH));
  portrait.set_age_index(age_cell);
  portrait.set_person_scale(0.9);
  portrait.set_fill_color(Color::transparent());
  portrait.fill_layer()->hide();
  portrait.set_portrait_sheet(PreviewConfig::texture(portrait_sheet_path(person)), age_cell);
}

PortraitFramed* add_person_portrait(Control& parent, Vec2 position, double side, const Json& person,
                                    std::optional<int> cell) {
  auto* portrait = parent.add<PortraitFramed>();
  portrait->set_rect({_even_vec(position), {_even(side), _even(side)}});
  setup_person_portrait(*portrait, person, cell);
  return portrait;
}

}  // namespace kh
