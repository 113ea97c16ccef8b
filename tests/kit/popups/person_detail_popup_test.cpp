/*
 * Drives the person detail pop-up as a host screen would: a list of JSON records, a getter that
 * finds the current one, and a handler that flips the followed flag and opens the pop-up again.
 * The text helpers are tested alone with tables of well-formed and wrongly typed values. The
 * remaining tests open the pop-up on a record, run a frame, then read the named children of its
 * scrolling body, or send presses, drags and Esc. Many expected positions come from one running
 * vertical layout, so a changed height moves the numbers of the blocks below it.
 */
#include "kit/popups/person_detail_popup.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/picture.hpp"
#include "engine/scroll_container.hpp"
#include "kit/display_font.hpp"
#include "kit/palettes.hpp"
#include "kit/portrait/portrait_framed.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

using namespace card_palette;
using Popup = PersonDetailPopup;

// A host screen: its canvas holds a list below (a member picker on layer 40) and the pop-up;
// its follow handler does what every host's does.
struct Host {
  testing::Harness h;
  Control* canvas = nullptr;
  Popup* popup = nullptr;
  Json members = Json::array();
  int toggles = 0;

  Host() {
    canvas = h.root().add<Control>("Canvas");
    canvas->set_rect({0, 0, 1080, 1920});
    // The pop-up is added before the picker on purpose: opening it has to move it behind its
    // sibling in child order, which a later test reads as index 1.
    popup = canvas->add<Popup>();
    canvas->add<Control>("Picker")->set_z_index(40);
    // The signal hands over the record itself, so the flip lands directly in the member list.
    // Reopening happens inside the signal, while the press is still being handled, and is left out
    // if the pop-up has been hidden.
    popup->follow_toggled.connect([this](Json& person) {
      ++toggles;
      person["followed"] = !read_followed(person);
      if (popup->visible()) open(0);
    });
  }
  // Only a JSON true counts as followed. A missing key or another type reads as not followed.
  static bool read_followed(const Json& p) { return p.contains("followed") && p["followed"] == true; }
  void open(std::size_t index) {
    // The pop-up receives a getter instead of a pointer, because the list can be replaced while it
    // is open and an old pointer would then dangle. An index past the end gives null.
    popup->open([this, index] { return index < members.size() ? &members[index] : nullptr; },
                DisplayFont::load_kaiti(), "顾");
  }
  // Replaces the whole list with this one record, so index 0 is the person shown. The frame runs
  // before a test reads positions or texts.
  void open_and_settle(const Json& person) {
    members = Json::array({person});
    open(0);
    h.frame();
  }
  // The body's direct children of one name, top to bottom.
  std::vector<Control*> in_body(std::string_view name) const {
    // Only direct children are looked at, so text inside a skill card or the biography block is
    // not found this way. Positions are relative to the scrolled content, not to the screen.
    std::vector<Control*> out;
    for (const auto& child : popup->body()->content().children())
      if (auto* c = dynamic_cast<Control*>(child.get()); c && c->name() == name) out.push_back(c);
    return out;
  }
  std::vector<double> tops(std::string_view name) const {
    std::vector<double> out;
    for (Control* c : in_body(name)) out.push_back(c->position().y);
    return out;
  }
  Label* body_text(std::string_view shown) const {
    for (const auto& child : popup->body()->content().children())
      if (auto* l = dynamic_cast<Label*>(child.get()); l && l->text() == shown) return l;
    return nullptr;
  }
  // Looked up on every call because reopening rebuilds the body, which makes an earlier toggle
  // pointer stale.
  Control& toggle() const { return *popup->body()->content().find_as<Control>("FollowToggle"); }
};

// The skills carry only ids and there is no action, biography or stats, so this record also
// exercises the default texts.
Json two_skill_person() {
  return {{"surname", "顾"}, {"given_name", "远"}, {"age", 24},
          {"skills", Json::array({Json{{"id", "a"}}, Json{{"id", "b"}}})}};
}

