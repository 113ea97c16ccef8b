/*
 * Drives the family-founding screen by key, paste, composition and press, and checks what it shows
 * and what it hands on. Input reaches the surname field, which keeps at most two visible
 * characters; a label mirrors the field together with any pending composition, and the next button
 * is enabled only while committed text remains. The surname and emblem stay in the screen until
 * 下一步 writes them to the static drafts in PreviewConfig. Those drafts are shared state, so the
 * tests that leave the screen compare them before and after.
 */
#include "core/utf8.hpp"
#include "screens/game_fixture.hpp"

namespace kh {
namespace {

using testing::Game;

// Opens the screen on construction, so a test that needs particular drafts must set them after
// making one.
struct Founding : Game {
  Founding() { open("create_family"); }
  LineEdit& field() { return at_as<LineEdit>("surname_edit"); }
  std::string mirror() { return at_as<Label>("surname_display").text(); }
  bool can_go_on() { return !at_as<Button>("establish_button").disabled(); }
  // The press gives the field the focus and End puts the caret behind the text. Two backspaces are
  // enough because the field never holds more than two characters; on an empty field they change
  // nothing. The focus stays, so typing can follow at once.
  void clear_field() {
    h.press(field());
    h.key(SDLK_END);
    h.key(SDLK_BACKSPACE);
    h.key(SDLK_BACKSPACE);
  }
  // Collects ids in the order of EMBLEM_IDS. Comparing with a list of one proves that the others
  // are hidden, too.
  std::vector<std::string> visible_overlays() {
    std::vector<std::string> out;
    for (std::string_view id : CreateFamilyScreen::EMBLEM_IDS)
      if (shows("overlay_" + std::string(id))) out.emplace_back(id);
    return out;
  }
};

// Spaces go before the cut to two: "1 2 3" gives "12", where cutting first would leave only "1". A
// byte that is not valid UTF-8 becomes the replacement character and counts as one of the two.
TEST(CreateFamily, SanitisingKeepsTwoCharactersThatAreNotSpaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"顾", "顾"},           {" 欧 阳 ", "欧阳"},  {"\t李", "李"},     {"\u3000\u3000", ""},
      {"欧阳修", "欧阳"},     {"Li", "Li"},         {"1 2 3", "12"},    {"", ""},
      {"·!", "·!"},           {"a\xff", "a\xEF\xBF\xBD"},
      // Characters that draw nothing go the way of spaces.
      {"\u200B\u200B", ""},   {"\u202E\u2066", ""}, {"顾\u200D\uFEFF", "顾"}, {"\u00AD欧\u2060阳", "欧阳"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(CreateFamilyScreen::_sanitize_surname(in), out) << in;
}

TEST(CreateFamily, EntryShowsGuAndPlum) {
  Founding f;
  EXPECT_EQ(f.field().text(), "顾");
  EXPECT_EQ(f.mirror(), "顾");
  EXPECT_TRUE(f.can_go_on());
  EXPECT_EQ(f.visible_overlays(), std::vector<std::string>{"plum"});
  EXPECT_EQ(f.h.tree().focused(), nullptr);
}

TEST(CreateFamily, TypingAndPastingAsThePlayerDoes) {
  // Each case starts from the field emptied by its keys.
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // typed text, or "paste:" and the clipboard
    const char* field;
    bool can_go_on;
  };
  // The outcome is the field's final text, so a row may mix typing and pasting; both must pass the
  // same filter.
  const Case cases[] = {
      {"nothing", {}, "", false},
      {"one character", {"李"}, "李", true},
      {"a space vanishes at once", {"李", " "}, "李", true},
      {"an ideographic space", {"\u3000"}, "", false},
      {"two pasted spaces", {"paste:  "}, "", false},
      {"a three-character paste keeps two", {"paste:司马懿"}, "司马", true},
      {"a third character cannot be typed", {"欧", "阳", "修"}, "欧阳", true},
      {"latin letters and digits", {"A", "7"}, "A7", true},
      {"zero-width spaces", {"\u200B", "paste:\u200B\u200C"}, "", false},
      {"bidirectional controls", {"paste:\u202E\u2067\u200F"}, "", false},
      {"a format character beside a glyph", {"\u2060", "李", "\uFEFF"}, "李", true},
  };
  // One screen serves all the rows, so each also starts after the leftovers of the row before.
  Founding f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_field();
    EXPECT_FALSE(f.can_go_on());
    for (const std::string& t : c.typed) {
      // rfind with position 0 is a prefix test; the prefix is six bytes long, which substr then
      // skips.
      if (t.rfind("paste:", 0) == 0) {
        f.h.paste(t.substr(6));
      } else {
        f.h.type_text(t);
      }
    }
    EXPECT_EQ(f.field().text(), c.field);
    EXPECT_EQ(f.mirror(), c.field);
    // The caret counts characters, not bytes: after 欧阳 it stands at 2, though the text takes six
    // bytes.
    EXPECT_EQ(f.field().caret_column(), static_cast<int>(utf8::length(c.field)));
    EXPECT_EQ(f.can_go_on(), c.can_go_on);
  }
}

