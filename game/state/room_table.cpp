/*
 * Keeps the rows in a vector and searches it by key from the front, so walking the table gives the
 * order of adding.
 */
#include "game/state/room_table.h"

#include <stdexcept>

namespace game {

bool RoomTable::Add(std::string key, ItemData data) {
  if (Find(key) != nullptr) return false;
  entries_.emplace_back(std::move(key), std::move(data));
  return true;
}

// The result points into the vector, so a later Add may leave it dangling.
const ItemData* RoomTable::Find(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

const ItemData& RoomTable::at(std::string_view key) const {
  const ItemData* data = Find(key);
  if (data == nullptr) throw std::out_of_range("no row keyed " + std::string(key));
  return *data;
}

ItemData& RoomTable::at(std::string_view key) {
  // as_const selects the const overload, which does the throwing lookup; casting const away is
  // valid because this table is not const.
  return const_cast<ItemData&>(std::as_const(*this).at(key));
}

}  // namespace game
