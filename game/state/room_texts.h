#pragma once
// The room content files (game/state/rooms/roomN.json) as compiled into the program.
#include <string_view>

namespace game {

// The JSON text of room `room`'s table; empty for a number outside 1..ItemsData::kRoomCount.
std::string_view RoomTableText(int room);

}  // namespace game
