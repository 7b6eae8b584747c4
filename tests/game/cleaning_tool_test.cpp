// A cleaning tool on a small bench: one slot, spots of its own kind near each other and far away.
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::CleaningTool;
using game::RoomScene;

class CleaningToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.load_scene("ToolBench");
    engine::SceneObject* tool_object = h.engine().instantiate("Prefabs/Tools/Duster");
    tool_object->set_parent(h.find("Tool01Mask"), true);
    tool_object->set_local_scale({1, 1, 1});
    tool = tool_object->get_component<CleaningTool>();
    tool->ToolNo = 1;
    test_support::room_state().bPause = false;  // no room here to hold it still
    h.expect_error("message TaskCompleted");    // nor one to count the spots cleaned
    h.step();
  }
  void clean_at(engine::Vec3 world) { test_support::clean_with(h, tool->object(), world); }
  // A room's setup counts each tool's dirt; the bench has no room to count it.
  static void dirt_to_clean(std::array<int, 3> per_tool) {
    test_support::room_state().ToolActionsLeft = per_tool;
  }
  engine::Harness h{test_support::game_options()};
  CleaningTool* tool = nullptr;
};

TEST_F(CleaningToolTest, OneDropCleansEverySpotInReachAndUsesTheToolUp) {
  dirt_to_clean({2, 0, 0});
  const engine::Vec3 a = h.get("SpotA").world_position(), b = h.get("SpotB").world_position();
  clean_at((a + b) * 0.5f);
  EXPECT_EQ(RoomScene::ToolActionsLeft[0], 0);
  EXPECT_TRUE(tool->bIskoriscen);
  EXPECT_EQ(CleaningTool::activeToolNo, 1);  // out, cleaning
  EXPECT_FALSE(h.get("Canvas/ToolSlot1/toolInactive").get_component<engine::Image>()->enabled());
  h.advance(4.0f);
  EXPECT_EQ(h.find("SpotA"), nullptr);
  EXPECT_EQ(h.find("SpotB"), nullptr);
  EXPECT_NE(h.find("FarSpot"), nullptr);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);  // home again
  EXPECT_TRUE(h.get("Canvas/ToolSlot1/toolInactive").get_component<engine::Image>()->enabled());

  const engine::Vec3 home = tool->object().world_position();
  clean_at(h.get("FarSpot").world_position());  // a used-up tool no longer moves
  EXPECT_NEAR(engine::distance(tool->object().world_position(), home), 0, 1e-4);
  EXPECT_NE(h.find("FarSpot"), nullptr);
}

TEST_F(CleaningToolTest, AMissFliesBackAndChangesNoCount) {
  dirt_to_clean({3, 0, 0});
  const engine::Vec3 home = tool->object().world_position();
  clean_at({3, 3, 0});
  EXPECT_EQ(RoomScene::ToolActionsLeft[0], 3);
  h.advance(1.0f);
  EXPECT_NEAR(engine::distance(tool->object().world_position(), home), 0, 1e-4);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

TEST_F(CleaningToolTest, AToolWithNothingToCleanMissesEverywhereAndIsNeverUsedUp) {
  tool->ToolNo = 2;  // its layer holds no spot on the bench
  dirt_to_clean({2, 0, 0});
  clean_at(h.get("SpotA").world_position());
  h.advance(1.0f);
  EXPECT_FALSE(tool->bIskoriscen);
  EXPECT_EQ(RoomScene::ToolActionsLeft[1], 0);
  EXPECT_NE(h.find("SpotA"), nullptr);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

}  // namespace