TEST(CreateFamily, CompositionShowsInTheMirrorUntilCommitted) {
  Founding f;
  f.clear_field();
  f.h.compose("ou");
  EXPECT_EQ(f.mirror(), "ou");
  // Pending text shows but does not count: the committed field is still empty.
  EXPECT_FALSE(f.can_go_on());
  f.h.compose("ouyangxiu");  // may run past two characters
  EXPECT_EQ(f.mirror(), "ouyangxiu");
  f.h.compose("欧阳修", 1, /*extended=*/true);
  EXPECT_EQ(f.mirror(), "欧阳修");
  EXPECT_FALSE(f.can_go_on());
  // Committing replaces the composition, and only now does the limit of two apply.
  f.h.type_text("欧阳修");  // the field keeps what fits
  EXPECT_EQ(f.mirror(), "欧阳");
  EXPECT_TRUE(f.can_go_on());

  // Composing at the caret between committed characters.
  f.h.key(SDLK_LEFT);
  // The commit left the caret at the end, so one step left puts the pending x between the two
  // characters.
  f.h.compose("x");
  EXPECT_EQ(f.mirror(), "欧x阳");
  f.press_design({540, 1480});  // leaving the field drops the pending text
  EXPECT_EQ(f.mirror(), "欧阳");
}

TEST(CreateFamily, TheChosenEmblemAndSurnameAreHandedOver) {
  Founding f;
  f.clear_field();
  f.h.type_text("欧阳");
  f.press("emblem_koi");
  EXPECT_EQ(f.visible_overlays(), std::vector<std::string>{"koi"});
  f.press("emblem_koi");  // pressing it again changes nothing
  EXPECT_EQ(f.visible_overlays(), std::vector<std::string>{"koi"});
  EXPECT_EQ(f.current<CreateFamilyScreen>().selected_emblem(), "koi");
  f.press("下一步");
  EXPECT_EQ(PreviewConfig::draft_surname, "欧阳");
  EXPECT_EQ(PreviewConfig::draft_emblem_id, "koi");
  EXPECT_EQ(f.screen_name(), "initial_character");
}

// The crane is chosen on the screen, yet the draft still reads plum: choosing an emblem writes
// nothing by itself.
TEST(CreateFamily, ADisabledNextHandsNothingOver) {
  Founding f;
  f.clear_field();
  f.press("emblem_crane");
  f.press("下一步");
  EXPECT_EQ(f.screen_name(), "create_family");
  EXPECT_EQ(PreviewConfig::draft_emblem_id, "plum");
}

TEST(CreateFamily, BackAndEscLeaveTheDraftsAsTheyWere) {
  for (bool by_esc : {false, true}) {
    Founding f;
    // These drafts differ both from the screen's opening values and from what is entered below, so
    // a write from either source would show.
    PreviewConfig::draft_surname = "李";
    PreviewConfig::draft_emblem_id = "koi";
    f.clear_field();
    f.h.type_text("王");
    f.press("emblem_pipa");
    if (by_esc) {
      f.h.key(SDLK_ESCAPE);
    } else {
      f.press("back_button");
    }
    EXPECT_EQ(f.screen_name(), "main_menu");
    EXPECT_EQ(PreviewConfig::draft_surname, "李");
    EXPECT_EQ(PreviewConfig::draft_emblem_id, "koi");
    // Coming back starts afresh.
    f.open("create_family");
    // The drafts still hold 李 and koi here, so the opening values are not taken from them.
    EXPECT_EQ(f.mirror(), "顾");
    EXPECT_EQ(f.visible_overlays(), std::vector<std::string>{"plum"});
  }
}

TEST(CreateFamily, EmblemsSitInTheirCells) {
  Founding f;
  EXPECT_EQ(f.at("emblem_crane").rect(), (Rect{58, 768, 220, 220}));
  EXPECT_EQ(f.at("emblem_pipa").rect(), (Rect{802, 1288, 220, 220}));
  // Overlay and art rects are relative to their cell, hence the offsets near zero, while the
  // emblem rects above are absolute.
  const Rect plum = CreateFamilyScreen::_place_overlay("plum");
  EXPECT_NEAR(plum.x, -1.44, 1e-9);
  EXPECT_NEAR(plum.y, -3.32, 1e-9);
  EXPECT_NEAR(plum.w, 220.44, 1e-9);
  EXPECT_EQ(CreateFamilyScreen::_place_emblem_art("gourd"), (Rect{0, 2.9, 220, 220}));
  // An unknown id still gets a rect. It lies 0.4 to the right of the crane's, so the crane has a
  // shift of its own and is not the fallback.
  EXPECT_NEAR(CreateFamilyScreen::_place_overlay("unknown").x, CreateFamilyScreen::_place_overlay("crane").x + 0.4,
              1e-9);
}

}  // namespace
}  // namespace kh
