#pragma once
// One room's content: item key to record, walked in the order the rows were added (table order).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/state/item_vocabulary.h"

namespace game {

class RoomTable {
 public:
  using Entry = std::pair<std::string, ItemData>;

  // Appends a row. A key already in the table is refused and nothing changes.
  bool Add(std::string key, ItemData data);

  // Null when the key is not in the table.
  const ItemData* Find(std::string_view key) const;
  // Throws std::out_of_range when the key is not in the table.
  const ItemData& at(std::string_view key) const;
  ItemData& at(std::string_view key);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }
  const Entry& front() const { return entries_.front(); }
  const Entry& back() const { return entries_.back(); }

 private:
  // NOTE: a room has at most a few dozen rows, so a linear search beats an index here.
  std::vector<Entry> entries_;
};

}  // namespace game
