// The first-room tutorial as a new player goes through it.
#include <gtest/gtest.h>

#include "support/game_support.h"

namespace {

using game::GameData;
using game::RoomScene;
using game::Tutorial;
using test_support::drag_to;
using test_support::item;

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::start_room(h, 1, /*tutorial_done=*/false); }
  void wait_for_phase(game::TutorialStep phase, float limit_s = 15) {
    for (float t = 0; Tutorial::TutorialPhase != phase && t < limit_s; t += 0.1f)
      h.advance(0.1f);
    ASSERT_EQ(Tutorial::TutorialPhase, phase);
  }
  // Frame by frame, to the very frame `phase` begins.
  void step_to_phase(game::TutorialStep phase) {
    for (int frame = 0; Tutorial::TutorialPhase != phase && frame < 600; ++frame)
      h.step();
    ASSERT_EQ(Tutorial::TutorialPhase, phase);
  }
  void tap(const char* path) { h.tap(h.screen_of(path)); }
  // The tool step's and the tap step's gestures, made as soon as each is shown.
  void clean_a_cobweb() {
    engine::SceneObject& duster = h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster");
    test_support::clean_with(h, duster,
                             h.get("RoomCanvas/ImageBG/Room1/A2/Cobweb").world_position());
  }
  void tap_the_blanket() {
    wait_for_phase(game::TutorialStep::awaitTap);
    h.tap(h.world_to_screen(item(h, "Blanket_A").object().world_position()));
  }
  engine::Harness h{test_support::game_options()};
};

TEST_F(TutorialTest, ANewPlayerIsShownEachGestureUntilDoneAndItIsStored) {
  ASSERT_TRUE(Tutorial::bTutorial);
  EXPECT_FALSE(h.get("Canvas/TopBar/BtnHint").get_component<engine::Button>()->interactable);
  wait_for_phase(game::TutorialStep::awaitTool);  // the hand has shown the duster
  EXPECT_EQ(GameData::TimeLeft, 285);
  tap("Canvas/TopBar/BtnPause");  // no pausing, and no leaving, while the tutorial runs
  EXPECT_FALSE(RoomScene::bPause);
  h.advance(0.5f);  // the duster is back in its mount

  // Only the step's own gesture counts: a picture does not turn now.
  h.tap(h.world_to_screen(item(h, "Picture1").object().world_position()));
  EXPECT_FALSE(item(h, "Picture1").bTaskCompleted);

  clean_a_cobweb();
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::toolDone);

  tap_the_blanket();
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::tapDone);

  wait_for_phase(game::TutorialStep::awaitDrag);
  game::Item& palm = item(h, "PalmTree");
  drag_to(h, palm.object().world_position(), palm.EndPosition->world_position());
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::dragDone);

  wait_for_phase(game::TutorialStep::awaitHint);
  EXPECT_TRUE(h.get("Canvas/TopBar/BtnHint").get_component<engine::Button>()->interactable);
  tap("Canvas/TopBar/BtnHint");
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::hintDone);
  EXPECT_EQ(GameData::HintsLeft, 3);  // the tutorial's hint is free
  EXPECT_EQ(GameData::TimeLeft, 285);
  h.advance(4.6f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::over);
  EXPECT_FALSE(Tutorial::bTutorial);
  EXPECT_EQ(h.settings().get_int("TUTORIAL"), 1);
  h.advance(2.0f);
  EXPECT_LT(GameData::TimeLeft, 285);  // the clock runs now
}

TEST_F(TutorialTest, TheDusterCannotBeGrabbedOnItsWayBackFromTheDemonstration) {
  // The duster has just set off for its mount.
  ASSERT_NO_FATAL_FAILURE(step_to_phase(game::TutorialStep::awaitTool));
  engine::SceneObject& duster = h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster");
  const engine::Vec3 cobweb = h.get("RoomCanvas/ImageBG/Room1/A2/Cobweb").world_position();
  test_support::clean_with(h, duster, cobweb, /*release=*/false);
  h.advance(1.0f);  // held well past its landing
  h.pointer_up(h.world_to_screen(cobweb));
  h.step();
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::awaitTool);
  ASSERT_EQ(duster.parent()->name(), "Tool01Mask");

  test_support::clean_with(h, duster, cobweb);  // a fresh grab from the mount works
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::toolDone);
}

TEST_F(TutorialTest, FiveSecondsWithoutTryingReplayTheDemonstrationAndADragStartsTheWaitOver) {
  // The demonstration has just ended.
  ASSERT_NO_FATAL_FAILURE(step_to_phase(game::TutorialStep::awaitTool));
  h.advance(4.9f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::awaitTool);
  h.advance(0.2f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::showTool);

  wait_for_phase(game::TutorialStep::awaitTool);
  h.advance(3.0f);
  // The child tries: the duster out and back without reaching the cobweb.
  engine::SceneObject& duster = h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster");
  const engine::Vec3 from = duster.world_position();
  drag_to(h, from, from + engine::Vec3{0, 1.5f, 0}, /*release=*/false);
  h.advance(1.0f);
  h.pointer_up(h.world_to_screen(from + engine::Vec3{0, 1.5f, 0}));
  h.step();
  h.advance(4.9f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::awaitTool);
  h.advance(0.2f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::showTool);
}

// The drag step waits for the palm tree to find its place: a drop anywhere else sends it home,
// and while a finger holds it the demonstration waits, however long.
TEST_F(TutorialTest, OnlyADropOnItsPlaceEndsTheDragStepAndHoldingItHoldsOffTheReplay) {
  wait_for_phase(game::TutorialStep::awaitTool);
  h.advance(0.5f);
  clean_a_cobweb();
  tap_the_blanket();
  wait_for_phase(game::TutorialStep::awaitDrag);

  game::Item& palm = item(h, "PalmTree");
  const engine::Vec3 home = palm.object().world_position();
  const engine::Vec3 astray = home + engine::Vec3{2.5f, 0.5f, 0};
  drag_to(h, home, astray, /*release=*/false);
  h.advance(6.0f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::awaitDrag);
  h.pointer_up(h.world_to_screen(astray));
  h.step();
  EXPECT_FALSE(palm.bTaskCompleted);
  h.advance(4.9f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::awaitDrag);
  h.advance(0.2f);
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::showDrag);  // five quiet seconds

  wait_for_phase(game::TutorialStep::awaitDrag);
  drag_to(h, palm.object().world_position(), palm.EndPosition->world_position());
  EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::dragDone);
}

}  // namespace
