/*
 * Pins down how item content is read: the defaults of a row, the names and numbers of actions and
 * tools, and the helpers that take keys, lists and paths apart. Tables of input and expected
 * result drive most checks, and each case stands alone with no scene or store behind it. The last
 * test covers which tools a room number gives.
 */
#include "game/state/item_vocabulary.h"

#include <gtest/gtest.h>

#include "game/items/cleaning_tool.h"
#include "game/state/items_data.h"

namespace game {
namespace {

TEST(ItemData, NewRecordHoldsTheDefaultsARowLeavesOut) {
  const ItemData data;
  EXPECT_EQ(data.ACTION, ItemActionType::rotate);
  EXPECT_EQ(data.SCALE.x, 45.0f);
  EXPECT_EQ(data.SCALE.y, 45.0f);
  EXPECT_EQ(data.END_SCALE_FACTOR, 1.0f);
  EXPECT_EQ(data.START_ROT, 0);
  // This value stands for an end angle the row left out; EndRotation then uses the start angle
  // instead.
  EXPECT_EQ(data.END_ROT, -999.0f);
  EXPECT_EQ(data.TOOL, ToolType::none);
  EXPECT_FALSE(data.DESTROY_WITH_I_H);
  for (const std::string* text : {&data.END_POS_ANCHOR, &data.START_POS_ANCHORS, &data.ITEM_HOLDER,
                                  &data.ITEMS_LIST, &data.END_POS_ANCHOR2, &data.PREFAB2}) {
    EXPECT_EQ(*text, "");
  }
}

TEST(ItemData, OnlyExactlyMinus999LeavesTheEndAngleToTheStartAngle) {
  const struct {
    int start;
    // A start of 90 with -999 ends at 90, but with 0.01 it ends at 0.01. Zero is a real angle too,
    // so 90 with 0 ends at 0 and must not be taken for a missing value.
    float end, want;
  } cases[] = {{90, -999.0f, 90.0f}, {-45, -999.0f, -45.0f}, {90, 0.01f, 0.01f}, {90, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    ItemData data;
    data.START_ROT = c.start;
    data.END_ROT = c.end;
    EXPECT_EQ(EndRotation(data), c.want) << c.start << " / " << c.end;
  }
}

// Each name goes to its value and back again, so a reordered enum, a renamed entry or a mismatch
// between the two directions fails here.
TEST(ItemVocabulary, EnumNamesAndValuesAreTheOnesTheContentUses) {
  const std::pair<const char*, int> actions[] = {
      {"rotate", 0},      {"move", 1},  {"moveAndChangeSprite", 2},
      {"dispose", 3},     {"clean", 4}, {"changeSprite", 5},
      {"eraseSprite", 6}, {"hide", 7},  {"none", 8}};
  for (const auto& [name, value] : actions) {
    const std::optional<ItemActionType> action = ItemActionTypeFromName(name);
    // Stops the test on an unknown name, since the lines below dereference the optional.
    ASSERT_TRUE(action) << name;
    EXPECT_EQ(static_cast<int32_t>(*action), value) << name;
    EXPECT_EQ(ToName(*action), name);
  }
  const std::pair<const char*, int> tools[] = {{"mop", 0},    {"cloth", 1},  {"glass", 2},
                                               {"duster", 3}, {"sponge", 4}, {"broom", 5},
                                               {"brush", 6},  {"none", 7}};
  for (const auto& [name, value] : tools) {
    const std::optional<ToolType> tool = ToolTypeFromName(name);
    ASSERT_TRUE(tool) << name;
    EXPECT_EQ(static_cast<int32_t>(*tool), value) << name;
    EXPECT_EQ(ToName(*tool), name);
  }
  // Names match exactly: capitals, a trailing space or an empty string give no value. That differs
  // from "none", which is a valid name in both enums.
  for (const char* unknown : {"", "Clean", "move ", "Duster"}) {
    EXPECT_FALSE(ItemActionTypeFromName(unknown)) << unknown;
    EXPECT_FALSE(ToolTypeFromName(unknown)) << unknown;
  }
}

TEST(ItemNames, ItemNameIsTheKeyUpToItsFirstAsterisk) {
  // "A*1*2" is cut at the first asterisk and gives "A", not "A*1". A key without one is its own
  // name, and one that starts with it gives an empty name.
  const std::pair<const char*, const char*> cases[] = {{"Cobweb*2", "Cobweb"},
                                                       {"Drawer", "Drawer"},
                                                       {"CrumpledPaper1*12", "CrumpledPaper1"},
                                                       {"A*1*2", "A"},
                                                       {"*3", ""}};
  for (const auto& [key, name] : cases)
    EXPECT_EQ(ItemNameFromKey(key), name) << key;
}

TEST(ItemNames, ChangedStateNameReplacesEveryUnderscoreA) {
  // The replacement works on plain text anywhere in the name, not just at its end, so
  // "Door_Ajar_A" turns into "Door_Bjar_B". It heeds case, and a name without "_A" comes back
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {{"Pillow_A", "Pillow_B"},
                                                       {"Cup2_A", "Cup2_B"},
                                                       {"Drawer", "Drawer"},
                                                       {"Door_Ajar_A", "Door_Bjar_B"},
                                                       {"_A_A", "_B_B"},
                                                       {"Sock_a", "Sock_a"},
                                                       {"", ""}};
  for (const auto& [name, changed] : cases)
    EXPECT_EQ(ChangedStateName(name), changed) << name;
}

TEST(ItemNames, ListsKeepOrDropEmptyPieces) {
  using Pieces = std::vector<std::string>;
  // Keeping gives one piece more than there are semicolons: ";E3;;" has three and splits into four
  // pieces, of which dropping leaves just "E3". An empty list is one empty piece when kept and no
  // pieces when dropped.
  const struct {
    const char* list;
    Pieces keep, drop;
  } cases[] = {
      {"", {""}, {}},
      {"A1", {"A1"}, {"A1"}},
      {"A27;A28;A33", {"A27", "A28", "A33"}, {"A27", "A28", "A33"}},
      {"A1;", {"A1", ""}, {"A1"}},
      {";E3;;", {"", "E3", "", ""}, {"E3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitList(c.list, EmptyPieces::keep), c.keep) << '"' << c.list << '"';
    EXPECT_EQ(SplitList(c.list, EmptyPieces::drop), c.drop) << '"' << c.list << '"';
  }
  ItemData data;
  data.START_POS_ANCHORS = "A1;";
  data.END_POS_ANCHOR2 = "E3;";
  // The two fields follow different rules: a trailing semicolon adds an empty start anchor but no
  // alternative end anchor. Code that walks the start anchors has to expect an empty name.
  EXPECT_EQ(StartAnchors(data), (Pieces{"A1", ""}));
  EXPECT_EQ(AlternativeEndAnchors(data), (Pieces{"E3"}));
}

TEST(ItemNames, PathsCarryTheRoomNumberInDecimal) {
  EXPECT_EQ(ItemTemplatePath(3, "Cactus"), "Items/Room3/Cactus");
  EXPECT_EQ(AnchorPath(1, "A1"), "ImageBG/Room1/A1");
  EXPECT_EQ(HintAnchorPath(8, "E25"), "HelpImageBG/Room8/E25");
}

TEST(CleaningTool, EveryRoomHasDusterBrushSpongeAndNoOtherNumberHasTools) {
  using Tools = std::array<ToolType, 3>;
  // The arrays are compared place by place, so the order counts as well as the set of tools.
  const Tools room_tools = {ToolType::duster, ToolType::brush, ToolType::sponge};
  const Tools no_tools = {ToolType::none, ToolType::none, ToolType::none};
  constexpr int kLast = ItemsData::kRoomCount;
  // Both ends of the room range are tried along with the numbers just outside them, which must
  // give three times none.
  const std::pair<int, Tools> cases[] = {{1, room_tools},       {5, room_tools},
                                         {kLast, room_tools},   {0, no_tools},
                                         {kLast + 1, no_tools}, {-1, no_tools}};
  for (const auto& [room, tools] : cases) {
    EXPECT_EQ(CleaningTool::ReturnRoomTools(room), tools) << room;
  }
}

}  // namespace
}  // namespace game
