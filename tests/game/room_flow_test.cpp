// The room around its items: the hint layer, the reward flights, the countdown, pause and replay.
#include <gtest/gtest.h>

#include "engine/ads/offline_ads.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/items/particles_controller.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::RoomScene;
using test_support::item;

class RoomFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::start_room(h, 1); }
  void tap_item(const char* name) {
    h.tap(h.world_to_screen(item(h, name).object().world_position()));
  }
  void tap(const char* path) { h.tap(h.screen_of(path)); }
  const std::string& text(const char* path) {
    return h.get(path).get_component<engine::Text>()->text;
  }
  RoomScene& room() { return *h.get("Main Camera").get_component<RoomScene>(); }
  // Lets the countdown run out with a video at hand, so the room offers extra time for it.
  void RunOutOfTime() {
    test_support::run_clock_to(h, 2);
    h.advance(8.0f);  // the video the countdown asks for at three seconds has played by now
    ASSERT_NE(h.find("Canvas/PopUps/PopUpWatchVideoForTime"), nullptr);
  }
  static constexpr const char* kWatch =
      "Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/BtnWatch";
  static constexpr const char* kNoThanks =
      "Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/BtnNoThanks";
  engine::Harness h{test_support::game_options()};
};

TEST_F(RoomFlowTest, TheHintLayerIsTheFinishedRoomShownForTwoSeconds) {
  // Three rotations, two changes, and the moves that do not vanish into a holder.
  ASSERT_EQ(room().HintSprites.size(), 12u);
  engine::SceneObject* pillow = h.find("HelpImageBG");
  EXPECT_EQ(pillow, nullptr);
  for (auto& r : room().HintSprites) {
    EXPECT_EQ(r->color.a, 0);
    EXPECT_EQ(r->sorting_layer, "HINT");
    EXPECT_EQ(r->object().name().rfind("HLP_", 0), 0u);
  }
  h.advance(2.1f);
  tap("Canvas/TopBar/BtnHint");
  ASSERT_NE(h.find("HelpImageBG/Room1/E2/HLP_Pillow_B"), nullptr);
  EXPECT_EQ(room().HintSprites[0]->color.a, 1);
  EXPECT_EQ(GameData::HintsLeft, 2);
  EXPECT_EQ(text("Canvas/TopBar/BtnHint/Badge/TxtHintsLeft"), "2");
  tap_item("Picture1");  // the room does not take input while the hint shows
  EXPECT_FALSE(item(h, "Picture1").bTaskCompleted);
  h.advance(2.6f);
  EXPECT_EQ(h.find("HelpImageBG"), nullptr);
  tap_item("Picture1");
  EXPECT_TRUE(item(h, "Picture1").bTaskCompleted);
}

TEST_F(RoomFlowTest, InTheLastSecondsTheHintButtonDoesNothingNotEvenAClick) {
  test_support::run_clock_to(h, 2);
  const int clicks = test_support::plays(h, "ButtonClick");
  tap("Canvas/TopBar/BtnHint");
  EXPECT_EQ(test_support::plays(h, "ButtonClick"), clicks);
  EXPECT_EQ(GameData::HintsLeft, 3);
  EXPECT_EQ(h.find("HelpImageBG/Room1"), nullptr);
}

TEST_F(RoomFlowTest, ThreeFreeHintsThenTwoLongerVideoHintsThenTheButtonIsOff) {
  h.advance(2.1f);
  const char* kHint = "Canvas/TopBar/BtnHint";
  engine::Image& look = *h.get(kHint).get_component<engine::Image>();

  for (const char* left : {"2", "1"}) {
    tap(kHint);
    EXPECT_EQ(text("Canvas/TopBar/BtnHint/Badge/TxtHintsLeft"), left);
    h.advance(2.6f);
  }
  tap(kHint);
  EXPECT_EQ(GameData::HintsLeft, 0);
  EXPECT_EQ(h.find("Canvas/TopBar/BtnHint/Badge"), nullptr);
  EXPECT_EQ(look.sprite, room().hintsLeft[0]);
  h.advance(2.6f);

  for (int video = 1; video <= 2; ++video) {
    tap(kHint);  // no free hint left: it asks for a video, and the room plays on meanwhile
    EXPECT_EQ(room().menuWatchVideoName, "HintsButton");
    EXPECT_FALSE(RoomScene::bPause);
    for (int frame = 0; !h.find("HelpImageBG/Room1") && frame < 600; ++frame)
      h.step();
    ASSERT_NE(h.find("HelpImageBG/Room1"), nullptr) << video;  // watched to the end
    EXPECT_EQ(room().videoBonusHints, video);
    h.advance(4.9f);
    EXPECT_EQ(room().HintSprites[0]->color.a, 1);  // three seconds longer than a free one
    h.advance(0.7f);
    EXPECT_EQ(h.find("HelpImageBG/Room1"), nullptr);
  }
  EXPECT_FALSE(h.get(kHint).get_component<engine::Button>()->interactable);
  EXPECT_EQ(look.sprite, room().imgHintsLeftOff);
}

