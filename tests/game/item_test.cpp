// Items under the finger: taps, drags, drops and holders in the real room 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::CleaningTool;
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
  const engine::Vec3 drop = anchor + engine::Vec3{palm.SnapItemOffset, 0, 0};
  // The finger's pixels round the drop point, so the reach is set to the distance the palm
  // really lands at: exactly there is refused, a hair beyond it snaps.
  auto drop_with_reach = [&](float beyond) {
    drag_to(h, start, drop, /*release=*/false);
    const float d = engine::distance(palm.object().world_position(), anchor);
    palm.SnapItemOffset = beyond > 0 ? std::nextafter(d, beyond) : d;
    h.pointer_up(h.world_to_screen(drop));
    h.step();
  };

  drop_with_reach(0);
  EXPECT_FALSE(palm.bTaskCompleted);
  EXPECT_EQ(plays(h, "Error"), 1);
  h.advance(0.5f);  // glides back to where it lay
  EXPECT_NEAR(engine::distance(palm.object().world_position(), start), 0, 1e-3);

  drop_with_reach(10);
  EXPECT_TRUE(palm.bTaskCompleted);
  h.advance(0.5f);
  EXPECT_EQ(palm.object().parent(), palm.EndPosition.get());
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

// A finger pulled to any edge of a 4:3 tablet or a long phone, holding the candle by its side
// away from that edge, leaves the candle's centre well inside the screen and below the controls.
TEST(ItemDrag, AnItemDraggedToAnyEdgeStaysWhereTheChildSeesIt) {
  struct Edge {
    const char* name;
    engine::Vec2 finger;  // where the finger goes, as a fraction of the screen
    engine::Vec2 away;    // the way from that edge into the screen
  };
  const Edge edges[] = {{"left", {0, 0.5f}, {1, 0}},
                        {"right", {1, 0.5f}, {-1, 0}},
                        {"top", {0.5f, 1}, {0, -1}},
                        {"bottom", {0.5f, 0}, {0, 1}}};
  for (const auto& [w, h_px] : {std::pair{1440, 1080}, std::pair{2400, 1080}}) {
    for (const Edge& edge : edges) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h_px) + " " + edge.name);
      auto options = test_support::game_options();
      options.screen_w = w, options.screen_h = h_px;
      engine::Harness h{options};
      test_support::start_room(h, 1);
      h.advance(2.1f);
      const float px = h_px / 1080.0f;  // screen pixels per reference px
      Item& candle = item(h, "Candle");
      // Held 20 px off its centre: the candle hangs on the edge's side of the finger.
      const engine::Vec2 press =
          h.world_to_screen(candle.object().world_position()) + edge.away * (20 * px);
      const engine::Vec2 finger{std::clamp(edge.finger.x * w, 1.0f, w - 1.0f),
                                std::clamp(edge.finger.y * h_px, 1.0f, h_px - 1.0f)};
      h.pointer_down(press);
      h.step();
      for (int i = 1; i <= 10; ++i) {
        h.pointer_move(press + (finger - press) * (i / 10.0f));
        h.step();
      }
      ASSERT_TRUE(candle.bDrag);
      const engine::Vec2 at = h.world_to_screen(candle.object().world_position());
      EXPECT_GE(at.x, 45 * px);
      EXPECT_LE(at.x, w - 45 * px);
      EXPECT_GE(at.y, 45 * px);
      EXPECT_LE(at.y, h_px - 125 * px);
      h.pointer_up(finger);
      h.step();
    }
  }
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
  h.load_scene("Room");  // a fresh room holds still for its first two seconds
  h.step(2);
  Item& picture = item(h, "Picture1");
  const engine::Vec2 at = h.world_to_screen(picture.object().world_position());
  ASSERT_TRUE(RoomScene::bPause);
  h.tap(at);
  EXPECT_FALSE(picture.bTaskCompleted);
  h.advance(2.1f);
  ASSERT_FALSE(RoomScene::bPause);
  h.tap(at);
  h.advance(0.5f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  EXPECT_NEAR(picture.object().world_rotation(), 0.01f, 1e-3);
  h.tap(at);  // inert scenery now
  h.advance(0.5f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

TEST_F(ItemTest, TheLastTaskPausesTheRoomWhenItsEffectStarts) {
  // The room's other tasks done: playing them is the bot's part, tested on its own.
  test_support::run().CompletedTasks = GameData::TotalTasks - 1;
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

TEST_F(ItemTest, AHeldThingGlowsAndGoesHomeWhenTheTimeRunsOutUntilExtraTimeIsWatched) {
  Item& candle = item(h, "Candle");
  auto& look = *candle.object().get_component<engine::SpriteRenderer>();
  const int order = look.sorting_order;
  engine::SceneObject& glow = h.get("RoomCanvas/GLOW");
  auto glowing = [&glow] { return glow.get_component<engine::Image>()->enabled(); };
  const engine::Vec3 start = candle.object().world_position();
  const engine::Vec3 held = start + engine::Vec3{1.5f, 0.5f, 0};

  test_support::run_clock_to(h, 2);
  drag_to(h, start, held, false);
  EXPECT_TRUE(glowing());
  EXPECT_NEAR(engine::distance(glow.world_position(), held), 0, 1e-3);  // over the candle
  EXPECT_EQ(look.sorting_layer, "MOVE");
  EXPECT_EQ(look.sorting_order, 10);

  h.advance(2.5f);  // the finger stays down while the time runs out
  ASSERT_TRUE(GameData::bOutOfTime);
  EXPECT_FALSE(candle.bDrag);
  EXPECT_FALSE(glowing());
  EXPECT_NEAR(engine::distance(candle.object().world_position(), start), 0, 1e-4);
  EXPECT_EQ(look.sorting_layer, "Default");
  EXPECT_EQ(look.sorting_order, order);
  h.pointer_up(h.world_to_screen(held));
  h.step();
  EXPECT_EQ(plays(h, "Error"), 0);  // a drop after the time is up is no drop

  drag_to(h, start, held);
  EXPECT_NEAR(engine::distance(candle.object().world_position(), start), 0, 1e-4);

  h.advance(3.0f);  // the video the countdown asked for in its last seconds has played
  h.tap(h.screen_of("Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/BtnWatch"));
  h.advance(5.5f);  // watched to the end, and the room is back in play
  ASSERT_FALSE(GameData::bOutOfTime);
  ASSERT_FALSE(RoomScene::bPause);
  drag_to(h, start, candle.EndPosition->world_position());
  EXPECT_TRUE(candle.bTaskCompleted);
}

TEST_F(ItemTest, GrabbingWhatIsTappedOrWipedOnlyClicks) {
  for (const char* name : {"Picture1", "Blanket_A", "Drawer", "Cobweb"}) {
    SCOPED_TRACE(name);
    Item& it = item(h, name);
    const engine::Vec3 start = it.object().world_position();
    const int clicks = plays(h, "ToolClick");
    drag_to(h, start, start + engine::Vec3{1, -1, 0});
    EXPECT_EQ(plays(h, "ToolClick"), clicks + 1);
    EXPECT_NEAR(engine::distance(it.object().world_position(), start), 0, 1e-4);
    EXPECT_FALSE(it.bTaskCompleted);
  }
  EXPECT_EQ(plays(h, "Error"), 0);
}

TEST_F(ItemTest, WhileAToolIsOutNothingElseCanBeTakenUp) {
  engine::SceneObject& duster = *h.get("Canvas/ToolTray/ToolSlot1/Tool01Mask").child(0);
  engine::SceneObject& brush = *h.get("Canvas/ToolTray/ToolSlot2/Tool02Mask").child(0);
  const engine::Vec3 brush_home = brush.world_position();

  test_support::clean_with(h, duster, item(h, "Cobweb").object().world_position());
  ASSERT_EQ(CleaningTool::activeToolNo, 1);  // cleaning, then on its way home
  tap("Picture1");
  EXPECT_FALSE(item(h, "Picture1").bTaskCompleted);
  Item& candle = item(h, "Candle");
  const engine::Vec3 candle_at = candle.object().world_position();
  drag_to(h, candle_at, candle_at + engine::Vec3{1, 0, 0});
  EXPECT_NEAR(engine::distance(candle.object().world_position(), candle_at), 0, 1e-4);
  drag_to(h, brush_home, brush_home + engine::Vec3{2, 0, 0});
  EXPECT_NEAR(engine::distance(brush.world_position(), brush_home), 0, 1e-4);
  EXPECT_EQ(CleaningTool::activeToolNo, 1);
  h.advance(2.0f);
  ASSERT_EQ(CleaningTool::activeToolNo, 0);

  test_support::clean_with(h, duster, {0, -1, 0});  // a miss: the duster flies straight back
  EXPECT_EQ(plays(h, "Error"), 1);
  ASSERT_EQ(CleaningTool::activeToolNo, 1);
  tap("Picture1");
  EXPECT_FALSE(item(h, "Picture1").bTaskCompleted);
  h.advance(0.5f);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
  tap("Picture1");
  EXPECT_TRUE(item(h, "Picture1").bTaskCompleted);
}

}  // namespace
