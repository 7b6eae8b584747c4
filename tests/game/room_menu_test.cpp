// Pause, resume, the more-options menu and the back key in the room.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::RoomScene;

// Each test begins in room 1, 2.1 seconds in, when the opening hold of two seconds is over and
// items and buttons respond.
class RoomMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_room(h, 1);
    h.advance(2.1f);
  }
  void tap(const char* path) { h.tap(h.screen_of(path)); }
  // Tells whether the layer over the whole canvas is swallowing touches, which it does while a
  // popup opens or closes.
  bool blocked() {
    return h.get("Canvas/ForegroundBlockAll").get_component<engine::OverlayGroup>()->blocks_input;
  }
  engine::Harness h{test_support::game_options()};
};

TEST_F(RoomMenuTest, ResumeTappedAtHalfASecondIsHeardAndTheRoomPlaysOnSoonAfter) {
  tap("Canvas/TopBar/BtnPause");
  ASSERT_TRUE(RoomScene::bPause);
  const int time_left = GameData::TimeLeft;
  h.advance(0.5f);  // the popup has opened
  EXPECT_FALSE(blocked());
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume");
  EXPECT_TRUE(blocked());  // while the popup closes
  h.advance(0.4f);
  EXPECT_FALSE(blocked());
  // Now 0.75 seconds after Resume. Touches are let through earlier than the pause ends, so the two
  // are checked at different moments.
  h.advance(0.35f);
  EXPECT_FALSE(RoomScene::bPause);
  EXPECT_EQ(GameData::TimeLeft, time_left);  // the clock stood still while paused
  game::Item& picture = test_support::item(h, "Picture1");
  h.tap(h.world_to_screen(picture.object().world_position()));
  EXPECT_TRUE(picture.bTaskCompleted);
}

TEST_F(RoomMenuTest, PauseIsRefusedWhileATaskPlaysOrAfterTheLastOne) {
  h.tap(h.world_to_screen(test_support::item(h, "Picture1").object().world_position()));
  // No time has passed since the picture was tapped, so its task is still playing and the press is
  // dropped.
  tap("Canvas/TopBar/BtnPause");
  EXPECT_FALSE(RoomScene::bPause);
  h.advance(2.0f);  // the turn and its reward flight are over
  tap("Canvas/TopBar/BtnPause");
  EXPECT_TRUE(RoomScene::bPause);
  h.advance(3.1f);
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume");
  h.advance(3.5f);
  ASSERT_FALSE(RoomScene::bPause);
  // Every task counted with the room still live: in play the last task has paused the room by
  // then, so only here does the button meet the count.
  test_support::run().CompletedTasks = GameData::TotalTasks;
  tap("Canvas/TopBar/BtnPause");
  EXPECT_FALSE(RoomScene::bPause);
}

TEST_F(RoomMenuTest, TheBackKeyPausesAndTheMoreOptionsMenuHidesAfterFiveSecondsOfPlay) {
  tap("Canvas/TopBar/MoreOptions/BtnMenu");
  EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
  h.press_back();  // pausing closes the menu first
  EXPECT_TRUE(RoomScene::bPause);
  EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
  h.advance(3.1f);
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume");
  // Long enough for the pause to have ended, so the menu opened next spends its whole life in a
  // running room.
  h.advance(3.2f);

  tap("Canvas/TopBar/MoreOptions/BtnMenu");
  EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
  h.advance(4.0f);
  EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
  // 4.0 seconds left the menu open and 5.6 in total must have closed it, which brackets the
  // five-second limit.
  h.advance(1.6f);
  EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
}

TEST_F(RoomMenuTest, MoreAppsPausesTheRoomAndPutsAwayTheMenuUntilTheBackKeyClosesIt) {
  tap("Canvas/TopBar/MoreOptions/BtnMenu");
  h.advance(1.0f);
  tap("Canvas/TopBar/MoreOptions/Panel/BtnMoreApps");
  ASSERT_NE(h.find("Canvas/PopUps/PopUpCrossPromotion"), nullptr);
  EXPECT_TRUE(RoomScene::bPause);
  EXPECT_FALSE(RoomScene::bMoreOptionsMenu);  // its buttons would show above the popup's dim
  h.advance(1.0f);
  h.press_back();
  // The room outlasts its popup: still held 0.6 seconds after the back key, free by 0.8.
  h.advance(0.6f);
  EXPECT_TRUE(RoomScene::bPause);
  h.advance(0.2f);
  EXPECT_FALSE(RoomScene::bPause);
  // The popup's own back key entry must be gone, leaving one entry; a leftover would take the next
  // press.
  EXPECT_EQ(game::EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
}

TEST_F(RoomMenuTest, TheSoundSwitchShowsItsStateAndClicksOnlyWhenSwitchedOn) {
  tap("Canvas/TopBar/MoreOptions/BtnMenu");
  h.advance(1.0f);
  engine::Image& icon =
      *h.get("Canvas/TopBar/MoreOptions/Panel/BtnSound").get_component<engine::Image>();
  RoomScene& room = *h.get("Main Camera").get_component<RoomScene>();
  const int clicks = test_support::plays(h, "ButtonClick");
  tap("Canvas/TopBar/MoreOptions/Panel/BtnSound");
  EXPECT_EQ(icon.sprite, room.SoundOff);
  // The default of 1 means a setting that was never written reads as on, so 0 proves the switch
  // stored it.
  EXPECT_EQ(h.settings().get_int("SoundOn", 1), 0);
  EXPECT_EQ(test_support::plays(h, "ButtonClick"), clicks);
  tap("Canvas/TopBar/MoreOptions/Panel/BtnSound");
  EXPECT_EQ(icon.sprite, room.SoundOn);
  EXPECT_EQ(test_support::plays(h, "ButtonClick"), clicks + 1);
}

// The expected scales lie on a line through 1 at 16:9, rising 0.07 for each unit of width over
// height. At 2160x1080 the ratio is 2, which is 0.2222 above 16:9, giving 1 + 0.07 * 0.2222 =
// 1.0155556; at 4:3 it is 0.4444 below, giving 0.9688889.
TEST(RoomAspect, ThePictureScalesWithTheScreensShape) {
  struct Case {
    int w, h;
    float scale;
  };
  for (const Case c :
       {Case{1920, 1080, 1.0f}, Case{2160, 1080, 1.0155556f}, Case{1440, 1080, 0.96888889f}}) {
    auto options = test_support::game_options();
    // The size has to be set before the harness is built from these options, so each case gets a
    // harness of its own.
    options.screen_w = c.w, options.screen_h = c.h;
    engine::Harness h{options};
    test_support::start_room(h, 1);
    EXPECT_NEAR(h.get("RoomCanvas/ImageBG").local_scale().x, c.scale, 1e-5) << c.w << "x" << c.h;
  }
}

}  // namespace
