// Items under the finger: taps, drags, drops and holders in the real room 1.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::Item;
using game::RoomScene;
using test_support::drag_to;
using test_support::item;
using test_support::plays;

class ItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_room(h, 1);
    h.advance(2.1f);  // the room comes into play
  }
  void tap(const char* name) { h.tap(h.world_to_screen(item(h, name).object().world_position())); }
  engine::Harness h{test_support::game_options()};
};

TEST_F(ItemTest, SnapsOnlyWhenStrictlyCloserThanTheSnapDistance) {
  Item& palm = item(h, "PalmTree");
  const engine::Vec3 anchor = palm.EndPosition->world_position();
  const engine::Vec3 start = palm.object().world_position();

  drag_to(h, start, anchor + engine::Vec3{palm.SnapItemOffset + 0.02f, 0, 0});
  EXPECT_FALSE(palm.bTaskCompleted);
  EXPECT_EQ(plays(h, "Error"), 1);
  h.advance(0.5f);  // glides back to where it lay
  EXPECT_NEAR(engine::distance(palm.object().world_position(), start), 0, 1e-3);

  drag_to(h, start, anchor + engine::Vec3{palm.SnapItemOffset - 0.02f, 0, 0});
  EXPECT_TRUE(palm.bTaskCompleted);
  h.advance(0.5f);
  EXPECT_EQ(palm.object().parent(), palm.EndPosition.get());
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

TEST_F(ItemTest, DraggingStopsAtTheTopAndLeftBorderButNotRightOrBottom) {
  Item& candle = item(h, "Candle");
  const engine::Vec3 start = candle.object().world_position();
  drag_to(h, start, {Item::LeftBorder - 3, Item::TopBorder + 3, 0}, false);
  EXPECT_FLOAT_EQ(candle.object().world_position().x, Item::LeftBorder);
  EXPECT_FLOAT_EQ(candle.object().world_position().y, Item::TopBorder);
  const engine::Vec2 low_right = h.world_to_screen({start.x + 2, start.y - 0.5f, 0});
  h.pointer_move(low_right);
  h.step();
  EXPECT_GT(candle.object().world_position().x, start.x + 1.5f);
  h.pointer_up(low_right);
  h.step();
}

TEST_F(ItemTest, TheDrawerRefusesUntilEveryPieceIsInThenFadesWithThem) {
  tap("Drawer");
  EXPECT_EQ(plays(h, "Error"), 1);
  EXPECT_FALSE(item(h, "Drawer").bTaskCompleted);

  for (const char* piece : {"Sweater", "Benkica", "Sock2", "Sock1", "Shorts"}) {
    Item& it = item(h, piece);
    drag_to(h, it.object().world_position(), it.EndPosition->world_position());
    h.advance(0.6f);
  }
  engine::SceneObject* drawer = &item(h, "Drawer").object();
  EXPECT_EQ(drawer->child_count(), 5u);
  EXPECT_EQ(GameData::CompletedTasks, 5);

  tap("Drawer");
  EXPECT_EQ(plays(h, "Error"), 1);
  h.advance(1.7f);
  EXPECT_EQ(h.find("Drawer"), nullptr);  // gone, and the clothes with it
  EXPECT_EQ(h.find("Sock1"), nullptr);
  EXPECT_EQ(GameData::CompletedTasks, 6);
}

TEST_F(ItemTest, ChangingTheBlanketPutsTheFoldedOneOnTheBed) {
  Item& blanket = item(h, "Blanket_A");
  engine::SceneObject* place = blanket.EndPosition.get();
  tap("Blanket_A");
  EXPECT_EQ(GameData::CompletedTasks, 1);  // reported within the tap
  ASSERT_EQ(place->child_count(), 1u);
  EXPECT_EQ(place->child(0)->get_component<Item>()->enabled(), false);
  h.advance(0.6f);
  EXPECT_EQ(h.find("Blanket_A"), nullptr);
}

TEST_F(ItemTest, TapsAreIgnoredWhilePausedOrAfterTheTaskIsDone) {
  Item& picture = item(h, "Picture1");
  const engine::Vec2 at = h.world_to_screen(picture.object().world_position());
  RoomScene::bPause = true;
  h.tap(at);
  EXPECT_FALSE(picture.bTaskCompleted);
  RoomScene::bPause = false;
  h.tap(at);
  h.advance(0.5f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  EXPECT_NEAR(picture.object().world_rotation(), 0.01f, 1e-3);
  h.tap(at);  // inert scenery now
  h.advance(0.5f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

TEST_F(ItemTest, TheLastTaskPausesTheRoomWhenItsEffectStarts) {
  GameData::CompletedTasks = GameData::TotalTasks - 1;
  tap("Picture2");
  EXPECT_TRUE(RoomScene::bPause);
  EXPECT_EQ(GameData::CompletedTasks, GameData::TotalTasks - 1);  // the turn is still going
  h.advance(0.5f);
  EXPECT_EQ(GameData::CompletedTasks, GameData::TotalTasks);
  h.advance(1.2f);
  EXPECT_TRUE(h.find("Canvas/PopUps/PopUpLevelCompleted"));
  EXPECT_EQ(GameData::LastLevel, 2);
  EXPECT_EQ(h.settings().get_int("LastLevel"), 2);
  h.advance(0.5f);  // the popup has opened
  h.tap(h.screen_of("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/BtnNext"));
  h.step(2);
  EXPECT_EQ(RoomScene::selectedRoom, 2);
  EXPECT_EQ(GameData::TotalTasks, 27);  // the bathroom, built afresh
}

}  // namespace
