#pragma once
// A cleaning tool of the room: duster, brush or sponge in its tool slot.
#include <array>
#include <cstdint>

#include "game/state/item_vocabulary.h"

namespace game {

class CleaningTool {
 public:
  static constexpr int kSlotCount = 3;

  // The room's tool list: entry i is the tool of slot i + 1. Every room has the same three;
  // a number outside 1..8 gets none in every slot.
  static std::array<ToolType, kSlotCount> ReturnRoomTools(int32_t room);
};

}  // namespace game
