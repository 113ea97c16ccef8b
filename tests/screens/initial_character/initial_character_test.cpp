/*
 * Drives the founder screen through the real save service and checks that the labels, the rolled
 * founder and the save file agree. Each test builds a FounderScreen, which sets the drafted
 * surname and emblem, then enters the screen and presses its buttons. What the screen holds is
 * read through shown(), what it draws through text(), and what reached the disk through saved(). A
 * save file or an obstacle on the save path has to be in place before "立族" is pressed, since that
 * press decides between writing, asking and reporting a failure.
 */
#include <filesystem>
#include <set>

#include "core/utf8.hpp"
#include "screens/game_fixture.hpp"
#include "kit/palettes.hpp"
#include "kit/pictures.hpp"
#include "kit/portrait/portrait_people.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {
namespace {

using testing::Game;

// Takes the top-level keys only. Comparing them as a set ignores their order but fails on an extra
// key as well as on a missing one.
std::set<std::string> keys_of(const Json& object) {
  std::set<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
  return keys;
}

// Game's constructor runs first and sets its own drafts, so this body must replace them
// afterwards. The drafts are static and shared by all tests, so every construction sets both
// again.
struct FounderScreen : Game {
  explicit FounderScreen(const char* surname = "顾", const char* emblem = "plum") {
    PreviewConfig::draft_surname = surname;
    PreviewConfig::draft_emblem_id = emblem;
  }
  void enter() { open("initial_character"); }
  // Works only while the founder screen is the current one: current() casts the shown screen, and
  // the cast gives null for any other type.
  InitialCharacterScreen& screen_() { return current<InitialCharacterScreen>(); }
  // Returns a copy, so a founder kept from before a reroll can still be compared with its
  // successor.
  Founder shown() { return screen_().founder(); }
  std::string text(const std::string& name) { return at_as<Label>(name).text(); }
};

TEST(InitialCharacter, ShowsTheRolledFounder) {
  FounderScreen g("欧阳");
  g.enter();
  const Founder f = g.shown();
  const std::string full = f.full_name("欧阳");
  EXPECT_EQ(g.text("name_label"), _vertical_text(full));
  EXPECT_EQ(g.text("age_label"), "16岁");
  for (size_t i = 0; i < 4; ++i) {
    const std::string glyph(StatFourRow::NAMES[i]);
    EXPECT_EQ(g.text("stat_value_" + glyph), std::to_string(f.stats[i]));
    char growth[32];
    // Growth has one decimal, so 0.5 reads "+0.5/年".
    std::snprintf(growth, sizeof growth, "+%.1f/年", f.growth[i]);
    EXPECT_EQ(g.text("stat_growth_" + glyph), growth);
  }
  const auto& portrait = g.at_as<PortraitFramed>("portrait_view");
  EXPECT_EQ(portrait.portrait_file(), save_record::portrait_sheet_path(f.record()));
  EXPECT_NE(portrait.person_layer()->texture(), nullptr);
  EXPECT_EQ(portrait.age_index(), 0);
  EXPECT_FALSE(portrait.fill_layer()->visible());
  EXPECT_NE(g.h.find_text("初始人物"), nullptr);
  EXPECT_NE(g.h.find_text("每年培养"), nullptr);
  EXPECT_NE(g.h.find_text("失败不死人，\n回家继续培养"), nullptr);
}

TEST(InitialCharacter, RerollNeverRepeatsTheShownPair) {
  FounderScreen g;
  g.enter();
  // Each founder is compared with the one just replaced, not with all earlier ones. A pair may
  // come back two rolls later, and the same person_id with the other gender is a valid next roll.
  for (int i = 0; i < 30; ++i) {
    const Founder before = g.shown();
    g.press("reroll_button");
    const Founder after = g.shown();
    ASSERT_FALSE(after.person_id == before.person_id && after.gender == before.gender);
    // Checks the label as well as the founder, because a reroll that changed the data without
    // redrawing would leave the old number standing.
    EXPECT_EQ(g.text("stat_value_力"), std::to_string(after.stats[0]));
    EXPECT_EQ(g.at_as<PortraitFramed>("portrait_view").portrait_file(), save_record::portrait_sheet_path(after.record()));
  }
}

TEST(InitialCharacter, RerollCaptionTurnsRedOnlyUnderThePointer) {
  FounderScreen g;
  g.enter();
  Control& button = g.at("reroll_button");
  Label* caption = dynamic_cast<Label*>(g.h.find_text("换一位"));
  ASSERT_NE(caption, nullptr);
  // Half the size is the centre in the button's own coordinates; the global transform turns it
  // into the window pixels that pointer events use.
  const Vec2 centre = button.global_transform().apply(button.size() / 2);
  g.h.pointer_move(centre);
  EXPECT_EQ(caption->color(), paper_palette::RED);
  g.h.pointer_down(centre);
  EXPECT_EQ(caption->color(), paper_palette::RED);  // no pressed colour of its own
  g.h.pointer_up(centre);
  // A point near the top left corner, off the button, ends the hover and brings the ink colour
  // back.
  g.h.pointer_move(g.design_point({20, 20}));
  EXPECT_EQ(caption->color(), paper_palette::INK);
}

TEST(InitialCharacter, FoundingWithoutASaveWritesExactlyTheNewRecord) {
  FounderScreen g("欧阳", "koi");
  g.enter();
  g.press("reroll_button");
  const Founder f = g.shown();
  // No file exists, so the first toggle pretends a save and the second pretends none. An override
  // is then set while "立族" still has nothing to ask about; founding must bring it back to -1,
  // which stands for no override.
  g.save.toggle_debug_has_save();  // an override left over is cleared before the save
  g.save.toggle_debug_has_save();
  g.press("立族");
  EXPECT_FALSE(g.shows("overwrite_panel"));
  EXPECT_EQ(g.save.debug_has_save_override(), -1);

  const Json saved = g.saved();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(keys_of(saved), (std::set<std::string>{"schema_version", "meta", "clan", "founder", "members",
                                                   "recruitment", "world", "enemy", "battle_team",
                                                   "battle_presets", "skill_library"}));
  EXPECT_EQ(keys_of(saved["meta"]), (std::set<std::string>{"year", "season", "saved_at"}));
  EXPECT_EQ(saved["clan"], Json::parse(R"({"surname":"欧阳","clan_name":"欧阳氏","emblem_id":"koi"})"));
  EXPECT_EQ(keys_of(saved["world"]),
            (std::set<std::string>{"year", "season", "action_points", "action_points_max", "gatehouse_seen_year",
                                   "mountain_gate_seen_decade", "decade_cleared", "used_enemy_ids"}));
  EXPECT_EQ(saved["world"]["year"], 1);
  EXPECT_EQ(saved["world"]["season"], "春");
  EXPECT_EQ(saved["meta"]["year"], 1);
  EXPECT_EQ(saved["recruitment"], Json::parse(R"({"year":0,"selected":0,"candidates":[]})"));
  ASSERT_EQ(saved["members"].size(), 1u);
  const Json& member = saved["members"][0];
  // The founder is stored twice, as the founder and as the first member, and both copies must be
  // equal when the clan is founded.
  EXPECT_EQ(member, saved["founder"]);
  // The rolled record has eight keys; founding adds the surname and the battle count.
  EXPECT_EQ(keys_of(member), (std::set<std::string>{"person_id", "gender", "given_name", "age", "stats", "growth",
                                                    "skills", "action", "surname", "battles"}));
  // What the screen showed.
  EXPECT_EQ(member["person_id"], f.person_id);
  EXPECT_EQ(member["gender"], f.gender);
  // Rebuilds the name from the saved parts, cut to four characters as full_name does. 欧阳 with a
  // two-character given name just fits.
  EXPECT_EQ(g.text("name_label"), _vertical_text(utf8::left("欧阳" + member["given_name"].get<std::string>(), 4)));
  EXPECT_EQ(member["surname"], "欧阳");
  EXPECT_EQ(member["age"], 16);
  EXPECT_EQ(member["battles"], 0);
  EXPECT_EQ(member["action"], "可行动");
  for (size_t i = 0; i < 4; ++i) {
    const std::string glyph(StatFourRow::NAMES[i]);
    // Read as whole numbers, so that 5 gives "5" like the label and no decimals.
    EXPECT_EQ(std::to_string(member["stats"][glyph].get<int>()), g.text("stat_value_" + glyph));
    char growth[32];
    std::snprintf(growth, sizeof growth, "+%.1f/年", member["growth"][glyph].get<double>());
    EXPECT_EQ(growth, g.text("stat_growth_" + glyph));
  }
  // The roll leaves the skills empty; founding gives the member one, and the library must list
  // exactly that skill's id.
  ASSERT_EQ(member["skills"].size(), 1u);
  EXPECT_EQ(saved["skill_library"], Json::array({member["skills"][0]["id"]}));
  EXPECT_EQ(g.save.current(), saved);
  // The clan home comes later: the change is refused and logged.
  EXPECT_TRUE(g.log.contains("no screen named cultivation_home"));
}

TEST(InitialCharacter, OverASaveTheDialogClosesThreeWaysAndConfirmOverwrites) {
  FounderScreen g;
  // Year 12 differs from the year 1 of a new clan, so the last check can tell an overwritten file
  // from the old one.
  g.write_slot(Game::record_at(12));
  const std::string before = g.saved_text();
  g.enter();
  g.h.advance(300);  // past the scrim's guard
  const Founder f = g.shown();
  const std::string name = g.text("name_label");
  // Every pass opens the dialog anew and cancels it another way. The founder, the name and the
  // file must come through all three unchanged, so cancelling neither rerolls nor saves.
  for (const char* way : {"×", "scrim", "esc"}) {
    SCOPED_TRACE(way);
    g.press("立族");
    ASSERT_TRUE(g.shows("overwrite_panel"));
    EXPECT_NE(g.h.find_text("立族后将覆盖已有存档。"), nullptr);
    if (std::string(way) == "×") g.press("×");
    // Halfway across the 1080 wide canvas and above the dialog, so the press lands on the scrim.
    if (std::string(way) == "scrim") g.press_design({540, 200});
    if (std::string(way) == "esc") g.h.key(SDLK_ESCAPE);
    EXPECT_FALSE(g.shows("overwrite_panel"));
    EXPECT_EQ(g.screen_name(), "initial_character");
    EXPECT_EQ(g.shown().person_id, f.person_id);
    EXPECT_EQ(g.shown().stats, f.stats);
    EXPECT_EQ(g.text("name_label"), name);
    // Compares the raw text, so even a rewrite of the same game with a new saved_at would show.
    EXPECT_EQ(g.saved_text(), before);
  }
  g.press("立族");
  g.press("确认");
  EXPECT_EQ(g.saved()["members"][0]["person_id"], f.person_id);
  EXPECT_EQ(g.saved()["world"]["year"], 1);
}

TEST(InitialCharacter, AFailedFirstSaveKeepsThePlayerHereWithTheFounder) {
  FounderScreen g;
  g.enter();
  const Founder f = g.shown();
  // A folder where the save file should be: the write cannot succeed.
  std::filesystem::create_directories(g.save.slot_path());
  g.press("立族");
  EXPECT_EQ(g.screen_name(), "initial_character");
  ASSERT_TRUE(g.shows("save_failed_panel"));
  EXPECT_NE(g.h.find_shown_text("写入存档失败"), nullptr);
  EXPECT_NE(g.at_as<Label>("Body").text(), "");
  EXPECT_TRUE(g.log.contains("写入存档失败："));
  // A successful founding logs this line when it asks for the clan home. Its absence shows that
  // the change was not even tried after the failed write.
  EXPECT_FALSE(g.log.contains("no screen named cultivation_home"));
  // The refused record must not stay in memory either, or the game would hold a clan that was
  // never founded.
  EXPECT_TRUE(g.save.current().empty());
  EXPECT_EQ(g.shown().person_id, f.person_id);
  EXPECT_EQ(g.shown().gender, f.gender);

  // Once the way is clear, "立族" again writes the same founder.
  g.h.key(SDLK_ESCAPE);
  EXPECT_FALSE(g.shows("save_failed_panel"));
  // Removes a directory here, which works because it is empty; std::filesystem::remove throws on
  // one with contents.
  std::filesystem::remove(g.save.slot_path());
  g.press("立族");
  EXPECT_EQ(g.saved()["founder"]["person_id"], f.person_id);
  EXPECT_EQ(g.saved()["founder"]["stats"]["力"], f.stats[0]);
}

TEST(InitialCharacter, TheFailedSaveDialogNamesTheRealReasonAndWrapsItsPathBetweenParts) {
  struct Case {
    const char* what;
    bool folder_blocked;  // a file where the save folder should be, else a folder for the file
  };
  for (const Case& c : {Case{"folder", true}, Case{"file", false}}) {
    SCOPED_TRACE(c.what);
    FounderScreen g;
    // A user data folder deep enough that its path needs more than one line of the dialog.
    paths::set_user_data_dir(g.h.user_data().root() + "/a-long-folder-for-the-player/and-one-more-below-it/kinhall");
    // The long folder itself must exist, so that the obstacle placed next is the one thing that
    // fails.
    std::filesystem::create_directories(paths::user_data_dir());
    if (c.folder_blocked) {
      // An empty file under the folder's name keeps the save folder from being created, so the
      // message must name the folder.
      ASSERT_TRUE(write_file_atomic(SaveManager::save_dir(), "").ok);
    } else {
      // This also creates the save folder above it, so that step passes and the failure moves on
      // to the file.
      std::filesystem::create_directories(g.save.slot_path());
    }
    g.enter();
    g.press("立族");
    ASSERT_TRUE(g.shows("save_failed_panel"));
    const Label& body = *g.at_as<Control>("save_failed_panel").find_as<Label>("Body");
    EXPECT_EQ(body.text(), c.folder_blocked ? "无法创建存档目录：" + SaveManager::save_dir()
                                            : "无法写入存档文件：" + g.save.slot_path());
    const std::vector<std::string>& lines = body.layout().lines;
    ASSERT_GE(lines.size(), 2u);
    // The last line is left out because it ends with the path itself. The others must break after
    // a "/" or the "：", which keeps each folder name whole, and must still fit the label's width.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].ends_with("/") || lines[i].ends_with("：")) << lines[i];
      EXPECT_LE(body.layout().line_widths[i], body.size().x);
    }
  }
}

