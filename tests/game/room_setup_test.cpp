// Opening a room: the table on screen, tools in their slots, the hint layer hidden, two seconds
// of stillness.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/game_support.h"
#include "support/temp_dir.h"

namespace {

using game::GameData;
using game::RoomScene;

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
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
  EXPECT_EQ(h.get("Canvas/TopBar/TaskPlate/TxtAllTasks").get_component<engine::Text>()->text, "24");
  // The hint layer is built but hidden.
  EXPECT_EQ(h.find("HelpImageBG"), nullptr);
  EXPECT_TRUE(RoomScene::bPause);
  h.advance(2.05f);
  EXPECT_FALSE(RoomScene::bPause);
}

TEST(RoomSetupContent, AMissingToolMountStopsTheRoomWithItsName) {
  // The room scene as shipped, less the second tool's mount.
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(CHORES_ASSET_DIR "/Scenes/Room.json"));
  const std::function<bool(nlohmann::json&)> drop_mount = [&](nlohmann::json& objects) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->value("name", "") == "Tool02Mask") return objects.erase(it), true;
      if (it->contains("children") && drop_mount((*it)["children"])) return true;
    }
    return false;
  };
  ASSERT_TRUE(drop_mount(scene["objects"]));
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Scenes");
  std::ofstream(dir.path() / "Scenes" / "Room.json") << scene;

  auto options = test_support::game_options();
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
