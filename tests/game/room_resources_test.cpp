// Every template and anchor a room's table names exists in the room scene and the resources, for
// every room that has its picture.
#include <gtest/gtest.h>

#include "game/state/content_check.h"
#include "game/state/items_data.h"
#include "support/game_support.h"

namespace {

TEST(RoomResources, EveryNamedTemplateAndAnchorExists) {
  engine::Harness h{test_support::game_options()};
  h.load_scene("Room");  // built, not started: every room's anchors are still there
  engine::Engine& e = h.engine();
  auto scene_object = [&e](const std::string& path) {
    const auto slash = path.find('/');
    bool found = false;
    e.for_each_object([&](engine::SceneObject& o) {
      if (!found && o.name() == path.substr(0, slash))
        found = o.find_child(path.substr(slash + 1)) != nullptr;
    });
    return found;
  };
  auto exists = [&](const std::string& path) {
    if (path.rfind("Items/", 0) == 0) return e.resources().exists(path, {".json"});
    return scene_object(path);
  };
  int rooms_checked = 0;
  for (int room = 1; room <= game::ItemsData::kRoomCount; ++room) {
    if (!e.resources().exists("BGCompressed/Room" + std::to_string(room), {".svg", ".png"}))
      continue;
    ++rooms_checked;
    game::ItemsData::Init(room);
    for (const auto& problem : game::CheckRoomResources(room, *game::ItemsData::ActiveRoom, exists))
      ADD_FAILURE() << problem;
  }
  EXPECT_GE(rooms_checked, 1);
}

}  // namespace