TEST(InitialCharacter, EscClosesTheDialogFirstThenGoesBack) {
  FounderScreen g;
  // Without a save "立族" would found the clan at once and there would be no dialog for the first
  // Esc to close.
  g.write_slot(Game::record_at(3));
  g.enter();
  g.press("立族");
  g.h.key(SDLK_ESCAPE);
  EXPECT_EQ(g.screen_name(), "initial_character");
  EXPECT_FALSE(g.shows("overwrite_panel"));
  g.h.key(SDLK_ESCAPE);
  EXPECT_EQ(g.screen_name(), "create_family");
  EXPECT_EQ(PreviewConfig::draft_surname, "顾");
}

TEST(InitialCharacter, BackDiscardsTheFounderAndSavesNothing) {
  FounderScreen g("李", "koi");
  g.enter();
  g.press("back_button");
  EXPECT_EQ(g.screen_name(), "create_family");
  // Leaving must not write a file, while the drafts stay for the family screen to show again.
  EXPECT_FALSE(std::filesystem::exists(g.save.slot_path()));
  EXPECT_EQ(PreviewConfig::draft_emblem_id, "koi");
}

TEST(InitialCharacter, NamePlateHeightsFollowTheName) {
  // With lines exactly 48 high the plate is 166, 214, 262, 310 for 1 to 4 characters.
  const std::pair<int, double> lines_of_48[] = {{1, 166}, {2, 214}, {3, 262}, {4, 310}, {7, 310}};
  // The plate is the text block plus 118: two characters give 2 × 48 + 118 = 214. Seven are held
  // to four, so they give 4 × 48 + 118 = 310.
  for (auto [n, height] : lines_of_48) {
    const int chars = std::clamp(n, 1, 4);
    EXPECT_EQ(InitialCharacterScreen::_name_plate_height(InitialCharacterScreen::_name_block_height(n, chars * 48.0)),
              height)
        << n;
  }
  // A font whose lines are taller makes the plate taller; each roll centres it on the ring.
  EXPECT_EQ(InitialCharacterScreen::_name_block_height(2, 108), 108);
  FounderScreen g("欧阳");
  g.enter();
  std::set<int> lengths;
  // Stops once both name lengths have turned up. Of the 32 given names open to a two-character
  // surname the first 20 are single, so 40 rolls are ample to meet both.
  for (int i = 0; i < 40 && lengths.size() < 2; ++i) {
    // Counts characters, not bytes; each of these characters takes three bytes in UTF-8.
    const int n = static_cast<int>(utf8::length(g.shown().full_name("欧阳")));
    const Control& plate = g.at("name_plate");
    const double measured = g.at_as<Label>("name_label").content_height();
    EXPECT_EQ(plate.size().y,
              InitialCharacterScreen::_name_plate_height(InitialCharacterScreen::_name_block_height(n, measured)));
    // The 48 per character is a lower bound: a font with shorter lines must not shrink the plate.
    EXPECT_GE(plate.size().y, InitialCharacterScreen::_name_plate_height(n * 48.0));
    const double ring_centre_y = InitialCharacterScreen::PORTRAIT_TOP + InitialCharacterScreen::PORTRAIT_SIZE / 2;
    EXPECT_LE(std::abs(plate.position().y + plate.size().y / 2 - ring_centre_y), 2);
    EXPECT_EQ(plate.position().x, 768);  // 2 right of the ring's edge at 766.56, even
    lengths.insert(n);
    g.press("reroll_button");
  }
  EXPECT_EQ(lengths, (std::set<int>{3, 4}));
}

TEST(InitialCharacter, DividerPiecesKeepTheEndsAndStretchTheMiddle) {
  // The three pieces must add up to the drawn width: 90 + 180 + 90 = 360 here. In the narrow case
  // below the left end takes 36 of 40, and the 4 that remain are shared as 2 for the right end and
  // 2 for the middle.
  const auto pieces = InitialCharacterScreen::_divider_pieces(1440, 144);
  EXPECT_EQ(pieces.width, 360);
  EXPECT_EQ(pieces.left, 90);
  EXPECT_EQ(pieces.right, 90);
  EXPECT_EQ(pieces.mid, 180);
  // A picture too narrow for its ends keeps at least two pixels at each and some middle.
  const auto narrow = InitialCharacterScreen::_divider_pieces(40, 36);
  EXPECT_EQ(narrow.width, 40);
  EXPECT_EQ(narrow.left, 36);
  EXPECT_EQ(narrow.right, 2);
  EXPECT_EQ(narrow.mid, 2);
}

}  // namespace
}  // namespace kh
