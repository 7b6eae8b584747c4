// The scenes before the room, driven as a player drives them: the splash, the home screen and
// the map with its locked and open rooms, the back key and the sound button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::RoomScene;

constexpr const char* kMapPopUp = "Canvas/PopUps/PopUpAreYouSure";

// Tests that depend on the splash or its launch count load Intro and let time pass; the others go
// to their scene through Open. Popups are checked with find, which gives null while they are
// hidden, and the waits of about 0.4 s after a tap let them finish opening or closing.
class SceneFlowTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::game_options()};

  void Open(const std::string& scene) { test_support::open_scene(h, scene); }
  const std::string& Scene() { return h.engine().scene_name(); }
  // An image without a sprite gives an empty string, so a comparison fails with a readable message
  // instead of dereferencing null.
  std::string SpriteOf(const char* path) {
    const auto& sprite = h.get(path).get_component<engine::Image>()->sprite;
    return sprite ? sprite->path : "";
  }
  bool Interactable(const std::string& path) {
    return h.get(path).get_component<engine::Button>()->interactable;
  }
};

// Samples the bar after every step and records a value only when it differs from the last, so
// frames between two fills add nothing and the list's length is the number of fills.
TEST_F(SceneFlowTest, SplashFillsItsBarInTwentyStepsAndLoadsHomeAboutASecondLater) {
  h.load_scene("Intro");
  h.step();
  ASSERT_EQ(Scene(), "Splash");
  const float shown_at = h.time_s();
  std::vector<float> fills;
  // The three-second limit ends the loop if the splash never leaves; the scene check after it then
  // reports that.
  while (Scene() == "Splash" && h.time_s() < shown_at + 3) {
    h.step();
    // The step that loads Home takes the bar away, so the lookup can fail on the last pass.
    if (engine::SceneObject* bar = h.find("ProgressBar")) {
      const float f = bar->get_component<engine::Image>()->fill_amount;
      if (fills.empty() || fills.back() != f) fills.push_back(f);
    }
  }
  ASSERT_EQ(Scene(), "Home");
  // An assertion rather than an expectation, since the lines below index into the list.
  ASSERT_EQ(fills.size(), 20u);
  EXPECT_FLOAT_EQ(fills.front(), 0.05f);
  EXPECT_FLOAT_EQ(fills[1], 0.10f);
  // Single precision: the twentieth step lands just above 1, so a 21st step loads the next scene.
  EXPECT_GT(fills.back(), 1.0f);
  EXPECT_NEAR(h.time_s() - shown_at, 1.0f, 0.06f);
}

// A missing counter and a stored 0 must both become 1. Reading back with a default of -1 tells a
// counter that was never written from one that holds 0.
TEST(SplashLaunchCount, SplashCountsEveryLaunch) {
  struct Case {
    bool stored;
    int before, after;
  };
  for (const Case c : {Case{false, 0, 1}, Case{true, 0, 1}, Case{true, 5, 6}, Case{true, 41, 42}}) {
    engine::Harness run{test_support::game_options()};
    if (c.stored) run.settings().set_int("appStartedNumber", c.before);
    run.load_scene("Intro");
    // The first step brings up the splash, the second lets it run.
    run.step(2);
    EXPECT_EQ(run.settings().get_int("appStartedNumber", -1), c.after) << "from " << c.before;
  }
}

