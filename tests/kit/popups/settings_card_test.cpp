/*
 * Drives a real SettingsCard with simulated pointer events and checks three places where a change
 * must show: the card's own labels and sliders, the AudioManager, and the settings file on disk.
 * Each test builds a fresh host, calls its setup to hand over the callbacks, and then show before
 * it touches a control. Presses travel from the pointer through the card to the audio manager,
 * which the tests query directly. Presses that miss the card are counted on the scrim and the
 * screen button behind it.
 */
#include "kit/popups/settings_card.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/button.hpp"
#include "engine/h_slider.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/display_font.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

using namespace card_palette;

// A host as the title screen and the home build it: under everything a screen button, then an
// overlay holding a scrim and the card; the audio service on a silent backend. The window is
// the design canvas, so design pixels are window pixels.
struct CardHost {
  testing::Harness h;
  std::unique_ptr<SaveManager> save;
  AudioManager* audio = nullptr;
  Control* overlay = nullptr;
  SettingsCard* card = nullptr;
  int screen_presses = 0, scrim_presses = 0, closes = 0, returns = 0, quits = 0;

  // The settings text reaches the disk before the AudioManager is made, so the manager never runs
  // without it. Without an argument no file is written, and both volumes then start at 80.
  explicit CardHost(const char* settings_file = nullptr) {
    save = std::make_unique<SaveManager>();
    services().provide<SaveManager>(save.get());
    if (settings_file != nullptr) write_file_atomic(audio_settings_path(), settings_file);
    // The tree takes ownership of the manager. The host keeps a plain pointer for its checks, and
    // the registry is given the same one.
    audio = h.tree().add_service(std::make_unique<AudioManager>(std::make_unique<audio::SilentBackend>()));
    services().provide<AudioManager>(audio);

    auto* screen = h.root().add<Button>();
    screen->set_rect({0, 0, 1080, 1920});
    screen->pressed.connect([this] { ++screen_presses; });
    overlay = h.root().add<Control>();
    overlay->set_rect({0, 0, 1080, 1920});
    overlay->set_z_index(100);
    // The scrim is added before the card, so the card lies over it and takes the presses within
    // its own bounds.
    auto* scrim = overlay->add<Button>();
    scrim->set_fill_parent(true);
    scrim->pressed.connect([this] { ++scrim_presses; });
    card = overlay->add<SettingsCard>();
  }
  // The registry holds plain pointers. This body runs before the members are destroyed, so the
  // entries are gone before the save manager and the tree they point to.
  ~CardHost() { services().clear(); }

  void setup(bool with_return, bool with_quit) {
    // The close callback hides the card as well as counting, so a later handle_escape finds it
    // hidden. A null action stands for a host that offers no such action.
    card->setup(
        DisplayFont::load_kaiti(), [this] { ++closes; card->hide(); },
        with_return ? SettingsCard::Action([this] { ++returns; }) : nullptr,
        with_quit ? SettingsCard::Action([this] { ++quits; }) : nullptr);
  }
  void show() {
    card->show();
    // The overlay here is a plain Control that knows nothing of cards, so the refresh an Overlay
    // gives on opening is done by hand.
    card->refresh();
    h.frame();
  }
  Json settings_file() const { return parse_json(read_file(audio_settings_path()).value_or("")); }
  // The window point of a slider's value.
  Vec2 slider_point(const HSlider& slider, double value) const {
    // position_of gives an x within the slider. Half the height puts the point on the middle of
    // the track, and the global transform turns it into a window point.
    return slider.global_transform().apply({slider.position_of(value), slider.size().y / 2});
  }
  Label* text_of(const Button& button) const {
    // Relies on the label being the button's last child. Another child added after it would make
    // the cast null, and the callers use the result unchecked.
    return dynamic_cast<Label*>(button.children().back().get());
  }
};

