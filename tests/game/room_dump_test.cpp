/*
 * Checks the JSON dump of the item tables against the tables themselves. The parsed rows are
 * compared by count, by first and last room and by one full row. Two numbers are searched for in
 * the raw text, since parsing hides how they were written.
 */
#include "game/state/room_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/state/items_data.h"

namespace game {
namespace {

TEST(RoomDump, ListsEveryRowWithEveryFieldByName) {
  ItemsData::Init(2);
  const std::string text = DumpRoomsJson();
  // The dump covers every room, yet room 2 must still be the active one afterwards.
  EXPECT_EQ(ItemsData::ActiveRoom, ItemsData::Table(2));

  const nlohmann::json rows = nlohmann::json::parse(text);
  std::size_t every_row = 0;
  for (int room = 1; room <= ItemsData::kRoomCount; ++room)
    every_row += ItemsData::Table(room)->size();
  ASSERT_EQ(rows.size(), every_row);
  EXPECT_EQ(rows.back()["room"], ItemsData::kRoomCount);
  EXPECT_EQ(rows[0]["room"], 1);
  EXPECT_EQ(rows[0]["key"], "Cobweb*1");
  const nlohmann::json cactus = {{"room", 3},
                                 {"row", 15},
                                 {"key", "Cactus*1"},
                                 {"ACTION", "move"},
                                 {"SCALE", {36, 36}},
                                 {"END_SCALE_FACTOR", 1},
                                 {"END_POS_ANCHOR", "E2"},
                                 {"START_POS_ANCHORS", "A14"},
                                 {"START_ROT", 0},
                                 {"END_ROT", -999},
                                 {"TOOL", "none"},
                                 {"ITEM_HOLDER", ""},
                                 {"DESTROY_WITH_I_H", false},
                                 {"ITEMS_LIST", ""},
                                 {"END_POS_ANCHOR2", "E3"},
                                 {"PREFAB2", "Cactus"}};
  // Rows run on from room to room: 24 of room 1, 27 of room 2, then row 15 of room 3 at offset 14,
  // so index 65.
  EXPECT_EQ(rows[24 + 27 + 14], cactus);
  // Figures read as the designer wrote them, not as their nearest float.
  EXPECT_NE(text.find("\"END_SCALE_FACTOR\": 0.6,"), std::string::npos);
  // The comma ends the number: without it, 0.60000002 would also match the search for 0.6.
  EXPECT_NE(text.find("\"END_ROT\": 0.01,"), std::string::npos);
}

}  // namespace
}  // namespace game