TEST_F(SceneFlowTest, HomeStartsUnblockedWithPopupsHiddenAndPlayLeadsToTheMap) {
  Open("Home");
  EXPECT_FALSE(h.get("Canvas/BlockAll").get_component<engine::OverlayGroup>()->blocks_input);
  for (const char* popup : {"PopUpRate", "PopUpInterstitial", "PopUpHelp", "PopUpSettings"})
    EXPECT_EQ(h.find(popup), nullptr) << popup;
  // One touch at a time: a second finger's tap on Settings while a finger holds Play does nothing.
  const engine::Vec2 play = h.screen_of("Canvas/BtnPlay");
  h.pointer_down(play);
  h.step();
  // The last argument is the pointer's number: finger 1 taps while finger 0 still holds Play.
  h.tap(h.screen_of("Canvas/TopBar/BtnSettings"), 1);
  h.pointer_up(play);
  h.step();
  EXPECT_EQ(h.find("PopUpSettings"), nullptr);
  // The two waits bracket the pause between lifting the finger and the load: still Home after 0.25
  // s, the map by 0.35 s.
  h.advance(0.25f);
  EXPECT_EQ(Scene(), "Home");
  h.advance(0.1f);
  EXPECT_EQ(Scene(), "Map");
}

// The splash raises the stored 5 to 6, and Home then shows the prompt and sets the counter back to
// 0, so the count starts over.
TEST_F(SceneFlowTest, SixthLaunchOpensTheRatePromptOnHome) {
  h.settings().set_int("appStartedNumber", 5);
  h.load_scene("Intro");
  h.advance(1.2f);
  ASSERT_EQ(Scene(), "Home");
  EXPECT_NE(h.find("Canvas/PopUps/PopUpRate"), nullptr);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpInterstitial"), nullptr);
  EXPECT_EQ(h.settings().get_int("appStartedNumber", -1), 0);
}

TEST_F(SceneFlowTest, OnARewardDayTheRatePromptWaitsUntilTheDailyPanelHasGone) {
  // As in the test above, this launch is the sixth and the prompt is due; here the daily panel
  // must hold it back.
  h.settings().set_int("appStartedNumber", 5);
  h.settings().set_string("VremeQuit", "03/10/2026 20:00:00");
  h.settings().set_int("LevelReward", 1);
  // The clock is set before Intro loads, so the real date has no part in the result. The stored
  // quit time is the evening before, 13 hours earlier: a new day although not a full 24 hours.
  h.device_clock().set_fixed(engine::DateTime{2026, 3, 11, 9, 0, 0});
  h.load_scene("Intro");
  h.advance(1.2f);
  ASSERT_EQ(Scene(), "Home");
  h.advance(2.0f);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpRate"), nullptr);
  h.tap(h.screen_of("Canvas/DailyReward/AnimationHolder/Body/BtnClose"));
  // Two checks around the panel's exit: after 0.1 s it is still leaving and the prompt must wait,
  // and a second later the prompt must be up.
  h.advance(0.1f);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpRate"), nullptr) << "not while the panel departs";
  h.advance(1.0f);
  EXPECT_NE(h.find("Canvas/PopUps/PopUpRate"), nullptr);
  EXPECT_EQ(h.settings().get_int("appStartedNumber", -1), 0);
}

// The back key's request is seen through the log, where the advert reports that it opened, and the
// scene must still be Home afterwards.
TEST_F(SceneFlowTest, BackKeyOnHomeAsksForAnInterstitialAndKeepsTheGameOnHome) {
  h.load_scene("Intro");
  h.advance(2.0f);  // home, with its advert loaded
  ASSERT_EQ(Scene(), "Home");
  h.press_back();
  h.step(5);
  EXPECT_TRUE(
      h.log().contains("HandleInterstitialOpened event received"));  // the house advert shows
  EXPECT_EQ(Scene(), "Home");
}

TEST_F(SceneFlowTest, BackKeyOnHomeClosesTheHelpPopupFirst) {
  Open("Home");
  h.tap(h.screen_of("Canvas/TopBar/BtnHelp"));
  h.advance(0.4f);
  ASSERT_NE(h.find("PopUpHelp"), nullptr);
  h.press_back();
  h.advance(0.4f);
  EXPECT_EQ(h.find("PopUpHelp"), nullptr);
  // No advert was asked for, so this press went to the popup and not to ExitGame. The popup's
  // entry is off the stack and Home's own is left for the next press.
  EXPECT_FALSE(game::AdsManager::ShowInterstitialAds);
  EXPECT_EQ(game::EscapeButtonManager::EscapeButonFunctionStack,
            std::vector<std::string>{"ExitGame"});
}