TEST(SettingsCard, ActionButtonsFollowTheHostsActions) {
  struct Case {
    bool with_return, with_quit;
    std::vector<std::pair<const char*, Rect>> buttons;
  };
  // Positions are relative to the card, 620 wide. Two buttons of 230 with a gap of 20 take 480,
  // which leaves 70 on each side. A lone one would start at 195 and stands on the even 194.
  // Without a quit action there is no button at all, even when a return action is given.
  const Case cases[] = {
      {false, true, {{"退出游戏", {194, 444, 230, 72}}}},                                  // title screen
      {true, true, {{"回到主菜单", {70, 444, 230, 72}}, {"退出游戏", {320, 444, 230, 72}}}},  // home
      {true, false, {}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    CardHost host;
    host.setup(c.with_return, c.with_quit);
    // Centred on the canvas: (1080 - 620) / 2 = 230 and (1920 - 560) / 2 = 680.
    EXPECT_EQ(host.card->rect(), Rect(230, 680, 620, 560));
    EXPECT_FALSE(host.card->visible());
    for (const char* text : {"回到主菜单", "退出游戏"}) {
      auto* button = host.card->find_as<Button>(text);
      // One side is made a std::string so that the texts are compared; two plain char pointers
      // would compare addresses.
      auto wanted = std::find_if(c.buttons.begin(), c.buttons.end(), [&](const auto& b) { return b.first == std::string(text); });
      if (wanted == c.buttons.end()) {
        EXPECT_EQ(button, nullptr) << text;
      } else {
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->rect(), wanted->second) << text;
      }
    }
  }
}

TEST(SettingsCard, ActionButtonsRunTheirActionsAndTheirLooksFollowTheState) {
  CardHost host;
  host.setup(true, true);
  host.show();
  auto* back = host.card->find_as<Button>("回到主菜单");
  auto* quit = host.card->find_as<Button>("退出游戏");
  EXPECT_EQ(back->caption().color(), INK);
  EXPECT_EQ(quit->caption().color(), SELECT_RED);
  EXPECT_EQ(back->caption().font_size(), 28);
  host.h.press(*back);
  host.h.press(*quit);
  EXPECT_EQ(host.returns, 1);
  EXPECT_EQ(host.quits, 1);
  // The pointer stays down here because the muted caption belongs to the held state. The release
  // then happens far from the button.
  host.h.pointer_down(back->global_rect().center());
  EXPECT_EQ(back->caption().color(), MUTED);
  host.h.pointer_up({0, 0});
}

TEST(SettingsCard, RefreshShowsTheStoredValuesAndWritesNothing) {
  // Both volumes differ from the starting 80 and from each other, and the switches are opposite,
  // so neither a default nor a mixed-up pair could pass.
  const char* stored = R"({"music_volume": 35, "sfx_volume": 55, "click_sfx": false, "battle_sfx": true})";
  // The host's constructor writes the file at once, so the directory has to be there first.
  make_dirs(SaveManager::save_dir());
  CardHost host(stored);
  host.setup(false, true);
  host.show();
  EXPECT_DOUBLE_EQ(host.card->music_slider()->value(), 35);
  EXPECT_DOUBLE_EQ(host.card->sfx_slider()->value(), 55);
  EXPECT_NE(host.h.find_text("35"), nullptr);
  EXPECT_NE(host.h.find_text("55"), nullptr);
  EXPECT_EQ(host.text_of(*host.card->click_switch())->text(), "关");
  EXPECT_EQ(host.text_of(*host.card->battle_switch())->text(), "开");
  // Compares the text byte for byte: saving the same values again in another layout would fail
  // too.
  EXPECT_EQ(read_file(audio_settings_path()), std::string(stored));
}

TEST(SettingsCard, AnOverlayShowingTheCardRefreshesIt) {
  CardHost host;
  auto* overlay = host.h.root().add<Overlay>();
  auto* card = dynamic_cast<SettingsCard*>(overlay->add_card(std::make_unique<SettingsCard>()));
  card->setup(DisplayFont::load_kaiti(), [] {});
  // This comes after setup, so the slider can show 35 only if opening the overlay reads the
  // manager again.
  host.audio->set_music_volume(35);  // changed while the card was hidden
  overlay->open(card);
  EXPECT_DOUBLE_EQ(card->music_slider()->value(), 35);
}

