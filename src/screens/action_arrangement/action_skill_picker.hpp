#pragma once
// The skill picker `action_skill_picker` ("选择技能"): the pop-up in which the player chooses
// the skill a member is to study. Four stat tabs list the catalogue skills of one stat,
// learnable ones first, each row stating why it cannot be studied; only a learnable row can be
// picked. It writes nothing into any record.
//
// The host creates it once over its design canvas (it fills it, draws on layer 40, starts
// hidden and lets presses through), opens it with a source of the live person, the display
// font and the clan's skill library, and hears the choice through `picked`; the picker closes
// itself right after, so `closed` follows.
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/font.hpp"
#include "kit/popups/picker_popup.hpp"

namespace kh {

using Json = nlohmann::json;
class LineFrame;
class ScrollContainer;

class ActionSkillPicker : public PickerPopup {
 public:
  using PersonSource = std::function<const Json*()>;

  static constexpr Rect CARD_RECT{80, 216, 920, 1480};
  static constexpr double ROW_H = 148;

  ActionSkillPicker();
  ~ActionSkillPicker() override;

  // `owned`: the clan's skill library as a set (id → true).
  void open(PersonSource person, const Font& font, const Json& owned);

  int filter_stat() const { return filter_stat_; }
  ScrollContainer* list() const { return list_; }

  // A learnable row was tapped: its catalogue entry, with `icon` filled.
  Signal<const Json&> picked;

 private:
  void _rebuild();
  void _add_tabs(Control& card);
  void _set_filter(int stat_index);
  void _paint_tabs();
  void _refresh_list();
  void _make_row(const Json& skill, double y, bool last);
  const Json& person() const;

  PersonSource person_;
  std::unique_ptr<Json> library_ids_;
  Font display_font_;
  int filter_stat_ = 0;
  ScrollContainer* list_ = nullptr;
  std::vector<LineFrame*> tab_frames_;
};

}  // namespace kh
