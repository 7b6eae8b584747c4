// Opening a room: the table on screen, tools in their slots, the hint layer hidden, two seconds
// of stillness.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/game_support.h"
#include "support/temp_dir.h"

namespace {

using game::GameData;
using game::RoomScene;
using test_support::item;

// Each test gets a harness built anew, while the counters under test are statics of GameData and
// RoomScene, so every test here starts room 1 itself before it reads them. The plain TEST cases
// below build their own harness, because they need one per room or seed, or different resource
// roots.
class RoomSetupTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::game_options()};
};

TEST_F(RoomSetupTest, RoomOneStartsWithEveryTaskOnItsAnchor) {
  test_support::start_room(h, 1);
  ASSERT_EQ(h.engine().scene_name(), "Room");
  EXPECT_EQ(GameData::TotalTasks, 24);
  EXPECT_EQ(GameData::TimeLeft, 285);
  EXPECT_EQ(h.engine().find_objects_of_type<game::Item>().size(), 24u);
  EXPECT_EQ(h.engine().find_objects_of_type<game::CleaningTool>().size(), 3u);
  // Index 0 stands for tool slot 1, so each of the three tools starts with two spots to clean.
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
  EXPECT_EQ(h.get("Canvas/TopBar/TaskPlate/TxtAllTasks").get_component<engine::Text>()->text, "24");
  // The hint layer is built but hidden.
  EXPECT_EQ(h.find("HelpImageBG"), nullptr);
  EXPECT_TRUE(RoomScene::bPause);
  // Just over the two-second hold: the pause must still be on right after the start and off by
  // now.
  h.advance(2.05f);
  EXPECT_FALSE(RoomScene::bPause);
}

TEST(RoomSetupRooms, EachRoomShowsOnlyItsOwnPictureAndPlaces) {
  struct Case {
    int room;
    float y;
    int tasks;
    std::array<int, 3> dirt;  // per slot: duster, brush, sponge
  };
  for (const Case c : {Case{3, -30, 30, {2, 2, 3}}, Case{4, 58, 35, {2, 2, 2}},
                       Case{5, 0, 35, {3, 3, 3}}, Case{6, -30, 39, {3, 2, 2}}}) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    // A new harness for each case, so no object of the room before can satisfy or upset the child
    // counts below.
    engine::Harness h{test_support::game_options()};
    test_support::start_room(h, c.room);
    const RoomScene& room = *h.get("Main Camera").get_component<RoomScene>();
    const std::string own = "Room" + std::to_string(c.room);
    // The hint layer is hidden, so it is reached through the room rather than by name.
    engine::SceneObject& hint_root = room.HintBg->object();
    // Both layers go through the same checks, which holds the hint layer to the same picture at
    // the same offset as the room it covers.
    for (engine::SceneObject* root : {&h.get("RoomCanvas/ImageBG"), &hint_root}) {
      // Exactly two children means that no other room's places are left under this root. The
      // assertion also guards the child(0) and child(1) calls that follow.
      ASSERT_EQ(root->child_count(), 2u) << root->name();
      EXPECT_EQ(root->child(0)->name(), "BG");
      EXPECT_EQ(root->child(1)->name(), own);
      // active_self reads the object's own flag, so it can be true in the hint layer although that
      // layer as a whole is hidden.
      EXPECT_TRUE(root->child(0)->active_self() && root->child(1)->active_self());
      const auto* picture = root->child(0)->get_component<engine::Image>();
      EXPECT_TRUE(picture->enabled());
      EXPECT_EQ(picture->sprite->path, "BGCompressed/" + own);
      EXPECT_EQ(root->child(0)->get_component<engine::RectTransform>()->anchored_position(),
                (engine::Vec2{0, c.y}));
    }
    EXPECT_EQ(GameData::TotalTasks, c.tasks);
    EXPECT_EQ(h.get("Canvas/TopBar/TaskPlate/TxtAllTasks").get_component<engine::Text>()->text,
              std::to_string(c.tasks));
    EXPECT_EQ(RoomScene::ToolActionsLeft, c.dirt);
  }
}