TEST(PersonDetailTexts, ActionChipAndCurrentAction) {
  struct Case {
    Json action;
    const char* chip;
    const char* body;
  };
  // Years are cut to whole numbers, 2.9 to 2, and the remaining-years part is dropped for 0, for a
  // missing value and for a string. A number too large for a 64-bit integer stops at its maximum.
  // A bare string is accepted as an action as well as an object.
  const Case cases[] = {
      {{{"type", "学艺"}, {"years_left", 2}}, "学艺", "学艺 · 剩2年"},
      {{{"type", "学艺"}, {"years_left", 2.9}}, "学艺", "学艺 · 剩2年"},
      {{{"type", "学艺"}, {"years_left", 0}}, "学艺", "学艺"},
      {{{"type", "修炼"}}, "修炼", "修炼"},
      {"寿终", "寿终", "寿终"},
      {{{"type", ""}}, "可行动", "暂无行动，可安排"},
      {{{"type", "idle"}}, "可行动", "暂无行动，可安排"},
      {Json::object(), "可行动", "暂无行动，可安排"},
      {"", "可行动", "暂无行动，可安排"},
      {"idle", "可行动", "暂无行动，可安排"},
      {nullptr, "可行动", "暂无行动，可安排"},  // no `action`
      // Values of the wrong type read as their defaults.
      {5, "可行动", "暂无行动，可安排"},
      {{{"type", 3}}, "可行动", "暂无行动，可安排"},
      {{{"type", "历练"}, {"years_left", "2"}}, "历练", "历练"},
      {{{"type", "历练"}, {"years_left", 1e300}}, "历练", "历练 · 剩9223372036854775807年"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Popup::_action_chip_text(c.action), c.chip) << c.action.dump();
    EXPECT_EQ(Popup::_action_body_text(c.action), c.body) << c.action.dump();
  }
}

TEST(PersonDetailTexts, BiographyEntriesOfEveryShape) {
  // A text wins over an event in the same entry. Whole years lose their fraction, 12.0 to 12,
  // while 3.5 keeps it. Booleans and arrays read as empty, and a bare number becomes the text.
  const Json person = {{"biography", Json::array({"拜入山门", Json{{"year_label", "三"}, {"event", "初次出战"}},
                                                  Json{{"year", 12}, {"text", "成婚"}, {"event", "不读"}},
                                                  Json{{"year", 12.0}}, Json{{"year", 3.5}, {"text", 7}},
                                                  Json{{"year", true}, {"text", Json::array()}}, 42})}};
  const auto entries = Popup::biography(person);
  ASSERT_EQ(entries.size(), 7u);
  const std::pair<const char*, const char*> expected[] = {
      {"", "拜入山门"}, {"三", "初次出战"}, {"12", "成婚"}, {"12", ""}, {"3.5", "7"}, {"", ""}, {"", "42"}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].year, expected[i].first) << i;
    EXPECT_EQ(entries[i].text, expected[i].second) << i;
  }
  // The older key is read when the biography is absent, and also when it is present but not an
  // array.
  EXPECT_EQ(Popup::biography({{"life", Json::array({"旧记"})}}).size(), 1u);
  EXPECT_EQ(Popup::biography({{"biography", "坏"}, {"life", Json::array({"旧记"})}}).size(), 1u);
  EXPECT_TRUE(Popup::biography(Json::object()).empty());
}

