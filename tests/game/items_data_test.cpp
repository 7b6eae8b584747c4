/*
 * Checks how the room tables are filled and which one is active. Init fills a room's table on
 * first request and points ActiveRoom at it; later requests reuse that table, and numbers outside
 * the rooms change nothing. The tables are shared by the whole process, so the new-run tests reset
 * them first, while the others hold whatever was filled before.
 */
#include "game/state/items_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

std::vector<const RoomTable*> AllRooms() {
  std::vector<const RoomTable*> rooms;
  for (int room = 1; room <= ItemsData::kRoomCount; ++room)
    rooms.push_back(ItemsData::Table(room));
  return rooms;
}
// Built before any test runs, so Table must answer without an Init. The addresses have to stay the
// same through Reset, since later tests compare against them.
const std::vector<const RoomTable*> kRooms = AllRooms();

// Cases about the start of a run begin from a fresh run's tables. `probe` returns what went
// wrong, "" when nothing.
void ExpectInNewRun(const std::function<std::string()>& probe) {
  // Tests that ran earlier in this process may have filled tables, which would spoil any check
  // that they start empty.
  ItemsData::Reset();
  EXPECT_EQ(probe(), "");
}

// Compares addresses, not contents, because every unfilled table would look equal to the empty
// start table.
bool IsOneOfTheRooms(const RoomTable* table) {
  for (const RoomTable* room : kRooms) {
    if (room == table) return true;
  }
  return false;
}

TEST(ItemsDataNewRun, RoomNumbersOutsideTheRoomsLeaveTheEmptyStartTable) {
  ExpectInNewRun([] {
    std::string failure;
    // Taken right after the reset, so this is the start table: a real, empty table of its own that
    // readers can walk before any room is requested.
    const RoomTable* before = ItemsData::ActiveRoom;
    ItemsData::Init(0);
    ItemsData::Init(ItemsData::kRoomCount + 1);
    ItemsData::Init(-1);
    if (ItemsData::ActiveRoom != before) failure += "ActiveRoom moved; ";
    if (before == nullptr || !before->empty()) failure += "start table not empty; ";
    if (IsOneOfTheRooms(before)) failure += "start table is one of the rooms; ";
    for (const RoomTable* room : kRooms) {
      if (!room->empty()) failure += "a room table was filled; ";
    }
    return failure;
  });
}

TEST(ItemsDataNewRun, FirstInitFillsOnlyTheRequestedRoom) {
  ExpectInNewRun([] {
    std::string failure;
    ItemsData::Init(1);
    if (ItemsData::ActiveRoom != ItemsData::Table(1)) failure += "ActiveRoom is not Room1; ";
    if (ItemsData::Table(1)->size() != 24) failure += "Room1 does not have 24 rows; ";
    if (ItemsData::Table(1)->front().first != "Cobweb*1") failure += "first row is not Cobweb*1; ";
    if (ItemsData::Table(1)->back().first != "PictureFrame")
      failure += "last is not PictureFrame; ";
    for (const RoomTable* room : kRooms) {
      if (room != ItemsData::Table(1) && !room->empty()) failure += "another room was filled; ";
    }
    return failure;
  });
}

TEST(ItemsDataNewRun, ReadingAheadChangesNoTableUntilTheRoomIsRequested) {
  ExpectInNewRun([] {
    std::string failure;
    const RoomTable* before = ItemsData::ActiveRoom;
    // Runs from 0 to 9 to take in a number on either side of the eight rooms as well.
    for (int room = 0; room <= 9; ++room)
      ItemsData::ReadAhead(room);
    if (ItemsData::ActiveRoom != before) failure += "ActiveRoom moved; ";
    for (const RoomTable* room : kRooms) {
      if (!room->empty()) failure += "a room table was filled; ";
    }
    // Asking for a room already read ahead must still give its 30 rows, none lost or doubled.
    ItemsData::Init(3);
    if (ItemsData::ActiveRoom != ItemsData::Table(3)) failure += "ActiveRoom is not Room3; ";
    if (ItemsData::Table(3)->size() != 30) failure += "Room3 does not have 30 rows; ";
    return failure;
  });
}

TEST(ItemsData, LaterRequestsReuseTheSameTableAndRecords) {
  ItemsData::Init(1);
  // Keeps the record's address, since a table filled a second time could hold equal values in new
  // records and leave earlier pointers dangling.
  const ItemData* first = &ItemsData::ActiveRoom->front().second;

  ItemsData::Init(1);

  EXPECT_EQ(ItemsData::ActiveRoom, ItemsData::Table(1));
  EXPECT_EQ(ItemsData::Table(1)->size(), 24u);
  EXPECT_EQ(&ItemsData::ActiveRoom->front().second, first);
}

TEST(ItemsData, ActiveRoomFollowsTheLastValidRequest) {
  ItemsData::Init(3);
  ItemsData::Init(1);
  EXPECT_EQ(ItemsData::ActiveRoom, ItemsData::Table(1));
  // Moving on to room 1 leaves room 3's rows in place.
  EXPECT_EQ(ItemsData::Table(3)->size(), 30u);

  ItemsData::Init(2);
  for (int outside : {ItemsData::kRoomCount + 1, 0, -1})
    ItemsData::Init(outside);
  EXPECT_EQ(ItemsData::ActiveRoom, ItemsData::Table(2));
}

TEST(ItemsData, EveryRoomWalksFromItsFirstToItsLastKey) {
  // Every room begins with the same key, so the last key and the row count are what tell the
  // tables apart. First and last also pin the order of the rows.
  const struct {
    int room;
    std::size_t rows;
    const char *first, *last;
  } cases[] = {{1, 24, "Cobweb*1", "PictureFrame"}, {2, 27, "Cobweb*1", "ToothPaste_A"},
               {3, 30, "Cobweb*1", "TeaTowel_A"},   {4, 35, "Cobweb*1", "BananaBad"},
               {5, 35, "Cobweb*1", "Curtain"},      {6, 39, "Cobweb*1", "Book2_A"},
               {7, 38, "Cobweb*1", "Sock4"},        {8, 39, "Cobweb*1", "Tiara"}};
  std::size_t total = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    ItemsData::Init(c.room);
    const RoomTable& table = *ItemsData::ActiveRoom;
    EXPECT_EQ(&table, ItemsData::Table(c.room));
    EXPECT_EQ(table.size(), c.rows);
    EXPECT_EQ(table.front().first, c.first);
    EXPECT_EQ(table.back().first, c.last);
    total += table.size();
  }
  // The eight counts above add up: 24 + 27 + 30 + 35 + 35 + 39 + 38 + 39 = 267.
  EXPECT_EQ(total, 267u);
}

}  // namespace
}  // namespace game