TEST_F(RoomFlowTest, ThreeFlightsAtOnceAndAFourthTaskShowsNone) {
  h.advance(2.1f);
  tap_item("Picture1");
  tap_item("Picture2");
  tap_item("Picture3");
  h.advance(0.3f);
  auto& ps = *h.get("Particles").get_component<game::ParticlesController>();
  EXPECT_TRUE(ps.bPS1Active && ps.bPS2Active && ps.bPS3Active);
  tap_item("Blanket_A");
  EXPECT_EQ(GameData::CompletedTasks, 4);  // counted all the same
  EXPECT_TRUE(RoomScene::bTaskAnim());
  h.advance(2.0f);
  EXPECT_FALSE(ps.bPS1Active || ps.bPS2Active || ps.bPS3Active);
  EXPECT_FALSE(RoomScene::bTaskAnim());  // cleared once everything has landed
  EXPECT_EQ(text("Canvas/TopBar/TaskPlate/TxtCompletedTasks"), "4");
}

TEST_F(RoomFlowTest, ATaskLeftWithoutAFlightThatEndsLastStillLetsThePauseMenuOpen) {
  h.advance(2.1f);
  tap_item("Picture1");
  tap_item("Picture2");
  tap_item("Picture3");
  h.advance(0.65f);  // all three flights are still in the air: the blanket's task gets none
  tap_item("Blanket_A");
  h.advance(2.0f);
  tap("Canvas/TopBar/BtnPause");
  EXPECT_TRUE(RoomScene::bPause);
}

TEST_F(RoomFlowTest, AFlightThatLandsWhileAToolIsOutWaitsLongerBeforeClearingTheTaskAnimation) {
  h.advance(2.1f);
  engine::SceneObject& duster = *h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask").child(0);
  test_support::clean_with(h, duster, item(h, "Cobweb").object().world_position());
  auto& ps = *h.get("Particles").get_component<game::ParticlesController>();
  h.advance(2.0f);  // the cobweb has faded and its flight has landed; the duster is on its way
  ASSERT_EQ(GameData::CompletedTasks, 1);
  EXPECT_FALSE(ps.bPS1Active);
  ASSERT_TRUE(game::CleaningTool::runningCleanings.any());
  EXPECT_TRUE(RoomScene::bTaskAnim());
  h.advance(0.7f);  // the tool's run is over before the flight's longer wait ends
  EXPECT_FALSE(game::CleaningTool::runningCleanings.any());
  EXPECT_FALSE(RoomScene::bTaskAnim());
}

TEST_F(RoomFlowTest, TheCountdownWaitsTwoSecondsThenCountsAndAReplayStartsAfresh) {
  EXPECT_EQ(text("Canvas/TopBar/TimePlate/TxtTimeLeft"), "4:45");
  tap_item("Picture1");  // too early: the room holds still
  EXPECT_FALSE(item(h, "Picture1").bTaskCompleted);
  h.advance(3.8f);  // ticks at about 2 s and 3 s count; the one at 1 s did not
  EXPECT_EQ(GameData::TimeLeft, 283);
  EXPECT_EQ(text("Canvas/TopBar/TimePlate/TxtTimeLeft"), "4:43");

  test_support::clean_with(h, h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster"),
                           h.get("RoomCanvas/ImageBG/Room1/A2/Cobweb").world_position());
  h.advance(3.0f);  // the duster is home again
  ASSERT_EQ(RoomScene::ToolActionsLeft[0], 1);
  tap("Canvas/TopBar/BtnPause");
  EXPECT_TRUE(RoomScene::bPause);
  h.advance(3.1f);  // the room keeps touches away while its popup settles
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnReplay");
  h.step(2);
  EXPECT_EQ(h.engine().scene_name(), "Room");
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
  EXPECT_EQ(GameData::TimeLeft, 285);
  EXPECT_EQ(GameData::CompletedTasks, 0);
}

TEST_F(RoomFlowTest, TheLastTenSecondsBlinkAndTickAudiblyAndZeroIsSilent) {
  h.advance(2.1f);
  auto& blink = *h.get("Canvas/TopBar/TimePlate/TxtTimeLeft").get_component<engine::Animator>();
  struct Case {
    int before, after;
    bool blinks, ticks;
  };
  for (const Case c : {Case{12, 11, false, false}, Case{11, 10, true, true}, Case{2, 1, true, true},
                       Case{1, 0, false, false}}) {
    test_support::run_clock_to(h, c.before);
    const int sounds = test_support::plays(h, "TimeCountdown");
    h.advance(1.0f);  // one tick
    ASSERT_EQ(GameData::TimeLeft, c.after);
    EXPECT_EQ(blink.get_bool("bTimerBlink"), c.blinks) << c.after;
    EXPECT_EQ(test_support::plays(h, "TimeCountdown") > sounds, c.ticks) << c.after;
  }
  EXPECT_FALSE(
      h.get("SoundManager/TimeCountdown").get_component<engine::AudioSource>()->is_playing());
  EXPECT_EQ(text("Canvas/TopBar/TimePlate/TxtTimeLeft"), "0:00");
}

