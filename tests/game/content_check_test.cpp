/*
 * Breaks real room tables one rule at a time and expects the checker to report each break in an
 * exact line with room, row and rule. Each case starts from a fresh copy of a room's compiled-in
 * text, edits it in place and hands it to CheckRoomTable. The second half runs CheckRoomResources
 * on a small table made here, with a lookup function that records every path it is asked for and
 * can deny some. Row numbers in the expected lines count from 1 in table order, so the helpers
 * that rebuild a table take care to keep that order.
 */
#include "game/state/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/state/items_data.h"
#include "game/state/room_file.h"
#include "game/state/room_texts.h"

namespace game {
namespace {

using A = ItemActionType;
using T = ToolType;

// A private copy of a real room, read straight from its compiled-in text.
RoomTable RealRoom(int room) {
  RoomTable table;
  // The reader returns its problems as a list. Requiring it to be empty makes a text that does not
  // parse show up here, and not as a puzzling line from the checker later.
  EXPECT_TRUE(ReadRoomTable(room, RoomTableText(room), table).empty());
  return table;
}

// The table rebuilt row by row; `edit` may rename (return a new key) or drop (return "") a row.
RoomTable Rebuilt(const RoomTable& table,
                  const std::function<std::string(const std::string& key)>& edit) {
  // Rows are added in the order they are read, so a renamed row keeps its number: Candle, row 12,
  // is still row 12 as Drawer*2. Only keys change; anchors, holders and item lists that mention
  // the old name stay as they were.
  RoomTable out;
  for (const auto& [key, data] : table) {
    const std::string new_key = edit(key);
    if (!new_key.empty()) out.Add(new_key, data);
  }
  return out;
}

// Rows after the dropped one move up by one. A key that is not in the table leaves the copy equal
// to the original.
RoomTable Without(const RoomTable& table, const std::string& gone) {
  return Rebuilt(table, [&](const std::string& key) { return key == gone ? "" : key; });
}

RoomTable Renamed(const RoomTable& table, const std::string& from, const std::string& to) {
  return Rebuilt(table, [&](const std::string& key) { return key == from ? to : key; });
}

// Moving Cobweb*1 from row 1 of 24 makes it row 24 and shifts the rest up, which is why Pillow_A,
// normally row 7, is named as row 6 in that case.
RoomTable MovedToEnd(const RoomTable& table, const std::string& moved) {
  RoomTable out = Without(table, moved);
  // The data comes from the untouched table, since the copy has already lost the row.
  out.Add(moved, table.at(moved));
  return out;
}

// One case: the room number given to the checker, an edit made in place on that room's table, and
// the full text of a line that must be among those reported.
struct Breakage {
  const char* what;
  int room;
  std::function<void(RoomTable&)> apply;
  std::string expected;  // one of the lines the checker must report
};

TEST(ContentCheck, ReportsEachBrokenConventionWithRoomRowAndRule) {
  constexpr int kPastLast = ItemsData::kRoomCount + 1;
  const Breakage cases[] = {
      {"a row missing", 1, [](RoomTable& t) { t = Without(t, "PictureFrame"); },
       "room 1: 23 rows, expected 24"},
      {"an action changed", 2,
       [](RoomTable& t) {
         // A dispose row carries no end anchor, so the anchor goes together with the action. The
         // expected line is about the count: one move row fewer, 14 instead of 15.
         t.at("Apple1").ACTION = A::dispose;
         t.at("Apple1").END_POS_ANCHOR.clear();
       },
       "room 2: 14 move rows, expected 15"},
      {"a clean row after the others", 1, [](RoomTable& t) { t = MovedToEnd(t, "Cobweb*1"); },
       "room 1 row 24 Cobweb*1: clean row after the other row 6 Pillow_A"},
      {"a start anchor named twice", 1,
       [](RoomTable& t) { t.at("Cobweb*2").START_POS_ANCHORS = "A1"; },
       "room 1 row 2 Cobweb*2: start anchor A1 also named by row 1 Cobweb*1"},
      {"the start anchor the scene lacks", 1,
       [](RoomTable& t) { t.at("Cobweb*2").START_POS_ANCHORS = "A2;A22"; },
       "room 1 row 2 Cobweb*2: start anchor A22 not provided by the room"},
      {"an anchor that is no anchor name", 1,
       [](RoomTable& t) { t.at("Cobweb*2").START_POS_ANCHORS = "a2"; },
       "room 1 row 2 Cobweb*2: start anchor a2 not provided by the room"},
      {"an end anchor past the room's last", 3,
       [](RoomTable& t) { t.at("Cactus*1").END_POS_ANCHOR = "E18"; },
       "room 3 row 15 Cactus*1: end anchor E18 not provided by the room"},
      {"a provided anchor left over", 1,
       [](RoomTable& t) { t.at("Cobweb*1").START_POS_ANCHORS = "A1"; },
       "room 1: start anchor A3 named by no row"},
      {"an empty start anchor", 1, [](RoomTable& t) { t.at("Cobweb*2").START_POS_ANCHORS = "A2;"; },
       "room 1 row 2 Cobweb*2: empty start anchor in \"A2;\""},
      {"a mover without an end anchor", 1,
       [](RoomTable& t) { t.at("Candle").END_POS_ANCHOR.clear(); },
       "room 1 row 12 Candle: a move row needs an end anchor"},
      {"an end anchor on a rotate row", 1,
       [](RoomTable& t) { t.at("Picture1").END_POS_ANCHOR = "E13"; },
       "room 1 row 18 Picture1: end anchor E13 on a rotate row"},
      {"a holder list missing one of its group", 1,
       [](RoomTable& t) { t.at("Drawer").ITEMS_LIST = "Benkica;Sweater;Sock2;Sock1"; },
       "room 1 row 11 Drawer: items list misses Shorts of row 17 Shorts"},
      {"a changeSprite holder list not in the changed form", 3,
       [](RoomTable& t) { t.at("Door_A").ITEMS_LIST = "Cup;Cup2_A;Plate_B"; },
       "room 3 row 19 Door_A: items list names Cup2_A, which no row of its group puts in"},
      {"a listed name that ends another member's name", 2,
       [](RoomTable& t) {
         // The new name has to go into the holder's list too, because renaming a row does not
         // touch the lists that mention it. RedSock1 ends in Sock1, so a match on the end of a
         // name would take it for Sock1.
         t = Renamed(t, "Shorts", "RedSock1");
         t.at("DoorWashingMachine_A").ITEMS_LIST = "RedSock1;Sweater;Benkica;Sock1;Sock2";
       },
       "room 2 row 13 DoorWashingMachine_A: items list name Sock1 ends RedSock1 of row 14 "
       "RedSock1, so the tap is accepted before Sock1 is in"},
      {"a row named like a holder", 1, [](RoomTable& t) { t = Renamed(t, "Candle", "Drawer*2"); },
       "room 1 row 12 Drawer*2: shares its item name with the holder row 11 Drawer"},
      {"a holder that is no holder", 3,
       [](RoomTable& t) { t.at("Bread").ITEM_HOLDER = "BreadBox"; },
       "room 3 row 18 Bread: holder BreadBox is no row with an items list"},
      {"an eraseSprite holder that cannot see its item", 1,
       [](RoomTable& t) { t.at("Sweater").DESTROY_WITH_I_H = false; },
       "room 1 row 13 Sweater: the eraseSprite holder Drawer only sees move rows put in with "
       "DESTROY_WITH_I_H"},
      {"a Cobweb with the sponge", 1, [](RoomTable& t) { t.at("Cobweb*2").TOOL = T::sponge; },
       "room 1 row 2 Cobweb*2: Cobweb needs the duster, not the sponge"},
      {"the tool count", 1, [](RoomTable& t) { t.at("Cobweb*2").TOOL = T::sponge; },
       "room 1: 3 clean rows with the sponge, expected 2"},
      {"a tool on a move row", 1, [](RoomTable& t) { t.at("Candle").TOOL = T::brush; },
       "room 1 row 12 Candle: tool brush on a move row"},
      {"clean rows are dirt", 1, [](RoomTable& t) { t = Renamed(t, "Dirt*2", "Dust*2"); },
       "room 1 row 6 Dust*2: a clean row must be a Cobweb, a Stain or a Dirt"},
      {"dirt is cleaned", 1, [](RoomTable& t) { t = Renamed(t, "Candle", "Stain*3"); },
       "room 1 row 12 Stain*3: Stain must be a clean row"},
      {"a key suffix", 1, [](RoomTable& t) { t = Renamed(t, "Cobweb*2", "Cobweb*two"); },
       "room 1 row 2 Cobweb*two: the key's suffix after '*' must be a number"},
      {"an alternative that is not mutual", 3,
       [](RoomTable& t) { t.at("Cactus*2").END_POS_ANCHOR2 = "E4"; },
       "room 3 row 15 Cactus*1: alternative end anchor E3 belongs to row 16 Cactus*2, which does "
       "not name E2 back"},
      {"an alternative without its template", 4,
       [](RoomTable& t) { t.at("Cactus*1").PREFAB2.clear(); },
       "room 4 row 22 Cactus*1: an alternative pair needs one END_POS_ANCHOR2 and one PREFAB2 "
       "entry"},
      {"alternatives on a non-move row", 1,
       [](RoomTable& t) {
         // Both alternative fields are filled in, so the pair is complete and the row's action is
         // what breaks the rule.
         t.at("Pillow_A").END_POS_ANCHOR2 = "E5";
         t.at("Pillow_A").PREFAB2 = "Knob_B";
       },
       "room 1 row 7 Pillow_A: alternatives on a moveAndChangeSprite row; only move rows swap "
       "places"},
      {"a room that does not exist", kPastLast, [](RoomTable&) {},
       "room " + std::to_string(kPastLast) + ": no such room"},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    // The room past the last has no text to read, so room 1's table takes its place. The checker
    // is still given the number that does not exist, and that is what it must report.
    RoomTable table = RealRoom(c.room == kPastLast ? 1 : c.room);
    c.apply(table);
    const std::vector<std::string> problems = CheckRoomTable(c.room, table);
    // Looks for the line among the others because one edit can break several rules. Giving
    // Cobweb*2 the sponge, for instance, yields both the wrong-tool line and the count of 3 sponge
    // rows where 2 are expected, and each has a case of its own.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
        << "expected: " << c.expected << "\ngot:\n"
        << testing::PrintToString(problems);
  }
}

// A scene and resource folders that hold everything but `missing`, and note what was asked.
struct FakeWorld {
  // A set, so a path asked for twice is kept once and the order of asking does not matter.
  std::set<std::string> asked;
  std::set<std::string> missing;
  // The returned function holds a pointer to this object, so the FakeWorld has to outlive it and
  // must not be moved while it is in use.
  PathExists exists() {
    return [this](const std::string& path) {
      // Noted before the answer is given, so that a missing path counts as asked for too.
      asked.insert(path);
      return !missing.contains(path);
    };
  }
};

// Covers a row for each action whose lookups differ, with and without a holder. Fields not named
// in a row keep their defaults. The order of the Add calls sets the row numbers in the reports:
// Picture1 is row 1, Cup2_A row 2.
RoomTable ResourceFixture() {
  RoomTable t;
  t.Add("Picture1", {.ACTION = A::rotate, .START_POS_ANCHORS = "A15", .START_ROT = -25});
  // The changed look is found by swapping the ending _A for _B, so this row asks for Cup2_A and
  // Cup2_B. As it goes into a holder, its end anchor E8 is looked up in ImageBG but not in
  // HelpImageBG.
  t.Add("Cup2_A", {.ACTION = A::moveAndChangeSprite,
                   .END_POS_ANCHOR = "E8",
                   .START_POS_ANCHORS = "A21",
                   .ITEM_HOLDER = "Door_A",
                   .DESTROY_WITH_I_H = true});
  t.Add("Sweater", {.ACTION = A::move,
                    .END_POS_ANCHOR = "E1",
                    .START_POS_ANCHORS = "A17",
                    .ITEM_HOLDER = "Door_A",
                    .DESTROY_WITH_I_H = true});
  // The key's suffix from '*' on is left out of the template path, so the row's own template and
  // PREFAB2 both come to Items/Room3/Cactus, one entry in the set. E3 is needed in the room, but
  // its hint twin is not asked for here.
  t.Add("Cactus*1", {.ACTION = A::move,
                     .END_POS_ANCHOR = "E2",
                     .START_POS_ANCHORS = "A14",
                     .END_POS_ANCHOR2 = "E3",
                     .PREFAB2 = "Cactus"});
  t.Add("Door_A", {.ACTION = A::changeSprite, .END_POS_ANCHOR = "E6", .START_POS_ANCHORS = "A19"});
  // The start anchors are a list split at ';', and each of them is looked up: A1 and A3.
  t.Add("Cobweb*1", {.ACTION = A::clean, .START_POS_ANCHORS = "A1;A3", .TOOL = T::duster});
  t.Add("Paper", {.ACTION = A::dispose, .START_POS_ANCHORS = "A8"});
  return t;
}

TEST(ContentCheck, ResourceCheckAsksForWhatBuildingTheRoomLooksUp) {
  FakeWorld world;
  EXPECT_TRUE(CheckRoomResources(3, ResourceFixture(), world.exists()).empty());
  const std::set<std::string> expected = {
      // rotate: template, start anchor and the hint twin its copy hangs under
      "Items/Room3/Picture1", "ImageBG/Room3/A15", "HelpImageBG/Room3/A15",
      // put into a holder: changed look at the anchor, but no hint copy
      "Items/Room3/Cup2_A", "Items/Room3/Cup2_B", "ImageBG/Room3/A21", "ImageBG/Room3/E8",
      "Items/Room3/Sweater", "ImageBG/Room3/A17", "ImageBG/Room3/E1",
      // alternative pair: the other end anchor and the named template
      "Items/Room3/Cactus", "ImageBG/Room3/A14", "ImageBG/Room3/E2", "HelpImageBG/Room3/E2",
      "ImageBG/Room3/E3",
      // changeSprite: changed look and its hint at the end anchor
      "Items/Room3/Door_A", "Items/Room3/Door_B", "ImageBG/Room3/A19", "ImageBG/Room3/E6",
      "HelpImageBG/Room3/E6",
      // dirt and rubbish: only where they start
      "Items/Room3/Cobweb", "ImageBG/Room3/A1", "ImageBG/Room3/A3", "Items/Room3/Paper",
      "ImageBG/Room3/A8"};
  // Comparing whole sets catches both a path the checker forgets and one it asks for needlessly,
  // such as a hint anchor for an item put into a holder.
  EXPECT_EQ(world.asked, expected);
}

TEST(ContentCheck, ResourceCheckNamesTheRowOfEachMissingPath) {
  FakeWorld world;
  // One hint anchor and one changed-state template are denied, each needed by a different row, so
  // the two reports must differ in both row and wording.
  world.missing = {"Items/Room3/Cup2_B", "HelpImageBG/Room3/A15"};
  const std::vector<std::string> problems =
      CheckRoomResources(3, ResourceFixture(), world.exists());
  const std::vector<std::string> expected = {
      "room 3 row 1 Picture1: hint anchor HelpImageBG/Room3/A15 not found",
      "room 3 row 2 Cup2_A: changed-state template Items/Room3/Cup2_B not found"};
  // Comparing the whole lists also fixes the order, row 1 before row 2, and rules out reports
  // about paths that do exist.
  EXPECT_EQ(problems, expected);
}

}  // namespace
}  // namespace game
