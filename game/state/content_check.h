#pragma once
// Checks of the room tables against the rules the rest of the game relies on. Each violation is
// one line naming the room, the row and the rule:
//   "room 3 row 15 Cactus*1: end anchor E9 not provided by the room"
// An empty list means the content is sound.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/room_table.h"

namespace game {

// The conventions of one room's table: the room's row counts by action and by tool, clean rows
// first and matching their tool, start and end anchors each named once and only the ones the
// room's scene provides, holder lists naming exactly their group (and nothing a holder could
// mistake for a member), alternative pairs naming each other.
std::vector<std::string> CheckRoomTable(int room, const RoomTable& table);

// Reads every compiled-in room file afresh and checks it: read errors, then the conventions.
// Leaves ItemsData untouched.
std::vector<std::string> CheckContent();

// Asks `exists` for every path that building the room will look up: item and changed-state
// templates ("Items/Room3/Cactus"), anchors ("ImageBG/Room3/E2") and the hint-layer twins that
// hint copies hang under ("HelpImageBG/Room3/E2"). Meant for the loaded room scene and the
// resource folders; reports each path that is missing.
using PathExists = std::function<bool(const std::string& path)>;
std::vector<std::string> CheckRoomResources(int room, const RoomTable& table,
                                            const PathExists& exists);

}  // namespace game