TEST(SettingsCard, DraggingTheMusicSliderSetsEveryValueOnTheWay) {
  CardHost host;
  host.setup(false, true);
  host.show();
  HSlider& music = *host.card->music_slider();
  host.h.pointer_down(host.slider_point(music, 80));
  EXPECT_FALSE(file_exists(audio_settings_path()));  // still 80: nothing changed
  // Each of the twenty steps is checked in the file as well, so saving only on release would fail.
  // The fallback of -1 lies outside 60 to 79, so a missing key fails too.
  for (int v = 79; v >= 60; --v) {
    host.h.pointer_move(host.slider_point(music, v));
    EXPECT_EQ(host.audio->music_volume(), v);
    EXPECT_EQ(read_int(host.settings_file(), "music_volume", -1), v);
  }
  host.h.pointer_up(host.slider_point(music, 60));
  EXPECT_NE(host.h.find_text("60"), nullptr);
  EXPECT_EQ(host.audio->sfx_volume(), 80);
  host.h.press_at(host.slider_point(*host.card->sfx_slider(), 12));  // a tap on the other track
  EXPECT_EQ(host.audio->sfx_volume(), 12);
  EXPECT_NE(host.h.find_text("12"), nullptr);
}

TEST(SettingsCard, SwitchesFlipTheirSoundsAndShowTheState) {
  CardHost host;
  host.setup(false, true);
  host.show();
  Button& click = *host.card->click_switch();
  EXPECT_EQ(click.rect(), Rect(338, 286, 132, 56));
  host.h.press(click);
  EXPECT_FALSE(host.audio->click_enabled());
  // The fallback is the opposite of the expected value, so a missing key cannot pass for a stored
  // false.
  EXPECT_FALSE(read_bool(host.settings_file(), "click_sfx", true));
  EXPECT_EQ(host.text_of(click)->text(), "关");
  EXPECT_EQ(host.text_of(click)->color(), MUTED);
  host.h.press(click);
  EXPECT_TRUE(host.audio->click_enabled());
  EXPECT_EQ(host.text_of(click)->text(), "开");
  EXPECT_EQ(host.text_of(click)->color(), INK_DEEP);
  host.h.press(*host.card->battle_switch());
  EXPECT_FALSE(host.audio->battle_enabled());
  // The click sound was switched back on above, so this shows that the battle switch leaves it
  // alone.
  EXPECT_TRUE(host.audio->click_enabled());
}

TEST(SettingsCard, PressesOnTheCardStayOnItAndEscClosesItOnlyWhileShown) {
  CardHost host;
  host.setup(false, true);
  EXPECT_FALSE(host.card->handle_escape());
  host.show();
  // Written as the card's corner plus a point on the card. Both points are blank areas, where a
  // card that let presses through would raise the scrim's count.
  host.h.press_at({230 + 300, 680 + 20});   // above the title
  host.h.press_at({230 + 100, 680 + 250});  // between the rows
  EXPECT_EQ(host.scrim_presses, 0);
  EXPECT_EQ(host.screen_presses, 0);
  host.h.press_at({100, 100});  // outside the card: the host's scrim
  EXPECT_EQ(host.scrim_presses, 1);
  EXPECT_TRUE(host.card->handle_escape());
  EXPECT_EQ(host.closes, 1);
  EXPECT_FALSE(host.card->handle_escape());
  host.show();
  auto* mark = dynamic_cast<Control*>(host.h.find_text("×"));
  ASSERT_NE(mark, nullptr);
  // The mark ends at 510 + 84 = 594, which leaves 26 to the right edge, the same as above it.
  EXPECT_EQ(mark->rect(), Rect(510, 26, 84, 84));
  host.h.press(*mark);
  EXPECT_EQ(host.closes, 2);
  EXPECT_FALSE(host.card->visible());
}

}  // namespace
}  // namespace kh