TEST_F(RoomFlowTest, TimeIsUpOnlyOnceTheToolHasFinishedCleaning) {
  test_support::run_clock_to(h, 1);
  engine::SceneObject& duster = h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster");
  test_support::clean_with(h, duster, h.get("RoomCanvas/ImageBG/Room1/A2/Cobweb").world_position());
  ASSERT_TRUE(game::CleaningTool::runningCleanings.any());
  // A child reaching for the next tool mid-rub is refused and leaves the rub running.
  engine::SceneObject& brush = h.get("Canvas/ToolTray/ToolSlot2/Tool02Mask/Brush");
  test_support::drag_to(h, brush.world_position(), brush.world_position() + engine::Vec3{1, -1, 0});
  ASSERT_TRUE(game::CleaningTool::runningCleanings.any());
  h.advance(1.0f);
  EXPECT_EQ(text("Canvas/TopBar/TimePlate/TxtTimeLeft"), "0:00");
  EXPECT_FALSE(GameData::bOutOfTime);
  for (int frame = 0; game::CleaningTool::runningCleanings.any() && frame < 600; ++frame)
    h.step();
  ASSERT_FALSE(game::CleaningTool::runningCleanings.any());
  EXPECT_FALSE(GameData::bOutOfTime);
  h.advance(1.0f);  // the next tick
  EXPECT_TRUE(GameData::bOutOfTime);
}

TEST_F(RoomFlowTest, RunningOutOfTimeOffersExtraTimeOnceThenFailsTheRoom) {
  test_support::run_clock_to(h, 2);
  h.advance(2.1f);
  EXPECT_TRUE(GameData::bOutOfTime);
  EXPECT_EQ(text("Canvas/TopBar/TimePlate/TxtTimeLeft"), "0:00");
  h.advance(0.5f);
  // A video is at hand, so the room offers a minute more for watching it.
  ASSERT_NE(h.find("Canvas/PopUps/PopUpWatchVideoForTime"), nullptr);
  EXPECT_EQ(room().videoBonusTime, 1);
  h.advance(5.0f);  // the video the countdown asked for at three seconds has played by now
  tap(kNoThanks);
  h.advance(1.0f);
  EXPECT_NE(h.find("Canvas/PopUps/PopUpLevelFailed"), nullptr);
  tap_item("Picture1");  // the room stays still
  EXPECT_FALSE(item(h, "Picture1").bTaskCompleted);
  h.advance(2.1f);  // the popups have settled, and the failed one takes a press
  tap("Canvas/PopUps/PopUpLevelFailed/AnimationHolder/Body/BtnReplay");
  h.step(2);
  EXPECT_EQ(GameData::TimeLeft, 285);
  EXPECT_FALSE(GameData::bOutOfTime);
}

TEST_F(RoomFlowTest, AWatchedVideoBuysExactlyOneMinuteAndTheNextRunOutFailsWithoutAnOffer) {
  RunOutOfTime();
  tap(kWatch);
  h.advance(4.5f);  // the video plays to its end
  EXPECT_EQ(GameData::TimeLeft, 60);
  EXPECT_FALSE(GameData::bOutOfTime);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder"), nullptr);
  h.advance(2.0f);
  EXPECT_LT(GameData::TimeLeft, 60);  // counting again
  test_support::run_clock_to(h, 1);
  h.advance(1.6f);
  EXPECT_TRUE(GameData::bOutOfTime);
  EXPECT_NE(h.find("Canvas/PopUps/PopUpLevelFailed"), nullptr);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpWatchVideoForTime"), nullptr);
}

TEST_F(RoomFlowTest, AHintVideoEndingAfterTheTimeRanOutLeavesTheOfferOpen) {
  h.advance(2.1f);
  for (int i = 0; i < 3; ++i) {
    tap("Canvas/TopBar/BtnHint");
    h.advance(2.6f);
  }
  test_support::run_clock_to(h, 4);
  tap("Canvas/TopBar/BtnHint");  // the video outlasts the countdown
  h.advance(8.0f);
  EXPECT_EQ(room().videoBonusHints, 1);
  EXPECT_TRUE(RoomScene::bPause);
  EXPECT_NE(h.find("Canvas/PopUps/PopUpWatchVideoForTime"), nullptr);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpLevelFailed"), nullptr);
}

TEST_F(RoomFlowTest, AVideoThatFailsForExtraTimeFailsTheRoomAndTheRoomStaysStill) {
  RunOutOfTime();
  engine::ads::offline().fail_shows = true;
  tap(kWatch);
  h.advance(1.5f);
  ASSERT_NE(h.find("Canvas/PopUps/PopUpMessage"), nullptr);
  EXPECT_EQ(
      text("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
      "Video not available at the moment");
  h.advance(3.0f);  // it waits for the player
  tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/BtnClose");
  h.advance(1.5f);
  EXPECT_NE(h.find("Canvas/PopUps/PopUpLevelFailed"), nullptr);
  EXPECT_TRUE(RoomScene::bPause);
  h.press_back();  // a failed room has nothing to pause
  h.advance(1.0f);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpPause"), nullptr);
}

}  // namespace
