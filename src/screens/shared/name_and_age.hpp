#pragma once
// A person's name with the age "%d岁" just after its text, as the rows of people show them;
// or "%d岁 · 少年", with the age word, where a row has room for it.
#include <cstdint>
#include <string>

#include "engine/font.hpp"
#include "engine/label.hpp"

namespace kh {

struct NameAgeLook {
  int name_size = 32;
  int age_size = 24;
  double gap = 12;  // from the end of the name's text to the age
  bool with_stage = false;  // the age word after the age
};

// The name at `rect` (its width is the room the name may take) in INK_DEEP, and the age `gap`
// after the name's text in MUTED, as high as the name. Gives the name's label.
Label* add_name_and_age(Control& parent, std::string name, int64_t age, const Rect& rect, const NameAgeLook& look,
                        const Font& font);

}  // namespace kh
