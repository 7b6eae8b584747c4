#pragma once
// A room's content file: a JSON array of rows in table order. Each row is an object with the
// item's "key" and only the fields that differ from a new ItemData, enums by name:
//   {"key": "Cobweb*1", "ACTION": "clean", "SCALE": [40, 40], "START_POS_ANCHORS": "A1;A3",
//    "START_ROT": -45, "TOOL": "duster"}
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/room_table.h"

namespace game {

// Adds the rows of `text` to `table`. Returns the problems, each one line naming the room and
// the row ("room 3 row 15 Cactus*1: TOOL: expected ..."); a row with a problem is not added.
std::vector<std::string> ReadRoomTable(int room, std::string_view text, RoomTable& table);

// Every field of `data`, in declaration order, enums by name and floats as written by hand.
nlohmann::ordered_json ItemDataToJson(const ItemData& data);

}  // namespace game
