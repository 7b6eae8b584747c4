/*
 * Compares the item tables of the eight rooms with expected data written out by hand, from single
 * fields up to the grand total of rows. Rows pinned in full live in one list, while the key order
 * and action order of rooms 2 to 8 live in two maps, and the tests load a room and walk its table
 * against these. Rows that are not pinned in full are held to a looser pattern chosen by their
 * action. The expected data overlaps, so changing the action of a pinned row in rooms 2 to 8 means
 * editing the row list, the action map and the size table together.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/state/content_check.h"
#include "game/state/items_data.h"

namespace game {
namespace {

using A = ItemActionType;
using T = ToolType;

// clang-format off
// Rows the room design fixes in every column.
struct GivenRow {
  // The row number starts at 1 and counts from the top of the room's table, including rows that
  // are not listed here. In room 2, "Door" has row 7 because six cleaning rows come before it, so
  // it sits at index 6 of that room's key list. Inserting a row higher up in a room shifts the
  // number of each row below it.
  int room, row;
  // A key does not identify a row across rooms: "Shorts" appears in rooms 1, 2 and 7 with
  // different data. Room and row locate the entry, and the key then confirms that the right one
  // was found. It is compared whole, including an ending such as "*1".
  const char* key;
  // A field left out of the braces takes the default from ItemData and is still compared, so
  // omitting a column pins it just as much as writing it. Designators must follow the order in
  // which ItemData declares its fields, or the list does not compile.
  ItemData data;
};
// Some rows depend on each other. A row with ITEMS_LIST is named as ITEM_HOLDER by the rows it
// holds: in room 1, "Drawer" lists five items and those five name "Drawer". The list of "Door_A"
// in room 3 says "Cup2_B" and "Plate_B", while the rows are keyed "Cup2_A" and "Plate_A". Rows
// with PREFAB2 come in mirrored pairs: in room 3, "Cactus*1" ends at E2 with E3 as second anchor,
// and "Cactus*2" the reverse. Change both sides together. Room 1 must stay complete and in table
// order, because a test rebuilds its key list from here.
const GivenRow kGivenRows[] = {
    {1, 1, "Cobweb*1", {.ACTION = A::clean, .SCALE = {40, 40}, .START_POS_ANCHORS = "A1;A3", .START_ROT = -45, .TOOL = T::duster}},
    {1, 2, "Cobweb*2", {.ACTION = A::clean, .SCALE = {30, 30}, .START_POS_ANCHORS = "A2", .TOOL = T::duster}},
    {1, 3, "Stain*1", {.ACTION = A::clean, .SCALE = {35, 35}, .START_POS_ANCHORS = "A4;A5", .START_ROT = -170, .TOOL = T::sponge}},
    {1, 4, "Stain*2", {.ACTION = A::clean, .SCALE = {30, 30}, .START_POS_ANCHORS = "A6", .START_ROT = 28, .TOOL = T::sponge}},
    {1, 5, "Dirt*1", {.ACTION = A::clean, .SCALE = {40, 30}, .START_POS_ANCHORS = "A7;A9", .TOOL = T::brush}},
    {1, 6, "Dirt*2", {.ACTION = A::clean, .SCALE = {40, 30}, .START_POS_ANCHORS = "A8", .TOOL = T::brush}},
    {1, 7, "Pillow_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E2", .START_POS_ANCHORS = "A18;A34", .END_ROT = 0.01f}},
    {1, 8, "Knob_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E5", .START_POS_ANCHORS = "A21;A30", .END_ROT = 0.01f}},
    {1, 9, "Blanket_A", {.ACTION = A::changeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E7", .START_POS_ANCHORS = "A23", .END_ROT = 0.01f}},
    {1, 10, "LampShade_A", {.ACTION = A::changeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E9", .START_POS_ANCHORS = "A25", .END_ROT = -90}},
    {1, 11, "Drawer", {.ACTION = A::eraseSprite, .SCALE = {37, 35}, .START_POS_ANCHORS = "A11", .START_ROT = 90, .END_ROT = 90, .ITEMS_LIST = "Benkica;Sweater;Sock2;Sock1;Shorts"}},
    {1, 12, "Candle", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E8", .START_POS_ANCHORS = "A24", .END_ROT = 0.01f}},
    {1, 13, "Sweater", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.6f, .END_POS_ANCHOR = "E1", .START_POS_ANCHORS = "A17;A32", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {1, 14, "Benkica", {.ACTION = A::move, .SCALE = {39, 39}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E4", .START_POS_ANCHORS = "A20", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {1, 15, "Sock2", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E10", .START_POS_ANCHORS = "A26;A35", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {1, 16, "Sock1", {.ACTION = A::move, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E11", .START_POS_ANCHORS = "A27;A28;A33", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {1, 17, "Shorts", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E3", .START_POS_ANCHORS = "A19;A31", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {1, 18, "Picture1", {.ACTION = A::rotate, .START_POS_ANCHORS = "A15", .START_ROT = -25, .END_ROT = 0.01f}},
    {1, 19, "Picture2", {.ACTION = A::rotate, .START_POS_ANCHORS = "A16", .START_ROT = 15, .END_ROT = 0.01f}},
    {1, 20, "Picture3", {.ACTION = A::rotate, .START_POS_ANCHORS = "A14", .START_ROT = -15, .END_ROT = 0.01f}},
    {1, 21, "Rocket", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E12", .START_POS_ANCHORS = "A29;A36", .START_ROT = 90, .END_ROT = 90}},
    {1, 22, "PalmTree", {.ACTION = A::move, .END_POS_ANCHOR = "E6", .START_POS_ANCHORS = "A10"}},
    {1, 23, "BabyMonitor", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E14", .START_POS_ANCHORS = "A12"}},
    {1, 24, "PictureFrame", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A13", .END_ROT = 0.01f}},
    {2, 7, "Door", {.ACTION = A::eraseSprite, .SCALE = {36, 35}, .START_POS_ANCHORS = "A10", .ITEMS_LIST = "HairCurlers;HairBrushRound;HairGel;HairDryer;HairBrushFlat"}},
    {2, 8, "HairCurlers", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E12", .START_POS_ANCHORS = "A22;A36", .ITEM_HOLDER = "Door", .DESTROY_WITH_I_H = true}},
    {2, 9, "HairBrushRound", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E13", .START_POS_ANCHORS = "A23;A35", .ITEM_HOLDER = "Door", .DESTROY_WITH_I_H = true}},
    {2, 10, "HairGel", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A25", .START_ROT = 90, .ITEM_HOLDER = "Door", .DESTROY_WITH_I_H = true}},
    {2, 11, "HairDryer", {.ACTION = A::move, .SCALE = {30, 30}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E16", .START_POS_ANCHORS = "A26;A37", .ITEM_HOLDER = "Door", .DESTROY_WITH_I_H = true}},
    {2, 12, "HairBrushFlat", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E17", .START_POS_ANCHORS = "A27", .START_ROT = 90, .ITEM_HOLDER = "Door", .DESTROY_WITH_I_H = true}},
    {2, 13, "DoorWashingMachine_A", {.ACTION = A::changeSprite, .SCALE = {40, 40}, .END_POS_ANCHOR = "E11", .START_POS_ANCHORS = "A34", .END_ROT = 90, .ITEMS_LIST = "Shorts;Sweater;Benkica;Sock1;Sock2"}},
    {2, 14, "Shorts", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.701f, .END_POS_ANCHOR = "E1", .START_POS_ANCHORS = "A11", .ITEM_HOLDER = "DoorWashingMachine_A"}},
    {2, 15, "Sweater", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.701f, .END_POS_ANCHOR = "E2", .START_POS_ANCHORS = "A12", .ITEM_HOLDER = "DoorWashingMachine_A"}},
    {2, 16, "Benkica", {.ACTION = A::move, .SCALE = {40, 40}, .END_SCALE_FACTOR = 0.701f, .END_POS_ANCHOR = "E3", .START_POS_ANCHORS = "A13", .ITEM_HOLDER = "DoorWashingMachine_A"}},
    {2, 17, "Sock1", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.701f, .END_POS_ANCHOR = "E4", .START_POS_ANCHORS = "A14", .ITEM_HOLDER = "DoorWashingMachine_A"}},
    {2, 18, "Sock2", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.701f, .END_POS_ANCHOR = "E5", .START_POS_ANCHORS = "A15", .ITEM_HOLDER = "DoorWashingMachine_A"}},
    {3, 14, "Cup", {.ACTION = A::move, .SCALE = {36, 36}, .END_POS_ANCHOR = "E1", .START_POS_ANCHORS = "A13", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {3, 15, "Cactus*1", {.ACTION = A::move, .SCALE = {36, 36}, .END_POS_ANCHOR = "E2", .START_POS_ANCHORS = "A14", .END_POS_ANCHOR2 = "E3", .PREFAB2 = "Cactus"}},
    {3, 16, "Cactus*2", {.ACTION = A::move, .SCALE = {36, 36}, .END_POS_ANCHOR = "E3", .START_POS_ANCHORS = "A15", .END_POS_ANCHOR2 = "E2", .PREFAB2 = "Cactus"}},
    {3, 18, "Bread", {.ACTION = A::move, .SCALE = {42, 42}, .END_POS_ANCHOR = "E5", .START_POS_ANCHORS = "A18", .ITEM_HOLDER = "BreadBoxLid_A", .DESTROY_WITH_I_H = true}},
    {3, 19, "Door_A", {.ACTION = A::changeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E6", .START_POS_ANCHORS = "A19", .START_ROT = 90, .END_ROT = 0.01f, .ITEMS_LIST = "Cup;Cup2_B;Plate_B"}},
    {3, 20, "BreadBoxLid_A", {.ACTION = A::changeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E7", .START_POS_ANCHORS = "A20", .ITEMS_LIST = "Bread"}},
    {3, 21, "Cup2_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E8", .START_POS_ANCHORS = "A21", .START_ROT = 90, .END_ROT = -1, .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {3, 22, "Plate_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E9", .START_POS_ANCHORS = "A22", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {4, 7, "Picture1", {.ACTION = A::rotate, .SCALE = {30, 32}, .START_POS_ANCHORS = "A7", .END_ROT = 8}},
    {4, 8, "Picture2", {.ACTION = A::rotate, .SCALE = {30, 32}, .START_POS_ANCHORS = "A8", .END_ROT = -8}},
    {4, 9, "Lamp1", {.ACTION = A::rotate, .SCALE = {36, 36}, .START_POS_ANCHORS = "A9", .END_ROT = -33}},
    {4, 10, "Lamp3", {.ACTION = A::rotate, .SCALE = {36, 36}, .START_POS_ANCHORS = "A10", .END_ROT = -20}},
    {4, 11, "Chandelier", {.ACTION = A::rotate, .SCALE = {36, 36}, .START_POS_ANCHORS = "A11", .START_ROT = 5, .END_ROT = -2}},
    {4, 12, "Crown", {.ACTION = A::rotate, .SCALE = {36, 36}, .START_POS_ANCHORS = "A12", .START_ROT = -15, .END_ROT = 10}},
    {4, 13, "VaseAndFlowers", {.ACTION = A::rotate, .SCALE = {30, 30}, .START_POS_ANCHORS = "A13", .END_ROT = 18}},
    {4, 22, "Cactus*1", {.ACTION = A::move, .END_POS_ANCHOR = "E9", .START_POS_ANCHORS = "A22", .END_POS_ANCHOR2 = "E10", .PREFAB2 = "Cactus"}},
    {4, 23, "Cactus*2", {.ACTION = A::move, .END_POS_ANCHOR = "E10", .START_POS_ANCHORS = "A23", .END_POS_ANCHOR2 = "E9", .PREFAB2 = "Cactus"}},
    {4, 27, "CoffeeCup*1", {.ACTION = A::move, .END_POS_ANCHOR = "E14", .START_POS_ANCHORS = "A27;A40", .END_POS_ANCHOR2 = "E15", .PREFAB2 = "CoffeeCup"}},
    {4, 28, "CoffeeCup*2", {.ACTION = A::move, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A28;A36", .END_POS_ANCHOR2 = "E14", .PREFAB2 = "CoffeeCup"}},
    {5, 10, "Scissors_A", {.ACTION = A::moveAndChangeSprite, .END_POS_ANCHOR = "E1", .START_POS_ANCHORS = "A5", .END_ROT = 91}},
    {5, 12, "Pencil_A", {.ACTION = A::moveAndChangeSprite, .END_POS_ANCHOR = "E3", .START_POS_ANCHORS = "A8;A9", .END_ROT = 85}},
    {5, 14, "GreenBook_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {55, 55}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E13", .START_POS_ANCHORS = "A39", .START_ROT = -90, .END_ROT = 0.01f}},
    {5, 15, "BlueBook_A", {.ACTION = A::moveAndChangeSprite, .END_SCALE_FACTOR = 0.8f, .END_POS_ANCHOR = "E14", .START_POS_ANCHORS = "A41", .START_ROT = -90, .END_ROT = 0.01f}},
    {5, 16, "BrownBook_A", {.ACTION = A::moveAndChangeSprite, .END_SCALE_FACTOR = 1.2f, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A42", .END_ROT = 0.01f}},
    {5, 17, "LampSpring_A", {.ACTION = A::changeSprite, .END_POS_ANCHOR = "E4", .START_POS_ANCHORS = "A10", .END_ROT = 42}},
    {5, 31, "Painting3", {.ACTION = A::rotate, .START_POS_ANCHORS = "A25", .END_ROT = -8}},
    {5, 32, "Painting2", {.ACTION = A::rotate, .START_POS_ANCHORS = "A26", .END_ROT = 6}},
    {5, 33, "Chandelier", {.ACTION = A::rotate, .START_POS_ANCHORS = "A38", .START_ROT = 8, .END_ROT = -2}},
    {5, 34, "Clock", {.ACTION = A::rotate, .SCALE = {53, 53}, .START_POS_ANCHORS = "A43", .END_ROT = -5}},
    {5, 35, "Curtain", {.ACTION = A::eraseSprite, .SCALE = {110, 110}, .START_POS_ANCHORS = "A40"}},
    {6, 19, "TeaPot", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E1", .START_POS_ANCHORS = "A21;A22", .START_ROT = 90, .END_ROT = 90}},
    {6, 21, "FlowerPot1", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E3", .START_POS_ANCHORS = "A24;A25", .START_ROT = -90, .END_ROT = -90, .END_POS_ANCHOR2 = "E4", .PREFAB2 = "FlowerPot2"}},
    {6, 22, "FlowerPot2", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E4", .START_POS_ANCHORS = "A26;A27", .START_ROT = -90, .END_ROT = -90, .END_POS_ANCHOR2 = "E3", .PREFAB2 = "FlowerPot1"}},
    {6, 23, "Lego1", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E5", .START_POS_ANCHORS = "A28", .END_POS_ANCHOR2 = "E6", .PREFAB2 = "Lego2"}},
    {6, 24, "Lego2", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E6", .START_POS_ANCHORS = "A29;A30", .END_POS_ANCHOR2 = "E5", .PREFAB2 = "Lego1"}},
    {6, 25, "Puppy", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E7", .START_POS_ANCHORS = "A31", .START_ROT = 90, .END_ROT = 90}},
    {6, 28, "TeaCup1", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E11", .START_POS_ANCHORS = "A36;A37", .END_POS_ANCHOR2 = "E12", .PREFAB2 = "TeaCup2"}},
    {6, 29, "TeaCup2", {.ACTION = A::move, .SCALE = {35, 35}, .END_POS_ANCHOR = "E12", .START_POS_ANCHORS = "A38;A39", .END_POS_ANCHOR2 = "E11", .PREFAB2 = "TeaCup1"}},
    {6, 30, "LetterBricks", {.ACTION = A::move, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E10", .START_POS_ANCHORS = "A34;A35", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 31, "Ball", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E13", .START_POS_ANCHORS = "A40", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 32, "RubberDucky", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E14", .START_POS_ANCHORS = "A41", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 33, "Airplane", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A42", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 34, "Car", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E16", .START_POS_ANCHORS = "A43", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 35, "Elephant", {.ACTION = A::move, .SCALE = {25, 25}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E17", .START_POS_ANCHORS = "A44", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 36, "Octopuss", {.ACTION = A::move, .SCALE = {25, 25}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E18", .START_POS_ANCHORS = "A45", .ITEM_HOLDER = "ToyChestLid_A", .DESTROY_WITH_I_H = true}},
    {6, 37, "ToyChestLid_A", {.ACTION = A::changeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E19", .START_POS_ANCHORS = "A46", .END_ROT = 0.01f, .ITEMS_LIST = "Ball;RubberDucky;Airplane;LetterBricks;Car;Elephant;Octopuss"}},
    {6, 38, "Book_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E20", .START_POS_ANCHORS = "A47", .END_ROT = 0}},
    {6, 39, "Book2_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E21", .START_POS_ANCHORS = "A48", .END_ROT = 90}},
    {7, 10, "Drawer", {.ACTION = A::eraseSprite, .SCALE = {35, 35}, .START_POS_ANCHORS = "A10", .ITEMS_LIST = "Shorts;Sock1;Sock2;Sock3;Sock4"}},
    {7, 26, "Stool_A", {.ACTION = A::changeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E5", .START_POS_ANCHORS = "A28", .END_ROT = -90}},
    {7, 33, "Shirt_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {35, 35}, .END_POS_ANCHOR = "E13", .START_POS_ANCHORS = "A37", .END_ROT = 90}},
    {7, 34, "Shorts", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E14", .START_POS_ANCHORS = "A38", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {7, 35, "Sock1", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A39", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {7, 36, "Sock2", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E16", .START_POS_ANCHORS = "A40", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {7, 37, "Sock3", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E17", .START_POS_ANCHORS = "A41", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {7, 38, "Sock4", {.ACTION = A::move, .SCALE = {35, 35}, .END_SCALE_FACTOR = 0.001f, .END_POS_ANCHOR = "E18", .START_POS_ANCHORS = "A42", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {8, 10, "Drawer", {.ACTION = A::eraseSprite, .SCALE = {36, 36}, .START_POS_ANCHORS = "A10", .ITEMS_LIST = "Bracelete;Necklace;Tiara"}},
    {8, 11, "Door_A", {.ACTION = A::changeSprite, .SCALE = {34, 35}, .END_POS_ANCHOR = "E1", .START_POS_ANCHORS = "A11", .END_ROT = 0.01f, .ITEMS_LIST = "Comb;Wig2;Wig1;HairStraightener;HairCurlers;HairDryer;HairBrushFlat;HairBrushRound;Powder"}},
    {8, 14, "GreenBook_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {51, 51}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E4", .START_POS_ANCHORS = "A14"}},
    {8, 15, "PinkBook_A", {.ACTION = A::moveAndChangeSprite, .SCALE = {51, 51}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E5", .START_POS_ANCHORS = "A15"}},
    {8, 21, "Chandelier", {.ACTION = A::rotate, .SCALE = {40, 40}, .START_POS_ANCHORS = "A21", .START_ROT = 5, .END_ROT = -2}},
    {8, 22, "Lamp", {.ACTION = A::rotate, .SCALE = {30, 30}, .START_POS_ANCHORS = "A22", .END_ROT = 5}},
    {8, 23, "Picture1", {.ACTION = A::rotate, .SCALE = {25, 25}, .START_POS_ANCHORS = "A23", .END_ROT = -9}},
    {8, 24, "Picture2", {.ACTION = A::rotate, .SCALE = {30, 30}, .START_POS_ANCHORS = "A24", .START_ROT = -18, .END_ROT = -3}},
    {8, 27, "Powder", {.ACTION = A::move, .SCALE = {32, 32}, .END_SCALE_FACTOR = 0.8f, .END_POS_ANCHOR = "E13", .START_POS_ANCHORS = "A27", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 29, "HairBrushRound", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E15", .START_POS_ANCHORS = "A29", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 30, "HairBrushFlat", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E16", .START_POS_ANCHORS = "A30", .START_ROT = 90, .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 31, "HairDryer", {.ACTION = A::move, .SCALE = {28, 28}, .END_SCALE_FACTOR = 0.6f, .END_POS_ANCHOR = "E17", .START_POS_ANCHORS = "A31", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 32, "HairCurlers", {.ACTION = A::move, .SCALE = {36, 36}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E18", .START_POS_ANCHORS = "A32", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 33, "HairStraightener", {.ACTION = A::move, .SCALE = {30, 30}, .END_SCALE_FACTOR = 0.7f, .END_POS_ANCHOR = "E19", .START_POS_ANCHORS = "A33", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 34, "Wig1", {.ACTION = A::move, .SCALE = {30, 30}, .END_SCALE_FACTOR = 0.8f, .END_POS_ANCHOR = "E20", .START_POS_ANCHORS = "A34", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 35, "Wig2", {.ACTION = A::move, .SCALE = {30, 30}, .END_SCALE_FACTOR = 0.8f, .END_POS_ANCHOR = "E21", .START_POS_ANCHORS = "A35", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 36, "Comb", {.ACTION = A::move, .SCALE = {33, 33}, .END_SCALE_FACTOR = 0.8f, .END_POS_ANCHOR = "E22", .START_POS_ANCHORS = "A36", .ITEM_HOLDER = "Door_A", .DESTROY_WITH_I_H = true}},
    {8, 37, "Bracelete", {.ACTION = A::move, .SCALE = {33, 33}, .END_SCALE_FACTOR = 0.45f, .END_POS_ANCHOR = "E23", .START_POS_ANCHORS = "A37", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {8, 38, "Necklace", {.ACTION = A::move, .SCALE = {33, 33}, .END_SCALE_FACTOR = 0.45f, .END_POS_ANCHOR = "E24", .START_POS_ANCHORS = "A38", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
    {8, 39, "Tiara", {.ACTION = A::move, .SCALE = {33, 33}, .END_SCALE_FACTOR = 0.45f, .END_POS_ANCHOR = "E25", .START_POS_ANCHORS = "A39", .ITEM_HOLDER = "Drawer", .DESTROY_WITH_I_H = true}},
};

// Every room's keys in table order (room 1's are all in kGivenRows).
const std::map<int, std::vector<std::string>> kKeys = {
    {2, {"Cobweb*1", "Cobweb*2", "Stain*1", "Stain*2", "Dirt*1", "Dirt*2", "Door", "HairCurlers", "HairBrushRound", "HairGel", "HairDryer", "HairBrushFlat", "DoorWashingMachine_A", "Shorts", "Sweater", "Benkica", "Sock1", "Sock2", "Apple1", "Apple2", "ShampooPurple", "Sponge", "SoapBotle", "Towel_A", "HeartBottle_A", "ToothBrush_A", "ToothPaste_A"}},
    {3, {"Cobweb*1", "Cobweb*2", "Dirt*1", "Dirt*2", "Stain*1", "Stain*2", "Stain*3", "AppleBad*1", "AppleBad*2", "CrumpledPaper*1", "CrumpledPaper*2", "BrokenPlate", "BananaBad", "Cup", "Cactus*1", "Cactus*2", "Vinegar", "Bread", "Door_A", "BreadBoxLid_A", "Cup2_A", "Plate_A", "Salt_A", "Heart_A", "CuttingBoard_A", "Fork_A", "Spoon_A", "Knife_A", "Glowe_A", "TeaTowel_A"}},
    {4, {"Cobweb*1", "Cobweb*2", "Stain*1", "Stain*2", "Dirt*1", "Dirt*2", "Picture1", "Picture2", "Lamp1", "Lamp3", "Chandelier", "Crown", "VaseAndFlowers", "Blanket_A", "BookBlue_A", "BookPink_A", "Doily_A", "Flowers_A", "WheelScrew_A", "Cushion_A", "Curtain_A", "Cactus*1", "Cactus*2", "CandleBlue", "CandleWhite", "TeddyBear", "CoffeeCup*1", "CoffeeCup*2", "Kitty", "AppleBad*1", "AppleBad*2", "Paper", "CrumpledPaper1*1", "CrumpledPaper1*2", "BananaBad"}},
    {5, {"Cobweb*1", "Cobweb*2", "Cobweb*3", "Stain*1", "Stain*2", "Stain*3", "Dirt*1", "Dirt*2", "Dirt*3", "Scissors_A", "Pen_A", "Pencil_A", "PinkBook_A", "GreenBook_A", "BlueBook_A", "BrownBook_A", "LampSpring_A", "Vase_A", "Box", "Quill", "PinkCandle", "PalmTree", "BlueCandle", "CoffeeCup", "Paper", "BrokenPlate", "CrumpledPaper1*1", "CrumpledPaper1*2", "Apple", "Banana", "Painting3", "Painting2", "Chandelier", "Clock", "Curtain"}},
    {6, {"Cobweb*1", "Cobweb*2", "Cobweb*3", "Stain*1", "Stain*2", "Dirt*1", "Dirt*2", "Apple*1", "Apple*2", "Banana", "CrumpledPaper*1", "CrumpledPaper*2", "BrokenPlate", "Poster", "MushrumShade", "O", "Note", "Painting", "TeaPot", "LavaLamp", "FlowerPot1", "FlowerPot2", "Lego1", "Lego2", "Puppy", "Kitty", "TeddyBear", "TeaCup1", "TeaCup2", "LetterBricks", "Ball", "RubberDucky", "Airplane", "Car", "Elephant", "Octopuss", "ToyChestLid_A", "Book_A", "Book2_A"}},
    {7, {"Cobweb*1", "Cobweb*2", "Cobweb*3", "Stain*1", "Stain*2", "Stain*3", "Dirt*1", "Dirt*2", "Dirt*3", "Drawer", "Picture1", "Picture2", "Picture3", "BrokenPlate", "CrumpledPaper*1", "CrumpledPaper*2", "CrumpledPaper*3", "AppleBad*1", "AppleBad*2", "BananaBad", "Shoes1", "Shoe2", "Shoe3", "Shoe4", "Shoe5", "Stool_A", "Vase_A", "Knob_A", "Vest_A", "Sweater_A", "Benka_A", "Jacket_A", "Shirt_A", "Shorts", "Sock1", "Sock2", "Sock3", "Sock4"}},
    {8, {"Cobweb*1", "Cobweb*2", "Cobweb*3", "Stain*1", "Stain*2", "Stain*3", "Dirt*1", "Dirt*2", "Dirt*3", "Drawer", "Door_A", "Perfume_A", "Poster_A", "GreenBook_A", "PinkBook_A", "Shoe_A", "Brush_A", "Flower_A", "EyeShadow_A", "Brush2_A", "Chandelier", "Lamp", "Picture1", "Picture2", "CandlePink", "CandleWhite", "Powder", "Perfume2", "HairBrushRound", "HairBrushFlat", "HairDryer", "HairCurlers", "HairStraightener", "Wig1", "Wig2", "Comb", "Bracelete", "Necklace", "Tiara"}},
};

// The action of every row of rooms 2 to 8, in table order.
const std::map<int, std::vector<ItemActionType>> kActions = {
    {2, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::eraseSprite, A::move, A::move, A::move, A::move, A::move, A::changeSprite, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite}},
    {3, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::move, A::move, A::move, A::move, A::move, A::changeSprite, A::changeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite}},
    {4, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::rotate, A::rotate, A::rotate, A::rotate, A::rotate, A::rotate, A::rotate, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::changeSprite, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose}},
    {5, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::changeSprite, A::changeSprite, A::move, A::move, A::move, A::move, A::move, A::move, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::rotate, A::rotate, A::rotate, A::rotate, A::eraseSprite}},
    {6, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::rotate, A::rotate, A::rotate, A::rotate, A::rotate, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::changeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite}},
    {7, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::eraseSprite, A::rotate, A::rotate, A::rotate, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::dispose, A::move, A::move, A::move, A::move, A::move, A::changeSprite, A::changeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::move, A::move, A::move, A::move, A::move}},
    {8, {A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::clean, A::eraseSprite, A::changeSprite, A::changeSprite, A::changeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::moveAndChangeSprite, A::rotate, A::rotate, A::rotate, A::rotate, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move, A::move}},
};
// clang-format on

const RoomTable& Room(int room) {
  // Init comes before the lookup on each call, so a test that gets its table here does not rely on
  // another test having loaded the room. That matters when tests are filtered or shuffled.
  ItemsData::Init(room);
  // The result of Table is dereferenced without a check, so the room must be one that has a table;
  // the callers here pass 1 to 8. The caller gets a reference, and the entries are not copied.
  return *ItemsData::Table(room);
}

// The entry at 1-based `row`.
const RoomTable::Entry& RowOf(const RoomTable& table, int row) {
  // Row 1 is zero steps from begin() and row 24 is 23 steps. The row must lie between 1 and the
  // table size, since one past the last row would dereference end(), which is undefined. The
  // caller has to check this first.
  return *std::next(table.begin(), row - 1);
}

// Uses EXPECT rather than ASSERT, so one run reports each column that differs instead of stopping
// at the first. A failure points at a line in this helper, and the caller's trace says which row
// it was. A field added to ItemData stays unchecked for the pinned rows until it gets a line here.
void ExpectSameRow(const ItemData& got, const ItemData& want) {
  // Enums are compared through their names so that a failure prints a readable word instead of a
  // raw value.
  EXPECT_EQ(ToName(got.ACTION), ToName(want.ACTION));
  EXPECT_EQ(got.SCALE.x, want.SCALE.x);
  EXPECT_EQ(got.SCALE.y, want.SCALE.y);
  // Floats are compared exactly, with no tolerance, so close values stay distinct. "Shorts"
  // expects 0.7f in room 1 but 0.701f in room 2, and swapping them fails.
  EXPECT_EQ(got.END_SCALE_FACTOR, want.END_SCALE_FACTOR);
  EXPECT_EQ(got.END_POS_ANCHOR, want.END_POS_ANCHOR);
  EXPECT_EQ(got.START_POS_ANCHORS, want.START_POS_ANCHORS);
  EXPECT_EQ(got.START_ROT, want.START_ROT);
  // Zero and 0.01f are different expectations here: in room 6, row 37 wants 0.01f and row 38 wants
  // exactly 0. Rounding one to the other breaks the match.
  EXPECT_EQ(got.END_ROT, want.END_ROT);
  EXPECT_EQ(ToName(got.TOOL), ToName(want.TOOL));
  EXPECT_EQ(got.ITEM_HOLDER, want.ITEM_HOLDER);
  // This differs between holders. Room 2 items held by "Door" expect true, while those held by
  // "DoorWashingMachine_A" leave the field at its default.
  EXPECT_EQ(got.DESTROY_WITH_I_H, want.DESTROY_WITH_I_H);
  EXPECT_EQ(got.ITEMS_LIST, want.ITEMS_LIST);
  EXPECT_EQ(got.END_POS_ANCHOR2, want.END_POS_ANCHOR2);
  EXPECT_EQ(got.PREFAB2, want.PREFAB2);
}

// Looks up each pinned row by position, then compares its key and its fields. A row inserted or
// removed above a pinned one shows up as a key mismatch, because the lookup lands on a neighbour.
// Extra rows after the last pinned one go unnoticed here and are left to the tests on key order
// and row counts.
TEST(RoomContent, FixedRowsAreCopiedFieldByField) {
  for (const GivenRow& given : kGivenRows) {
    // Adds the position to each failure raised in this pass of the loop, including those from the
    // helper, whose own line number is the same for all rows.
    SCOPED_TRACE("room " + std::to_string(given.room) + " row " + std::to_string(given.row));
    const RoomTable& table = Room(given.room);
    // Keeps the lookup below from stepping past the end of a table that is too short. ASSERT
    // leaves the whole test, so pinned rows later in the list are not checked once this fails. The
    // cast avoids comparing a signed with an unsigned number.
    ASSERT_LE(given.row, static_cast<int>(table.size()));
    const auto& [key, data] = RowOf(table, given.row);
    EXPECT_EQ(key, given.key);
    ExpectSameRow(data, given.data);
  }
}

// Closes the gap left by the row-by-row check for room 1: a 25th row would pass there, but makes
// the two key lists differ in length here. Room 1 is missing from the key and action maps, so this
// test is what fixes its key order.
TEST(RoomContent, RoomOneIsExactlyItsFixedRows) {
  std::vector<std::string> keys;
  // Keys are collected in the order they are listed, without sorting by row number. Room 1 rows
  // listed out of order would fail this test even if their row numbers were right.
  for (const GivenRow& given : kGivenRows) {
    if (given.room == 1) keys.push_back(given.key);
  }
  std::vector<std::string> got;
  for (const auto& entry : Room(1))
    got.push_back(entry.first);
  EXPECT_EQ(got, keys);
}

// Covers rooms 2 to 8, including the rows that are not pinned in full. Keys and actions are
// gathered in one walk but compared as two separate lists, so a wrong action on a correctly placed
// key fails only the second comparison. The row with index n in the key map must be the row with
// index n in the action map.
TEST(RoomContent, KeysAndActionsKeepTheirTableOrder) {
  for (const auto& [room, keys] : kKeys) {
    SCOPED_TRACE(room);
    const RoomTable& table = Room(room);
    std::vector<std::string> got_keys;
    // Holds names instead of enum values so that a mismatch prints two readable lists.
    std::vector<std::string_view> got_actions, want_actions;
    for (const auto& [key, data] : table) {
      got_keys.push_back(key);
      got_actions.push_back(ToName(data.ACTION));
    }
    // The at() call throws if a room has keys but no actions, which GoogleTest reports as a failed
    // test. A room added to the key map therefore needs an entry in the action map too.
    for (ItemActionType action : kActions.at(room))
      want_actions.push_back(ToName(action));
    // Vector equality covers length as well as order, so a missing, extra or swapped row fails.
    EXPECT_EQ(got_keys, keys);
    EXPECT_EQ(got_actions, want_actions);
  }
}

// Counts rows by action and by tool without regard to order. In each line of the size table the
// first seven numbers are actions and the last three are tools. Room 3 reads 7+0+5+10+2+0+6 = 30
// rows, and its tools 2+2+3 = 7 equal its clean count. The tool numbers add up to the clean count
// in the other rooms as well, so adding a clean row means raising two columns.
TEST(RoomContent, RowsPerActionAndToolMatchTheRoomSizes) {
  // clean, rotate, move, moveAndChangeSprite, changeSprite, eraseSprite, dispose | duster brush
  // sponge
  const std::array<std::array<int, 10>, 8> sizes = {{
      {6, 3, 10, 2, 2, 1, 0, 2, 2, 2},
      {6, 0, 15, 4, 1, 1, 0, 2, 2, 2},
      {7, 0, 5, 10, 2, 0, 6, 2, 2, 3},
      {6, 7, 8, 7, 1, 0, 6, 2, 2, 2},
      {9, 4, 6, 7, 2, 1, 6, 3, 3, 3},
      {7, 5, 18, 2, 1, 0, 6, 3, 2, 2},
      {9, 3, 10, 6, 2, 1, 7, 3, 3, 3},
      {9, 4, 15, 7, 3, 1, 0, 3, 3, 3},
  }};
  // The position in this array selects the column of the size table, so both must keep the same
  // order. Reordering one alone would compare the count of one action with the size of another.
  const A order[] = {A::clean,        A::rotate,      A::move,   A::moveAndChangeSprite,
                     A::changeSprite, A::eraseSprite, A::dispose};
  // These line up with columns 7, 8 and 9 of the size table, which is where the offset in the tool
  // loop comes from.
  const T tools[] = {T::duster, T::brush, T::sponge};
  int total = 0;
  // The bound matches the eight lines of the size table, which is indexed with room - 1. Another
  // room needs a new line there, a higher bound here and a new total at the end.
  for (int room = 1; room <= 8; ++room) {
    SCOPED_TRACE(room);
    // Reading a missing key with [] inserts a zero. An action that a room does not use, such as
    // eraseSprite in room 3, therefore compares as 0 with no special case.
    std::map<A, int> by_action;
    std::map<T, int> by_tool;
    for (const auto& [key, data] : Room(room)) {
      ++by_action[data.ACTION];
      // Rows without a tool are left out, so the tool counts cover only rows that carry one.
      if (data.TOOL != T::none) ++by_tool[data.TOOL];
      ++total;
    }
    // Sums the expected numbers, not the counted ones. Comparing this sum with the real table size
    // catches a row whose action is not among the seven columns, which the comparisons per action
    // would miss.
    int rows = 0;
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(by_action[order[i]], sizes[room - 1][i]) << ToName(order[i]);
      rows += sizes[room - 1][i];
    }
    EXPECT_EQ(static_cast<int>(Room(room).size()), rows);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(by_tool[tools[i]], sizes[room - 1][7 + i]) << ToName(tools[i]);
    }
  }
  // The room sizes are 24, 27, 30, 35, 35, 39, 38 and 39, which add up to 267. This still fails
  // when a table and its line of sizes are changed together, so adding or removing a row has to be
  // repeated here.
  EXPECT_EQ(total, 267);
}

// Rows the design leaves to us follow the pattern of their action.
TEST(RoomContent, AuthoredRowsFollowThePatternOfTheirAction) {
  // Holds the room and row of each pinned entry, so the walk below can skip them and judge only
  // the rest.
  std::set<std::pair<int, int>> fixed;
  for (const GivenRow& given : kGivenRows)
    fixed.emplace(given.room, given.row);
  // Both counters run across all the rooms visited and are checked once after the loops. Only rows
  // that are not pinned add to them.
  int turned_dirt = 0;
  int turned_changers = 0;
  // Starts at 2 because each row of room 1 is pinned, which leaves nothing to judge there.
  for (int room = 2; room <= ItemsData::kRoomCount; ++room) {
    // Counts rows from 1 to match the numbering of the pinned list.
    int number = 0;
    for (const auto& entry : Room(room)) {
      const auto& [key, d] = entry;
      // The increment sits inside the lookup so that it also happens for skipped rows; moving it
      // below the continue would put the numbering out of step. In room 2, rows 7 to 18 are
      // pinned, so rows 1 to 6 and 19 to 27 go on to the checks.
      if (fixed.contains({room, ++number})) continue;
      SCOPED_TRACE("room " + std::to_string(room) + " row " + std::to_string(number) + " " + key);
      const bool square = d.SCALE.x == d.SCALE.y;
      // Both axes must lie in the range, and both ends count as inside. The lambda captures entry
      // instead of d because some compilers refuse to capture a structured binding.
      const auto scale_in = [&entry](float low, float high) {
        const auto& scale = entry.second.SCALE;
        return scale.x >= low && scale.x <= high && scale.y >= low && scale.y <= high;
      };
      const std::size_t starts = StartAnchors(d).size();
      // A row that is not pinned may neither hold items nor be held. An item added to a drawer or
      // cupboard therefore has to be pinned in full, or it fails here. The conditions share one
      // check, so the failure does not say which field broke it.
      EXPECT_TRUE(d.ITEM_HOLDER.empty() && d.ITEMS_LIST.empty() && !d.DESTROY_WITH_I_H);
      // The same goes for rows with a second end anchor, which exist only as pinned pairs.
      EXPECT_TRUE(d.END_POS_ANCHOR2.empty() && d.PREFAB2.empty());
      EXPECT_EQ(d.END_SCALE_FACTOR, 1.0f);
      switch (d.ACTION) {
        case A::clean:
          // There is no square check for cleaning rows, so a scale of 40 by 30 passes here,
          // although it would fail for a move row.
          EXPECT_TRUE(scale_in(25, 45));
          // The range applies only to rows that are not pinned. "Stain*1" in room 1 starts at -170
          // and would fail it.
          EXPECT_TRUE(d.START_ROT >= -25 && d.START_ROT <= 148);
          EXPECT_EQ(d.END_ROT, -999.0f);
          EXPECT_TRUE(starts == 1 || starts == 2);
          // The comparison yields 0 or 1, so this counts the rows that start turned. No clean row
          // of rooms 2 to 8 is pinned, so all 53 of them pass through here.
          turned_dirt += d.START_ROT != 0;
          break;
        case A::move:
          EXPECT_TRUE(square && scale_in(30, 45));
          EXPECT_EQ(d.START_ROT, 0);
          EXPECT_EQ(d.END_ROT, -999.0f);
          EXPECT_TRUE(starts == 1 || starts == 2);
          break;
        case A::moveAndChangeSprite:
          EXPECT_TRUE(square && scale_in(30, 45));
          // Only these five start angles are accepted, unlike the cleaning rows, where a whole
          // range is allowed.
          EXPECT_TRUE(std::set<int>({0, -90, -25, 25, 90}).contains(d.START_ROT));
          EXPECT_TRUE(d.END_ROT == -999.0f || d.END_ROT == 0.01f);
          EXPECT_TRUE(starts == 1 || starts == 2);
          // Pinned rows do not count, so "Cup2_A" in room 3, which starts at 90, adds nothing.
          turned_changers += d.START_ROT != 0;
          break;
        case A::dispose:
          EXPECT_TRUE(square && scale_in(35, 45));
          EXPECT_EQ(d.START_ROT, 0);
          // One start anchor is the rule, and "Apple" in room 5 is the single exception with two.
          // The room is part of the test, so the same key elsewhere would still need exactly one.
          // END_ROT is not checked for this action.
          EXPECT_EQ(starts, room == 5 && key == "Apple" ? 2u : 1u);
          break;
        case A::changeSprite:
          // The two axes have different lower limits: 21 by 22 passes, while 22 by 21 fails. The
          // scale need not be square, and neither the start angle nor the number of start anchors
          // is checked for this action.
          EXPECT_TRUE(d.SCALE.x >= 21 && d.SCALE.y >= 22 && scale_in(21, 55));
          EXPECT_TRUE(d.END_ROT == -999.0f || d.END_ROT == 0.01f);
          break;
        case A::rotate:
          // Scale is one exact value here, not a range. Pinned rotate rows are free to differ, as
          // "Clock" in room 5 does with 53 by 53.
          EXPECT_EQ(d.SCALE, (ItemScale{35, 35}));
          EXPECT_TRUE(d.START_ROT >= -20 && d.START_ROT <= 70);
          EXPECT_EQ(d.END_ROT, 0.01f);
          break;
        default:
          // Reached by eraseSprite among others. The eraseSprite rows of rooms 2, 5, 7 and 8 are
          // all pinned, so a new one must be pinned too or it fails here. The failure is not
          // fatal, and the walk goes on to the next row.
          ADD_FAILURE() << "no authored row has the action " << ToName(d.ACTION);
      }
    }
  }
  // Exact totals over rooms 2 to 8. The range checks above accept a start angle of 0, so these two
  // lines are what notices a turned row being reset to 0. Turning or straightening a row means
  // updating the matching number.
  EXPECT_EQ(turned_dirt, 8);
  EXPECT_EQ(turned_changers, 5);
}

// Runs the game's own content check on the real data and passes when it returns no problems. Each
// returned text becomes a separate failure that does not stop the loop, so one run shows the full
// list.
TEST(RoomContent, TheCheckerFindsNothingWrongWithTheRealRooms) {
  for (const std::string& problem : CheckContent())
    ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace game