// Wrong pairs come first and must leave all counters alone. The right pairs then take one spot
// each from slots 1 and 3, so {2, 2, 2} becomes {1, 2, 1} with two tasks done.
TEST_F(RoomSetupTest, OnlyTheToolOfItsKindRubsDirtAway) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  const auto clean = [&](const char* tool, engine::Vec3 spot) {
    test_support::clean_with(h, h.get(tool), spot);
  };
  // Both positions are read before any cleaning, so the later strokes do not have to look up an
  // item that may have left the scene.
  const engine::Vec3 cobweb = item(h, "Cobweb").object().world_position();
  const engine::Vec3 stain = item(h, "Stain").object().world_position();
  clean("Canvas/ToolTray/ToolSlot2/Tool02Mask/Brush", cobweb);
  clean("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster", stain);
  // Time for a wrongly accepted stroke to finish and be counted; read at once, a zero would prove
  // little.
  h.advance(3.0f);
  EXPECT_EQ(GameData::CompletedTasks, 0);
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));

  clean("Canvas/ToolTray/ToolSlot1/Tool01Mask/Duster", cobweb);
  h.advance(3.0f);
  clean("Canvas/ToolTray/ToolSlot3/Tool03Mask/Sponge", stain);
  h.advance(3.0f);
  EXPECT_EQ(GameData::CompletedTasks, 2);
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{1, 2, 1}));
}

// The seeds are fixed, so the outcome repeats from run to run. Between them the twelve must reach
// all three of the sock's anchors, and comparing whole sets also fails on an anchor outside the
// list. The palm has one place, so every seed must give A10.
TEST(RoomSetupAnchors, AnItemStartsOnAnyOfItsPlacesAtRandom) {
  std::set<std::string> socks, palms;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    auto options = test_support::game_options();
    options.seed = seed;
    engine::Harness h{options};
    test_support::start_room(h, 1);
    socks.insert(item(h, "Sock1").object().parent()->name());
    palms.insert(item(h, "PalmTree").object().parent()->name());
  }
  EXPECT_EQ(socks, (std::set<std::string>{"A27", "A28", "A33"}));
  EXPECT_EQ(palms, (std::set<std::string>{"A10"}));
}

TEST(RoomSetupContent, AMissingToolMountStopsTheRoomWithItsName) {
  // The room scene as shipped, less the second tool's mount.
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(CHORES_ASSET_DIR "/Scenes/Room.json"));
  // Held in a std::function so that the lambda can call itself for nested children. It returns as
  // soon as it has erased an entry, because the erase invalidates the loop's iterator.
  const std::function<bool(nlohmann::json&)> drop_mount = [&](nlohmann::json& objects) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->value("name", "") == "Tool02Mask") return objects.erase(it), true;
      // The contains check comes first because operator[] on a mutable JSON object would add a
      // null "children" entry where there is none.
      if (it->contains("children") && drop_mount((*it)["children"])) return true;
    }
    return false;
  };
  // If the shipped scene no longer had this mount, the test would otherwise run on an unchanged
  // room.
  ASSERT_TRUE(drop_mount(scene["objects"]));
  // Declared before the harness, so it is destroyed after it and the altered scene stays available
  // throughout.
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Scenes");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the harness loads it.
  std::ofstream(dir.path() / "Scenes" / "Room.json") << scene;

  auto options = test_support::game_options();
  // Placed ahead of the shipped root so that this Room.json is found first, while everything else
  // still comes from the shipped assets.
  options.resource_roots.insert(options.resource_roots.begin(), dir.path());
  engine::Harness h{options};
  try {
    test_support::start_room(h, 1);
    ADD_FAILURE() << "the room started without a mount for its brush";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(), "missing scene object: Tool02Mask");
  }
}

}  // namespace