// The switch has to reach three places: the static flag, the stored setting and the icon. The map
// is then loaded afresh to show that it draws its icon from that state, and switching back there
// must work too.
TEST_F(SceneFlowTest, SoundTurnedOffOnHomeShowsOffThereAndOnTheMap) {
  Open("Home");
  EXPECT_EQ(SpriteOf("Canvas/TopBar/BtnSound"), "Art/UI/ButtonSoundOn");
  h.tap(h.screen_of("Canvas/TopBar/BtnSound"));
  EXPECT_EQ(game::SoundManager::soundOn, 0);
  EXPECT_EQ(h.settings().get_int("SoundOn", -1), 0);
  EXPECT_EQ(SpriteOf("Canvas/TopBar/BtnSound"), "Art/UI/ButtonSoundOff");
  h.load_scene("Map");
  h.step();
  EXPECT_EQ(SpriteOf("Canvas/TopBar/BtnSound"), "Art/UI/ButtonSoundOff");
  h.tap(h.screen_of("Canvas/TopBar/BtnSound"));
  EXPECT_EQ(game::SoundManager::soundOn, 1);
  EXPECT_EQ(SpriteOf("Canvas/TopBar/BtnSound"), "Art/UI/ButtonSoundOn");
}

TEST_F(SceneFlowTest, SettingsSwitchesMarkWhatIsOffAndTheHomeIconFollowsOnClose) {
  Open("Home");
  h.tap(h.screen_of("Canvas/TopBar/BtnSettings"));
  h.advance(0.4f);
  // The mark is an image laid on the switch, and it is enabled while the sound or music is off.
  auto marked = [&](const char* mark) {
    return h.get(mark).get_component<engine::Image>()->enabled();
  };
  // Nothing stored for music yet: it reads as on.
  EXPECT_FALSE(marked("MusicOnOff"));
  EXPECT_FALSE(marked("SoundOnOff"));
  h.tap(h.screen_of("PopUpSettings/AnimationHolder/Body/BtnMusic"));
  EXPECT_TRUE(marked("MusicOnOff"));
  h.tap(h.screen_of("PopUpSettings/AnimationHolder/Body/BtnSound"));
  EXPECT_TRUE(marked("SoundOnOff"));
  // Both settings are stored while the popup is still open; closing it is not needed to save them.
  EXPECT_EQ(h.settings().get_int("SoundOn", -1), 0);
  EXPECT_EQ(h.settings().get_int("MusicOn", -1), 0);
  h.tap(h.screen_of("PopUpSettings/AnimationHolder/Body/BtnClose"));
  h.advance(0.4f);
  EXPECT_EQ(h.find("PopUpSettings"), nullptr);
  EXPECT_EQ(SpriteOf("Canvas/TopBar/BtnSound"), "Art/UI/ButtonSoundOff");
}

// Tries the first room, one in the middle and the last. The map is loaded again after each change
// so that its buttons are set up from the new value. With 3, buttons 1 to 3 can be pressed and
// show no lock, and from 4 on it is the reverse.
TEST_F(SceneFlowTest, MapOpensRoomsUpToTheLastUnlockedOne) {
  Open("Map");
  for (const int last : {1, 3, GameData::kLastRoom}) {
    GameData::OpenRoomsTo(last);
    h.load_scene("Map");
    h.step();
    for (int n = 1; n <= GameData::kLastRoom; ++n) {
      const std::string button = "ButtonPlayRoom" + std::to_string(n);
      EXPECT_EQ(Interactable(button), n <= last) << button << " with LastLevel " << last;
      EXPECT_EQ(h.find(button + "/Lock") != nullptr, n > last) << button;
    }
  }
}

