// Opening a room: the table on screen, tools in their slots, the hint layer hidden, two seconds
// of stillness.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "support/game_support.h"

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

}  // namespace
