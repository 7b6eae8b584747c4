/*
 * Walks the rooms in number order and flattens their rows into one JSON array, numbering rows from
 * 1 again in each room. A malformed room text throws out of Filled and ends the dump.
 */
#include "game/state/room_dump.h"

#include <nlohmann/json.hpp>

#include "game/state/items_data.h"
#include "game/state/room_file.h"

namespace game {

std::string DumpRoomsJson() {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (int room = 1; room <= ItemsData::kRoomCount; ++room) {
    int number = 0;
    for (const auto& [key, data] : *ItemsData::Filled(room)) {
      nlohmann::ordered_json row = {{"room", room}, {"row", ++number}, {"key", key}};
      // ordered_json keeps insertion order, so the item's fields follow room, row and key.
      row.update(ItemDataToJson(data));
      rows.push_back(std::move(row));
    }
  }
  return rows.dump(2) + "\n";
}

}  // namespace game
