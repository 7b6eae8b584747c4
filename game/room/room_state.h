#pragma once
// What a room in play keeps beyond its scene objects, so that other scripts can read it and a new
// room starts from nothing the last one left.
#include <array>

namespace game {

struct RoomState {
  // The room is not in play: something covers it, it is starting, or a cover has just gone.
  bool bPause = true;
  // The last task has begun: the room stays still until it is left.
  bool bFinished = false;
  bool bMoreOptionsMenu = false;
  // The dirt each tool slot still has to clean.
  std::array<int, 3> ToolActionsLeft{0, 0, 0};
};

}  // namespace game