TEST_F(SceneFlowTest, TappingALockedRoomDoesNothing) {
  Open("Map");                            // a fresh run has room 1 open
  h.tap(h.screen_of("ButtonPlayRoom2"));  // the neighbour, shown beside room 1
  // Well past the 0.3 s in which an open room's button loads its room, so a tap that had been
  // accepted would show.
  h.advance(1.0f);
  EXPECT_EQ(Scene(), "Map");
  EXPECT_EQ(GameData::CurrentLevel, 1);
  EXPECT_FALSE(Interactable("ButtonPlayRoom2"));
}

TEST_F(SceneFlowTest, ARoomButtonLoadsThatRoomAfterAPauseAndBlocksASecondPress) {
  GameData::OpenRoomsTo(GameData::kLastRoom);
  // Starts from a different room, so that a current level of 1 after the tap must come from the
  // tap.
  GameData::ChooseRoom(4);
  Open("Map");
  h.tap(h.screen_of("ButtonPlayRoom1"));
  EXPECT_EQ(GameData::CurrentLevel, 1);
  EXPECT_EQ(RoomScene::selectedRoom, 1);
  EXPECT_TRUE(h.get("Canvas/BlockAll").get_component<engine::OverlayGroup>()->blocks_input);
  // Pressed during the pause before the load: the first choice must stand, both here and once the
  // room is open.
  h.tap(h.screen_of("ButtonPlayRoom2"));
  EXPECT_EQ(GameData::CurrentLevel, 1);
  EXPECT_EQ(Scene(), "Map");
  h.advance(0.3f);
  EXPECT_EQ(Scene(), "Room");
  EXPECT_EQ(RoomScene::selectedRoom, 1);
}

TEST_F(SceneFlowTest, LeavingTheMapAsksFirstAndConfirmingLocksAllButRoomOne) {
  GameData::OpenRoomsTo(5);
  Open("Map");
  h.tap(h.screen_of("Canvas/TopBar/BtnBack"));
  h.advance(0.4f);
  ASSERT_NE(h.find(kMapPopUp), nullptr);
  h.tap(h.screen_of("PopUpAreYouSure/AnimationHolder/Body/BtnNo"));
  // Longer than the 0.9 s in which the Yes branch below reaches Home, so still being on the map
  // means that No cancelled the leaving.
  h.advance(1.0f);
  EXPECT_EQ(h.find(kMapPopUp), nullptr);
  EXPECT_EQ(GameData::LastLevel, 5);
  EXPECT_EQ(Scene(), "Map");

  h.tap(h.screen_of("Canvas/TopBar/BtnBack"));
  h.advance(0.4f);
  h.tap(h.screen_of("PopUpAreYouSure/AnimationHolder/Body/BtnYes"));
  // The rooms are locked as soon as Yes is pressed, before the map is left.
  EXPECT_EQ(GameData::LastLevel, 1);
  // The popup has closed but the map still takes no touch while it waits to leave.
  h.advance(0.3f);
  ASSERT_EQ(h.find(kMapPopUp), nullptr);
  // If this tap got through, a room would load about 0.3 s later and the scene below would be Room
  // instead of Home.
  h.tap(h.screen_of("ButtonPlayRoom1"));
  h.advance(0.6f);
  EXPECT_EQ(Scene(), "Home");
  EXPECT_EQ(GameData::CurrentLevel, 1);
}

TEST_F(SceneFlowTest, BackKeyOnTheMapOpensTheConfirmationAndAgainClosesIt) {
  Open("Map");
  h.press_back();
  h.advance(0.4f);
  EXPECT_NE(h.find(kMapPopUp), nullptr);
  h.advance(2.0f);
  h.press_back();
  h.advance(0.4f);
  EXPECT_EQ(h.find(kMapPopUp), nullptr);
  // Closing with the back key must leave no entry behind, or a later press would act on a popup
  // that has gone.
  EXPECT_TRUE(game::EscapeButtonManager::EscapeButonFunctionStack.empty());
  EXPECT_EQ(Scene(), "Map");
}

}  // namespace
