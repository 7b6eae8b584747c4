// Easy moves in the real rooms: with the grown-ups' switch on, a tap on a thing makes its place
// glow and a tap on or near the place sends it there as a drop would; a tap on a tool and then on
// its dirt cleans it; a tap away lets go. With the switch off, taps do none of this.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/ui/image.h"
#include "game/items/glow.h"
#include "support/game_support.h"

namespace {

using game::CleaningTool;
using game::GameData;
using game::Item;
using test_support::item;
using test_support::plays;

void open_room(engine::Harness& h, int room, int stored = 1) {
  h.settings().set_int("EasyMoves", stored);
  test_support::start_room(h, room);
  h.advance(2.1f);  // the room's start hold
}

void tap_at(engine::Harness& h, engine::Vec3 at) {
  h.tap(h.world_to_screen(at));
  h.step();
}

engine::SceneObject* glow_on(engine::Harness& h) {
  auto* glow = h.get("GLOW").get_component<game::Glow>();
  return glow->imgGlow && glow->imgGlow->enabled() ? glow->ActiveItem.get() : nullptr;
}

class EasyMovesTest : public ::testing::Test {
 protected:
  void play(int room) { open_room(h, room); }
  void tap_world(engine::Vec3 at) { tap_at(h, at); }
  engine::SceneObject* glowing() { return glow_on(h); }
  engine::Harness h{test_support::game_options()};
};

TEST_F(EasyMovesTest, ATapChoosesAThingItsPlaceGlowsAndATapNearThePlaceSendsItThere) {
  play(1);
  Item& palm = item(h, "PalmTree");
  engine::SceneObject* place = palm.EndPosition.get();
  tap_world(palm.object().world_position());
  EXPECT_EQ(glowing(), place);
  tap_world(place->world_position() + engine::Vec3{0.6f, -0.4f, 0});
  h.advance(1.0f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  EXPECT_EQ(palm.object().parent(), place);
  EXPECT_EQ(plays(h, "Error"), 0);
}

TEST_F(EasyMovesTest, RubbishGoesToTheTrashTheSameWay) {
  play(3);
  Item* rubbish = nullptr;
  for (Item* i : h.engine().find_objects_of_type<Item>())
    if (i->enabled() && i->itemActionType == game::ItemActionType::dispose) rubbish = i;
  ASSERT_NE(rubbish, nullptr);
  tap_world(rubbish->object().world_position());
  engine::SceneObject* bin = glowing();
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(h.engine().layer_name(bin->layer()), "Trash");
  tap_world(bin->world_position());
  h.advance(1.0f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

TEST_F(EasyMovesTest, ATapAwayOrASecondTapOnTheThingLetsGo) {
  play(1);
  Item& palm = item(h, "PalmTree");
  const engine::Vec3 start = palm.object().world_position();
  const engine::Vec3 away = palm.EndPosition->world_position() + engine::Vec3{0, -3, 0};
  for (const bool second_tap : {false, true}) {
    SCOPED_TRACE(second_tap ? "a second tap" : "a tap away");
    tap_world(start);
    ASSERT_NE(glowing(), nullptr);
    tap_world(second_tap ? start : away);
    EXPECT_EQ(glowing(), nullptr);
    tap_world(palm.EndPosition->world_position());  // nothing is chosen now
    h.advance(1.0f);
    EXPECT_EQ(GameData::CompletedTasks, 0);
    EXPECT_NEAR(engine::distance(palm.object().world_position(), start), 0, 1e-4);
  }
}

TEST_F(EasyMovesTest, ATapOnAToolThenOnItsDirtCleansIt) {
  play(1);
  CleaningTool& duster = test_support::tool(h, 1);
  Item& web = *test_support::dirt_of(h, 1).front();
  tap_world(duster.object().world_position());
  EXPECT_GT(duster.object().local_scale().x, 1.0f);  // chosen
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
  tap_world(web.object().world_position());
  EXPECT_FALSE(web.object().get_component<engine::Collider2D>()->enabled());
  EXPECT_EQ(CleaningTool::activeToolNo, 1);
  h.advance(3.0f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);  // home again
  EXPECT_EQ(game::RoomScene::ToolActionsLeft[0], 1);

  // The sponge chosen and a cobweb tapped: it is not the sponge's, so nothing goes.
  CleaningTool& sponge = test_support::tool(h, 3);
  tap_world(sponge.object().world_position());
  tap_world(test_support::dirt_of(h, 1).front()->object().world_position());
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
  EXPECT_EQ(sponge.object().local_scale().x, 1.0f);
}

TEST(EasyMoves, UnlessTheSwitchHoldsExactlyOneATapChoosesNothing) {
  for (const int stored : {0, 2}) {
    SCOPED_TRACE(stored);
    engine::Harness h{test_support::game_options()};
    open_room(h, 1, stored);
    Item& palm = item(h, "PalmTree");
    const engine::Vec3 start = palm.object().world_position();
    tap_at(h, start);
    EXPECT_EQ(glow_on(h), nullptr);
    tap_at(h, palm.EndPosition->world_position());
    tap_at(h, test_support::tool(h, 1).object().world_position());
    tap_at(h, test_support::dirt_of(h, 1).front()->object().world_position());
    h.advance(1.0f);
    EXPECT_EQ(GameData::CompletedTasks, 0);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(engine::distance(palm.object().world_position(), start), 0, 1e-4);
  }
}

}  // namespace
