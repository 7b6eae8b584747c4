/*
 * Feeds room tables as JSON text to ReadRoomTable, which fills the table passed in and returns its
 * complaints as strings. One test gives it broken input and checks the wording and what stays in
 * the table; the other sends a full row through ItemDataToJson and back.
 */
#include "game/state/room_file.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using A = ItemActionType;
using T = ToolType;

TEST(RoomFile, MalformedRowsAreReportedAndLeftOut) {
  // Rows are counted from 1, so the 7 after a good row is row 2. Once a row's key is known it
  // joins the prefix, as in "room 5 row 1 A".
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"key": "A"},)", "room 5: not valid JSON: "},
      {R"({"key": "A"})", "room 5: the table is not a JSON array of rows"},
      {R"([{"key": "A"}, 7])", "room 5 row 2: not a JSON object"},
      {R"([{"ACTION": "move"}])", "room 5 row 1: no \"key\" text"},
      {R"([{"key": ""}])", "room 5 row 1: no \"key\" text"},
      {R"([{"key": "A", "ACTOIN": "move"}])", "room 5 row 1 A: unknown field ACTOIN"},
      {R"([{"key": "A", "ACTION": "Move"}])",
       "room 5 row 1 A: ACTION: expected one of rotate, move, moveAndChangeSprite, dispose, clean, "
       "changeSprite, eraseSprite, hide, none, got \"Move\""},
      {R"([{"key": "A", "TOOL": 3}])", "room 5 row 1 A: TOOL: expected one of mop, cloth, glass, "},
      {R"([{"key": "A", "SCALE": [40]}])", "room 5 row 1 A: SCALE: expected [x, y], got [40]"},
      {R"([{"key": "A", "START_ROT": 12.5}])",
       "room 5 row 1 A: START_ROT: expected a whole number, got 12.5"},
      {R"([{"key": "A", "END_ROT": "-999"}])", "room 5 row 1 A: END_ROT: expected a number"},
      {R"([{"key": "A", "DESTROY_WITH_I_H": 1}])",
       "room 5 row 1 A: DESTROY_WITH_I_H: expected true or false, got 1"},
      {R"([{"key": "A", "ITEMS_LIST": ["B"]}])", "room 5 row 1 A: ITEMS_LIST: expected text"},
      {R"([{"key": "A"}, {"key": "A", "ACTION": "move"}])",
       "room 5 row 2 A: the key is already used by an earlier row"},
      {R"([{"key": "A"}, {"key": "B", "ACTION": "move", "ACTION": "clean"}])",
       "room 5 row 2: ACTION given twice"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    RoomTable table;
    const std::vector<std::string> problems = ReadRoomTable(5, text, table);
    // Exactly one problem per case, so one mistake must not set off further messages. A failure
    // here ends the whole test, not just this case.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    // Only the start is compared, which lets an expected text stop before the parser's own wording
    // or a long list of choices.
    EXPECT_EQ(problems[0].substr(0, std::string_view(expected).size()), expected);
    // A good row ahead of a bad one may stay, but "B" must not get in, nor a second "A" when the
    // key repeats.
    EXPECT_LE(table.size(), 1u);
    for (const auto& entry : table)
      EXPECT_EQ(entry.first, "A");
  }
}

TEST(RoomFile, ARowWrittenOutReadsBackTheSame) {
  // 0.701f and 0.01f have no exact binary form, so the written digits must be enough to give back
  // the very same float.
  const ItemData data = {.ACTION = A::moveAndChangeSprite,
                         .SCALE = {21, 22.5f},
                         .END_SCALE_FACTOR = 0.701f,
                         .END_POS_ANCHOR = "E3",
                         .START_POS_ANCHORS = "A1;;A2",
                         .START_ROT = -170,
                         .END_ROT = 0.01f,
                         .TOOL = T::mop,
                         .ITEM_HOLDER = "Door_A",
                         .DESTROY_WITH_I_H = true,
                         .ITEMS_LIST = "Cup;Cup2_B",
                         .END_POS_ANCHOR2 = "E4",
                         .PREFAB2 = "Cup2_B"};
  // The key is not part of the ItemData above, so it is put in first and update adds the fields to
  // it.
  nlohmann::ordered_json row = {{"key", "Cup2_A*1"}};
  row.update(ItemDataToJson(data));

  RoomTable table;
  // The reader accepts only an array, hence the brackets around the single row.
  ASSERT_TRUE(ReadRoomTable(1, "[" + row.dump() + "]", table).empty());
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.front().first, "Cup2_A*1");
  EXPECT_TRUE(table.front().second == data);
}

}  // namespace
}  // namespace game