TEST(PersonDetailPopup, CreatedHiddenOnLayer80AndOpensAboveItsSiblings) {
  Host host;
  EXPECT_FALSE(host.popup->visible());
  EXPECT_EQ(host.popup->z_index(), 80);
  EXPECT_EQ(host.popup->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(host.popup->size(), Vec2(1080, 1920));
  EXPECT_FALSE(host.popup->skill_popup().visible());
  host.open_and_settle(two_skill_person());
  EXPECT_TRUE(host.popup->visible());
  EXPECT_EQ(host.popup->mouse_filter(), MouseFilter::Stop);
  EXPECT_EQ(host.popup->index_in_parent(), 1);  // after the picker
  // The inner skill pop-up stays the last child, so it draws above the card.
  EXPECT_EQ(host.popup->children().back().get(), &host.popup->skill_popup());
  EXPECT_EQ(host.popup->find_as<Control>("Card")->rect(), Rect(80, 216, 920, 1640));
  // A margin of 48 on both sides of the 920 wide card leaves 824, and 1640 − 138 − 48 leaves 1454.
  EXPECT_EQ(host.popup->body()->rect(), Rect(48, 138, 824, 1454));
}

TEST(PersonDetailPopup, BodyBlocksOfAPersonWithTwoSkills) {
  Host host;
  host.open_and_settle(two_skill_person());
  // A heading starts 20 below the top of its divider, 4 for the line and 16 of space: 434 to 454,
  // 810 to 830, 946 to 966.
  EXPECT_EQ(host.tops("Divider"), (std::vector<double>{284, 434, 810, 946}));
  for (Control* divider : host.in_body("Divider")) EXPECT_EQ(divider->size(), Vec2(824, 4));
  EXPECT_EQ(host.body_text("已会技能  2/5")->position().y, 454);
  // Cards are 88 high and 100 apart, so two of them take 514 to 714, where the box with 5 − 2 = 3
  // empty rings begins.
  EXPECT_EQ(host.tops("SkillCard"), (std::vector<double>{514, 614}));
  EXPECT_EQ(host.in_body("SkillCard")[0]->rect(), Rect(20, 514, 784, 88));
  EXPECT_EQ(host.tops("EmptySlots"), (std::vector<double>{714}));
  EXPECT_EQ(host.in_body("EmptySlots")[0]->children().size(), 3u);
  EXPECT_EQ(host.body_text("当前行动")->position().y, 830);
  EXPECT_EQ(host.body_text("暂无行动，可安排")->position().y, 890);
  EXPECT_EQ(host.body_text("生平")->position().y, 966);
  EXPECT_EQ(host.body_text("出战 0 次")->position().y, 1026);
  EXPECT_EQ(host.popup->body()->content().find("Biography"), nullptr);
  EXPECT_EQ(host.popup->content_height(), 1074);
}

TEST(PersonDetailPopup, SkillCountsAgainstTheCap) {
  struct Case {
    int skills;
    const char* title;
    std::size_t rings;  // 0: no empty-slot box
    double last_card_end;
  };
  // With five skills the last card starts at 914 and ends at 1002, so the divider sits at 1018. A
  // sixth skill goes past the cap: its card is still drawn, the title reads 6/5 and there are no
  // rings.
  const Case cases[] = {{0, "已会技能  0/5", 5, 0}, {5, "已会技能  5/5", 0, 514 + 4 * 100 + 88},
                        {6, "已会技能  6/5", 0, 514 + 5 * 100 + 88}};
  for (const Case& c : cases) {
    Host host;
    Json person = Json::object();
    // Pushing onto the missing key turns its null value into an array. With no skills the key is
    // never created, so the first case also covers an absent list.
    for (int i = 0; i < c.skills; ++i) person["skills"].push_back(Json{{"id", "s" + std::to_string(i)}});
    host.open_and_settle(person);
    EXPECT_NE(host.body_text(c.title), nullptr) << c.title;
    EXPECT_EQ(host.in_body("SkillCard").size(), static_cast<std::size_t>(c.skills));
    const auto boxes = host.in_body("EmptySlots");
    EXPECT_EQ(boxes.empty() ? 0u : boxes[0]->children().size(), c.rings) << c.title;
    if (c.skills > 0) {
      // No space after the last card when no box follows: the divider's space comes next.
      EXPECT_EQ(host.tops("Divider")[2], c.last_card_end + 16) << c.title;
    }
  }
}

TEST(PersonDetailPopup, ASkillCardShowsItsThreeTexts) {
  Host host;
  host.open_and_settle({{"skills", Json::array({Json{{"display_name", "裂石拳"}, {"ap", 2}, {"stat", "力"}, {"coefficient", 1.2}},
                                                Json{{"id", "unknown"}}})}});
  const auto cards = host.in_body("SkillCard");
  auto texts_of = [](Control* card) {
    std::vector<std::string> texts;
    int separators = 0;
    for (const auto& child : card->children()) {
      if (auto* l = dynamic_cast<Label*>(child.get())) texts.push_back(l->text());
      if (child->name() == "Separator") ++separators;
    }
    return std::pair{texts, separators};
  };
  EXPECT_EQ(texts_of(cards[0]), std::pair(std::vector<std::string>{"裂石拳", "主动 · 2AP", "1.2x力"}, 2));
  // Without a cost the kind stands alone, and without a stat the third text is empty and its
  // separator is left out.
  EXPECT_EQ(texts_of(cards[1]), std::pair(std::vector<std::string>{"未名招式", "主动", ""}, 1));
}

TEST(PersonDetailPopup, TheFollowToggleReportsThePressAndTheReopenedPopupShowsTheNewState) {
  Host host;
  host.open_and_settle(two_skill_person());
  EXPECT_NE(host.h.find_text("关注"), nullptr);
  auto* star = host.toggle().find_as<Picture>("FollowStar");
  EXPECT_EQ(star->self_modulate(), MUTED);

  ASSERT_TRUE(host.h.press(host.toggle()));  // the host flips, saves and opens the pop-up again
  EXPECT_EQ(host.toggles, 1);
  EXPECT_TRUE(host.members[0]["followed"] == true);
  host.h.frame();
  EXPECT_TRUE(host.popup->visible());
  EXPECT_NE(host.h.find_text("已关注"), nullptr);
  // The followed text contains this one, so a null result here relies on the search matching whole
  // texts.
  EXPECT_EQ(host.h.find_text("关注"), nullptr);
  EXPECT_EQ(host.toggle().find_as<Picture>("FollowStar")->modulate(), Color::white());

  ASSERT_TRUE(host.h.press(host.toggle()));
  host.h.frame();
  EXPECT_EQ(host.toggles, 2);
  EXPECT_NE(host.h.find_text("关注"), nullptr);
}

TEST(PersonDetailPopup, APressWithoutAHostReopeningChangesNothingAndAGoneRecordEmitsNothing) {
  Host host;
  // With the host's handler removed, nothing flips the flag or reopens the pop-up. The label
  // staying as it was shows that the pop-up reports the press and leaves the record alone.
  host.popup->follow_toggled.disconnect_all();
  int seen = 0;
  host.popup->follow_toggled.connect([&seen](Json&) { ++seen; });
  host.open_and_settle(two_skill_person());
  host.h.press(host.toggle());
  EXPECT_EQ(seen, 1);
  EXPECT_NE(host.h.find_text("关注"), nullptr);
  // The getter now returns null, and without a record there is nothing to pass to the handler, so
  // the count stays at 1.
  host.members = Json::array();  // the member list changed under the pop-up
  host.h.press(host.toggle());
  EXPECT_EQ(seen, 1);
}

TEST(PersonDetailPopup, EscClosesTheInnerSkillDetailFirst) {
  Host host;
  int closed = 0;
  host.popup->closed.connect([&closed] { ++closed; });
  host.open_and_settle(two_skill_person());
  host.popup->skill_popup().open(Json{{"display_name", "裂石拳"}}, DisplayFont::load_kaiti());
  // One Esc closes one level. The first closes the inner pop-up without emitting the outer closed
  // signal, the second closes the pop-up itself, and the third is declined because nothing is
  // open.
  EXPECT_TRUE(host.popup->handle_escape());
  EXPECT_FALSE(host.popup->skill_popup().visible());
  EXPECT_TRUE(host.popup->visible());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(host.popup->handle_escape());
  EXPECT_FALSE(host.popup->visible());
  EXPECT_EQ(host.popup->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(host.popup->handle_escape());
}

TEST(PersonDetailPopup, OpeningClosesTheInnerSkillDetail) {
  Host host;
  host.open_and_settle(two_skill_person());
  host.popup->skill_popup().open(Json::object(), DisplayFont::load_kaiti());
  // Opening for a person must not leave a skill of the previous one on top.
  host.open(0);
  EXPECT_FALSE(host.popup->skill_popup().visible());
}

TEST(PersonDetailPopup, StoredValuesOfTheWrongTypeReadAsDefaults) {
  Host host;
  host.open_and_settle({{"followed", "yes"}, {"skills", "abc"}, {"action", 7}, {"battles", "many"},
                        {"biography", 3}});
  EXPECT_NE(host.h.find_text("关注"), nullptr);
  EXPECT_NE(host.body_text("已会技能  0/5"), nullptr);
  EXPECT_NE(host.body_text("暂无行动，可安排"), nullptr);
  EXPECT_NE(host.body_text("出战 0 次"), nullptr);
  // The two cards of 100 each are gone, 1074 − 200 = 874. The box of rings keeps its height
  // whether it holds three or five.
  EXPECT_EQ(host.popup->content_height(), 1074 - 2 * 100 + 0);
}

TEST(PersonDetailPopup, ALifeTimelineOfTwoEntries) {
  Host host;
  host.open_and_settle({{"biography", Json::array({Json{{"year", 3}, {"text", "拜入山门"}}, "远游"})}});
  auto* block = host.popup->body()->content().find_as<Control>("Biography");
  ASSERT_NE(block, nullptr);
  // After the battle count line (the cursor runs as for no skills: 1074 − 200 − 8 = 866).
  EXPECT_EQ(block->rect(), Rect(20, 866, 784, 112));
  EXPECT_NE(host.h.find_text("第3年"), nullptr);
  EXPECT_NE(host.h.find_text("远游"), nullptr);
  // The closing space of 8 moves from below the battle count to below the timeline, 866 + 112 + 8
  // = 986.
  EXPECT_EQ(host.popup->content_height(), 866 + 112 + 8);
}

TEST(PersonDetailPopup, TheIdentityBlockAndTheStatRows) {
  Host host;
  Json person = two_skill_person();
  person["stats"] = {{"力", 7}};
  person["growth"] = {{"力", 1.2}};
  host.open_and_settle(person);
  EXPECT_NE(host.body_text("顾远"), nullptr);
  // The texts stand to the right of the portrait: 288 wide plus a gap of 24.
  EXPECT_EQ(host.body_text("24岁·青年")->position().x, 312);
  PortraitFramed* portrait = nullptr;
  for (const auto& child : host.popup->body()->content().children())
    if (!portrait) portrait = dynamic_cast<PortraitFramed*>(child.get());
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->rect(), Rect(0, 0, 288, 288));
  for (const char* tag : {"当前", "成长/年", "7", "+1.2"}) EXPECT_NE(host.h.find_text(tag), nullptr) << tag;
  EXPECT_NE(host.h.find_text("可行动"), nullptr);  // the action chip
  // A person without a surname of its own takes the clan's.
  host.open_and_settle({{"given_name", "清"}, {"surname", 5}, {"age", "old"}});
  EXPECT_NE(host.body_text("顾清"), nullptr);
  EXPECT_NE(host.body_text("16岁·少年"), nullptr);
}

TEST(PersonDetailPopup, CloseMarkAndScrimCloseIt) {
  Host host;
  host.open_and_settle(two_skill_person());
  auto* mark = dynamic_cast<Control*>(host.h.find_text("×"));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->rect(), Rect(800, 38, 84, 84));
  // This point lies left of the card, which starts at x 80. The guard keeps the tap that opened
  // the pop-up from closing it as well.
  host.h.press_at({40, 100});  // the scrim, within 250 ms of the opening
  EXPECT_TRUE(host.popup->visible());
  host.h.advance(300);
  host.popup->skill_popup().open(Json::object(), DisplayFont::load_kaiti());
  host.h.advance(300);
  host.popup->skill_popup().close();
  host.popup->skill_popup().show();  // a visible inner pop-up keeps the scrim from closing
  // Beyond the card's right and bottom edges, 1000 and 1856, so the press lands outside it.
  host.h.press_at({1070, 1910});
  EXPECT_TRUE(host.popup->visible());
  host.popup->skill_popup().close();
  host.h.press_at({40, 100});
  EXPECT_FALSE(host.popup->visible());
  host.open_and_settle(two_skill_person());
  // Only one frame has passed since opening, so the close mark is not held back by the scrim's
  // guard.
  host.h.press(*dynamic_cast<Control*>(host.h.find_text("×")));
  EXPECT_FALSE(host.popup->visible());
}

