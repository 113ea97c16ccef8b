#pragma once
// The year-end events screen `annual_events` ("年度事件"), where a year closes. Entering it
// settles the year on the save record (once a year: a second entry finds it settled) and
// saves, every time; it then lists the year log: the members' completed actions and insights
// in one framed block, each row with a skill opening the skill detail, then one row per
// death. "进入第 %d 年" enters the next year, saves and goes home; the back link and Esc go
// home without it, the year staying settled.
//
// The screen checks nothing about the decade battle: the clan home offers the way here only
// when the year may end.
//
// Entry, the year advance and Esc are in annual_events_screen.cpp; the list's rows in
// annual_events_rows.cpp.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/font.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "engine/texture.hpp"
#include "rules/save_record.hpp"

namespace kh {

class Control;
class ScrollContainer;
class SkillDetailPopup;
using Json = nlohmann::json;

class AnnualEventsScreen final : public LayeredScreen {
 public:
  static constexpr Vec2 TAG_SIZE{56, 152};
  static constexpr double ROW_H = 180;
  static constexpr double PORTRAIT = 152;
  static constexpr const char* TAG_PATH = "assets/ui/game/cultivation-home-ui/02-year-plaque.png";

  AnnualEventsScreen();
  ~AnnualEventsScreen() override;

  // The kind tag: the year plaque turned a quarter turn clockwise, 152 high (or 56 wide when
  // that would be narrower); none without the picture. Public for its test.
  struct Tag {
    Vec2 size = TAG_SIZE;
    TexturePtr texture;
  };
  static Tag _prepare_tag();

 protected:
  void on_enter_tree() override;
  std::vector<Layer*> layers() override;
  // Back to the clan home; the year stays settled.
  void _go_back() override;

 private:
  Json& record();
  void save();
  void _load_state();
  void _build_events();
  void _build_ui();
  void _add_list_panel();
  Control* _make_person_block(double list_w);
  void _make_person_row(Control& block, const Json& event, const Rect& rect, bool divider);
  Control* _make_death_row(double list_w, const Json& event);
  void _add_portrait(Control& parent, const Json& person, Vec2 position);
  void _add_kind_tag(Control& parent, const Json& event, Vec2 position);
  void _open_skill_detail(const Json& skill);
  void _add_confirm_button();
  void _enter_next_year();
  double _event_box_w(double list_w) const;

  std::string surname_{save_record::DEFAULT_SURNAME};
  int64_t year_ = 1;
  std::unique_ptr<Json> person_events_;
  std::unique_ptr<Json> death_events_;
  ScreenRecord record_;
  Tag tag_;

  Font display_font_;
  Control* canvas_ = nullptr;
  ScrollContainer* list_ = nullptr;
  SkillDetailPopup* skill_popup_ = nullptr;
};

}  // namespace kh
