#pragma once
// The person detail pop-up "人物详情": one person record in full over the current screen
// (portrait, name and age, what the person is doing, the follow toggle, the current stats and
// yearly growth, the known skills against the cap of five, the current action, the battle
// count and the biography). It changes no record. Each skill card opens the pop-up's own skill
// detail pop-up.
//
// How a screen hosts it (the action arrangement, the roster and the pre-battle team do):
//   1. when it builds its interface it adds the pop-up over its design canvas (the pop-up fills
//      it, draws on layer 80, starts hidden and lets presses through) and connects
//      `follow_toggled` to its follow handler;
//   2. it opens the pop-up with a member record held in the save record, its display font and
//      the clan surname. The pop-up reads the record through the source it is given at every
//      build and at the toggle's press, so a source that looks the member up again (by
//      `person_id` and `gender`) stays right whatever happens to the member list;
//   3. its follow handler flips `followed` on the record it receives (absent counts as false),
//      puts the member list back into the save record and saves, repaints its own views and,
//      while the pop-up is visible, calls open() again with the same arguments: the pop-up
//      rebuilds in place (the pressed toggle lives on until the end of the frame);
//   4. it lists the pop-up among its layers (kit/layer.hpp): on Esc the inner skill detail
//      closes first, then the pop-up itself.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "engine/texture.hpp"
#include "kit/layer.hpp"
#include "rules/save_record.hpp"

namespace kh {

using Json = nlohmann::json;
class Label;
class ScrollContainer;
class SkillDetailPopup;

class PersonDetailPopup : public Control, public Layer {
 public:
  // Gives the live person record, or null when it is gone.
  using PersonSource = std::function<Json*()>;

  static constexpr int SKILL_CAP = 5;
  static constexpr int STAR_SIZE = 44;
  static constexpr int LAYER = 80;
  static constexpr Vec2 CARD_POSITION{80, 216};
  static constexpr Vec2 CARD_SIZE{920, 1640};

  PersonDetailPopup();

  void open(PersonSource person, const Font& font, std::string family_surname);
  // A record that stays in place until the next open or close (the caller sees to that).
  void open(Json& person, const Font& font, std::string family_surname);
  bool is_open() const override { return visible(); }
  void close() override;
  // Closes the inner skill detail when it is visible, else the pop-up; false when hidden.
  bool handle_escape() override;

  // Emitted on a press of the follow toggle, with the live record; changes nothing here.
  Signal<Json&> follow_toggled;

  SkillDetailPopup& skill_popup() const { return *skill_popup_; }
  const std::string& clan_surname() const { return clan_surname_; }
  // The scrolling body of the last build (null before the first open).
  ScrollContainer* body() const { return body_.get(); }
  // The height of the body's content at the last build.
  double content_height() const { return content_height_; }

  // Texts of the record (wrong-typed values read as absent).
  static std::string _action_chip_text(const Json& action);
  static std::string _action_body_text(const Json& action);
  struct LifeEntry {
    std::string year;  // empty: no year shown
    std::string text;
  };
  static std::vector<LifeEntry> biography(const Json& person);

 private:
  void _rebuild();
  void _on_dim_pressed();
  void _open_skill_detail(const Json& skill);
  void on_follow_pressed();

  // The body's blocks, each placed at the cursor and moving it down.
  void _add_identity(Control& body, const Json& person);
  void _add_stats(Control& body, const Json& person);
  void _add_skills(Control& body, const Json& person);
  void _add_skill_card(Control& body, const Json& entry);
  void _add_empty_slots(Control& body, int missing);
  void _add_biography(Control& body, const std::vector<LifeEntry>& entries);
  void add_divider(Control& body);
  void add_section_title(Control& body, std::string text);
  void add_body_line(Control& body, std::string text);

  Font display_font;
  std::string clan_surname_{save_record::DEFAULT_SURNAME};
  PersonSource person_;
  SkillDetailPopup* skill_popup_ = nullptr;
  Control* content_ = nullptr;
  Weak<ScrollContainer> body_;
  // While the content is built.
  double cursor_y = 0, inner_w = 0, content_x = 0, content_w = 0;
  double content_height_ = 0;
};

}  // namespace kh