TEST(PersonDetailPopup, ATapOnASkillCardOpensItsDetailAndADragScrollsTheBody) {
  Host host;
  Json person = two_skill_person();
  person["biography"] = Json::array();
  // Twenty entries make the content taller than the body. Without them there would be nothing to
  // scroll.
  for (int i = 0; i < 20; ++i) person["biography"].push_back("一年");
  host.open_and_settle(person);
  ScrollContainer& body = *host.popup->body();
  EXPECT_GT(body.max_scroll(), 0);
  Control& card = *host.in_body("SkillCard")[1];
  const Vec2 at = card.global_rect().center();
  // The drag starts on a card and moves up by 200. It must scroll the body by the same amount and
  // not count as a tap on that card.
  host.h.drag(at, at - Vec2{0, 200}, 20);
  EXPECT_FALSE(host.popup->skill_popup().visible());
  EXPECT_EQ(body.scroll_vertical(), 200);
  host.h.press(card);
  EXPECT_TRUE(host.popup->skill_popup().visible());
  // Layer 90 puts the skill detail above the pop-up's own layer 80.
  EXPECT_EQ(host.popup->skill_popup().z_index(), 90);
  EXPECT_NE(host.h.find_text("未名招式"), nullptr);
  // Opening again rebuilds the body scrolled back to the top.
  host.open(0);
  host.h.frame();
  EXPECT_EQ(host.popup->body()->scroll_vertical(), 0);
}

}  // namespace
}  // namespace kh
