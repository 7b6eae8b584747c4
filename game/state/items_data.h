#pragma once
// The compiled-in tables of the rooms. A table is filled the first time its room is requested
// and then kept, with the same records, for the rest of the run.
#include <array>
#include <cstdint>

#include "game/state/room_table.h"

namespace game {

class ItemsData {
 public:
  // One room for each table file (game/state/rooms/roomN.json), counted by the build.
  static constexpr int32_t kRoomCount = CHORES_ROOM_COUNT;

 private:
  static inline std::array<RoomTable, kRoomCount> Rooms;
  // What ActiveRoom shows before any room is requested: empty, and none of the rooms.
  static inline RoomTable NoRoomYet;
  static inline const RoomTable* activeRoom_ = &NoRoomYet;

 public:
  // The table of the room last requested through Init. Never null; read-only.
  static constinit inline const RoomTable* const& ActiveRoom = activeRoom_;

  // For 1..kRoomCount: fills that room's table if it is still empty, then makes it ActiveRoom. Any
  // other number changes nothing. Throws std::runtime_error, naming the room and row, if the
  // compiled-in text of the room is malformed (the content test catches that before a release).
  static void Init(int32_t room);

  // Reads the compiled-in text of a room (1..kRoomCount) ahead of its first Init, which then only
  // copies the rows. Changes none of the tables; a malformed text is still reported by Init.
  static void ReadAhead(int32_t room);

  // Back to the start of a run: every table empty and none requested; for tests.
  static void Reset();

  // A room's table by number, as filled so far; null outside 1..kRoomCount.
  static const RoomTable* Table(int32_t room);
  // A room's table filled as Init fills it, but leaving ActiveRoom where it is; null outside
  // 1..kRoomCount. Throws as Init does.
  static const RoomTable* Filled(int32_t room);
};

}  // namespace game
