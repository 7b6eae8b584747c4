// Drops that depend on other things in the room: a pair of alike items and their two places, an
// anchor already taken, and the trash (room 3, the kitchen).
#include <gtest/gtest.h>

#include "support/game_support.h"

namespace {

using game::GameData;
using game::Item;
using test_support::drag_to;

class DropRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_room(h, 3);
    h.advance(2.1f);
  }
  std::vector<Item*> items_named(const std::string& name) {
    std::vector<Item*> out;
    for (Item* i : h.engine().find_objects_of_type<Item>())
      if (i->object().name() == name && i->enabled()) out.push_back(i);
    return out;
  }
  void put_in_place(const char* name) {
    Item& it = *items_named(name).at(0);
    drag_to(h, it.object().world_position(), it.EndPosition->world_position());
    h.advance(0.6f);
  }
  void tap(const char* name) {
    h.tap(h.world_to_screen(items_named(name).at(0)->object().world_position()));
  }
  engine::Vec3 trash() { return h.get("RoomCanvas/ImageBG/Room3/Trash").world_position(); }
  engine::Harness h{test_support::game_options()};
};

TEST_F(DropRulesTest, ThePairGoesInEitherOrderAndATakenPlaceRefuses) {
  auto cacti = items_named("Cactus");
  ASSERT_EQ(cacti.size(), 2u);
  if (cacti[0]->EndPosition->name() != "E2") std::swap(cacti[0], cacti[1]);
  Item* first = cacti[0];   // its place E2, the other one E3
  Item* second = cacti[1];  // its place E3, the other one E2
  engine::SceneObject* e2 = first->EndPosition.get();
  engine::SceneObject* e3 = second->EndPosition.get();
  // A point beside E2 on the side away from E3, out of E3's reach.
  const engine::Vec3 away = e2->world_position() - e3->world_position();
  const float gap = engine::distance(e2->world_position(), e3->world_position());
  ASSERT_GT(gap + 0.5f, first->SnapItemOffset);
  const engine::Vec3 beside_e2 = e2->world_position() + away * (0.5f / gap);

  drag_to(h, second->object().world_position(), beside_e2);  // the other's place, in its own look
  h.advance(0.5f);
  EXPECT_EQ(second->object().parent(), e2);
  EXPECT_EQ(GameData::CompletedTasks, 1);

  drag_to(h, first->object().world_position(), beside_e2);  // its own place, taken now
  EXPECT_FALSE(first->bTaskCompleted);
  EXPECT_EQ(test_support::plays(h, "Error"), 1);
  h.advance(0.5f);
  drag_to(h, first->object().world_position(), e3->world_position());  // the one left
  h.advance(0.5f);
  EXPECT_EQ(first->object().parent(), e3);
  EXPECT_EQ(GameData::CompletedTasks, 2);
}

TEST_F(DropRulesTest, TheTrashTakesWhatReachesItsCircleAndNothingFurther) {
  Item& apple = *items_named("AppleBad").at(0);
  const engine::Vec3 start = apple.object().world_position();
  drag_to(h, start, trash() + engine::Vec3{-1.25f, 0, 0});
  EXPECT_FALSE(apple.bTaskCompleted);
  EXPECT_EQ(test_support::plays(h, "Error"), 1);
  h.advance(0.5f);
  drag_to(h, apple.object().world_position(), trash() + engine::Vec3{-0.9f, 0, 0});
  EXPECT_TRUE(apple.bTaskCompleted);
  const int clicks = test_support::plays(h, "ToolClick");
  const engine::Vec3 taken_at = apple.object().world_position();
  drag_to(h, taken_at, start);  // fading away, out of reach
  EXPECT_EQ(test_support::plays(h, "ToolClick"), clicks);
  EXPECT_NEAR(engine::distance(apple.object().world_position(), taken_at), 0, 1e-4);
  h.advance(0.7f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  EXPECT_EQ(items_named("AppleBad").size(), 1u);  // the other one is still around
}

TEST_F(DropRulesTest, TheCupboardDoorClosesOnlyOverEverythingPutInside) {
  // Its list names the cup and the changed forms of the other cup and the plate.
  Item& door = *items_named("Door_A").at(0);
  engine::SceneObject* place = door.EndPosition.get();
  tap("Door_A");
  put_in_place("Cup");
  put_in_place("Cup2_A");
  tap("Door_A");
  EXPECT_EQ(test_support::plays(h, "Error"), 2);
  EXPECT_FALSE(door.bTaskCompleted);

  put_in_place("Plate_A");
  EXPECT_EQ(door.ContainingItemsList, "Cup;Cup2_B;Plate_B;");
  ASSERT_EQ(door.object().child_count(), 3u);
  EXPECT_EQ(door.object().child(1)->name(), "Cup2_B");
  EXPECT_EQ(GameData::CompletedTasks, 3);
  tap("Door_A");
  EXPECT_EQ(test_support::plays(h, "Error"), 2);
  EXPECT_EQ(GameData::CompletedTasks, 4);
  ASSERT_EQ(place->child_count(), 1u);
  EXPECT_EQ(place->child(0)->name(), "Door_B");
  h.advance(0.6f);
  EXPECT_TRUE(items_named("Door_A").empty());
  EXPECT_EQ(h.find("Cup2_B"), nullptr);  // shut away with the open door
}

TEST_F(DropRulesTest, StartingARoomKeepsOnlyItsOwnPictureAndAnchors) {
  const engine::SceneObject& root = h.get("RoomCanvas/ImageBG");
  ASSERT_EQ(root.child_count(), 2u);
  EXPECT_EQ(root.child(0)->name(), "BG");
  EXPECT_EQ(root.child(1)->name(), "Room3");
  EXPECT_EQ(GameData::TimeLeft, 255 - 1);  // one tick since the room came into play
}

}  // namespace
