#include "game/state/items_data.h"

#include <stdexcept>

#include "game/state/room_file.h"
#include "game/state/room_texts.h"

namespace game {

RoomTable* ItemsData::Table(int32_t room) {
  switch (room) {
    case 1:
      return &Room1;
    case 2:
      return &Room2;
    case 3:
      return &Room3;
    case 4:
      return &Room4;
    case 5:
      return &Room5;
    case 6:
      return &Room6;
    case 7:
      return &Room7;
    case 8:
      return &Room8;
    default:
      return nullptr;
  }
}

void ItemsData::Init(int32_t room) {
  RoomTable* table = Table(room);
  if (table == nullptr) return;
  if (table->empty()) {
    RoomTable read;
    const std::vector<std::string> problems = ReadRoomTable(room, RoomTableText(room), read);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    *table = std::move(read);
  }
  ActiveRoom = table;
}

}  // namespace game
