#pragma once
#include <string>

namespace game {

// All the room tables as one JSON array, one object per row in table order:
//   {"room": 3, "row": 15, "key": "Cactus*1", "ACTION": "move", "SCALE": [36, 36], ...}
// with every field, enums by name. Reads any table not read yet; ActiveRoom stays as it was.
std::string DumpRoomsJson();

}  // namespace game
