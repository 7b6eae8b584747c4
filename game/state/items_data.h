#pragma once
// The compiled-in tables of the eight rooms. A table is filled the first time its room is
// requested and then kept, with the same records, for the rest of the run.
#include <cstdint>

#include "game/state/room_table.h"

namespace game {

class ItemsData {
 public:
  static inline RoomTable Room1, Room2, Room3, Room4, Room5, Room6, Room7, Room8;

 private:
  // What ActiveRoom shows before any room is requested: empty, and none of the eight.
  static inline RoomTable NoRoomYet;

 public:
  // The table of the room last requested through Init. Never null.
  static inline const RoomTable* ActiveRoom = &NoRoomYet;

  static constexpr int32_t kRoomCount = 8;

  // For 1..8: fills that room's table if it is still empty, then makes it ActiveRoom. Any other
  // number changes nothing. Throws std::runtime_error, naming the room and row, if the
  // compiled-in text of the room is malformed (the content test catches that before a release).
  static void Init(int32_t room);

  // Reads the compiled-in text of a room (1..8) ahead of its first Init, which then only copies
  // the rows. Changes none of the tables; a malformed text is still reported by Init.
  static void ReadAhead(int32_t room);

  // Room1..Room8 by number; null outside 1..8.
  static RoomTable* Table(int32_t room);
};

}  // namespace game
