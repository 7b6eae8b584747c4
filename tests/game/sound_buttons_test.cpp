// The sound button of each screen, pressed as a player presses it: it flips the stored switch,
// mutes or unmutes every source, shows the matching icon, and its own click is heard only when
// it turns the sound back on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::SoundManager;

struct Screen {
  const char* name;
  std::function<void(engine::Harness&)> open;
  const char* button;
};

void OpenMenuScene(engine::Harness& h, const char* scene) {
  h.load_scene("Intro");
  h.step();
  h.load_scene(scene);
  h.step();
}

bool AllMuted(bool muted) {
  for (const auto& child : SoundManager::Instance()->game_object().children()) {
    if (child->get_component<engine::AudioSource>()->mute != muted) return false;
  }
  return true;
}

std::string Icon(engine::Harness& h, const char* button) {
  const auto& sprite = h.get(button).get_component<engine::Image>()->sprite;
  return sprite ? sprite->path : "";
}

TEST(SoundButtons, EachScreenFlipsTheStoredSwitchAndClicksOnlyWhenTurningSoundOn) {
  const Screen screens[] = {
      {"home", [](engine::Harness& h) { OpenMenuScene(h, "Home"); }, "Canvas/TopBar/BtnSound"},
      {"map", [](engine::Harness& h) { OpenMenuScene(h, "Map"); }, "Canvas/TopBar/BtnSound"},
      {"room",
       [](engine::Harness& h) {
         test_support::start_room(h, 1);
         h.advance(2.1f);
         h.tap(h.screen_of("Canvas/TopBar/MoreOptions/BtnMenu"));
         h.advance(0.5f);
       },
       "Canvas/TopBar/MoreOptions/Panel/BtnSound"},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    engine::Harness h{test_support::game_options()};
    screen.open(h);
    ASSERT_EQ(SoundManager::soundOn, 1);
    const int clicks = test_support::plays(h, "ButtonClick");

    h.tap(h.screen_of(screen.button));
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(h.settings().get_int("SoundOn", -1), 0);
    EXPECT_TRUE(AllMuted(true));
    EXPECT_EQ(Icon(h, screen.button), "Art/UI/ButtonSoundOff");
    EXPECT_EQ(test_support::plays(h, "ButtonClick"), clicks) << "turning sound off is silent";

    h.advance(0.2f);
    h.tap(h.screen_of(screen.button));
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(h.settings().get_int("SoundOn", -1), 1);
    EXPECT_TRUE(AllMuted(false));
    EXPECT_EQ(Icon(h, screen.button), "Art/UI/ButtonSoundOn");
    EXPECT_EQ(test_support::plays(h, "ButtonClick"), clicks + 1);
  }
}

}  // namespace

// Home's sound button and the settings popup's switch are one switch: whichever was pressed last,
// the other shows it, and a switch that turns the sound on is heard.
TEST(SoundButtons, HomesButtonAndTheSettingsSwitchShowOneStateAndTurningOnIsHeard) {
  engine::Harness h{test_support::game_options()};
  OpenMenuScene(h, "Home");
  h.advance(1.0f);
  const char* home_button = "Canvas/TopBar/BtnSound";
  const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
  const auto open_settings = [&] {
    h.tap(h.screen_of("Canvas/TopBar/BtnSettings"));
    h.advance(1.0f);
  };
  const auto off_mark = [&] {
    return h.get(body + "BtnSound/SoundOnOff").get_component<engine::Image>()->enabled();
  };
  open_settings();  // once, so that the popup has started before the home button is used
  h.tap(h.screen_of(body + "BtnClose"));
  h.advance(1.0f);

  h.tap(h.screen_of(home_button));  // off: every source muted
  ASSERT_TRUE(AllMuted(true));
  open_settings();
  EXPECT_TRUE(off_mark());
  h.tap(h.screen_of(body + "BtnSound"));  // on again from the popup
  h.step();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_TRUE(AllMuted(false)) << "the switch says on, so it is heard";
  EXPECT_FALSE(off_mark());

  h.press_back();  // the popup closes by the back key, not by its button
  h.advance(1.0f);
  ASSERT_EQ(h.find("Canvas/PopUps/PopUpSettings"), nullptr);
  EXPECT_EQ(Icon(h, home_button), "Art/UI/ButtonSoundOn");

  h.tap(h.screen_of(home_button));  // off from home again
  EXPECT_EQ(SoundManager::soundOn, 0);
  open_settings();
  EXPECT_TRUE(off_mark());
}
