/*
 * Hands out a room's tools by slot: room 1 gets duster, brush and sponge, room 0 gets none three
 * times.
 */
#include "game/items/cleaning_tool.h"

#include "game/state/items_data.h"

namespace game {

std::array<ToolType, CleaningTool::kSlotCount> CleaningTool::ReturnRoomTools(int32_t room) {
  std::array<ToolType, kSlotCount> tools;
  tools.fill(ToolType::none);
  if (room >= 1 && room <= ItemsData::kRoomCount)
    tools = {ToolType::duster, ToolType::brush, ToolType::sponge};
  return tools;
}

}  // namespace game
