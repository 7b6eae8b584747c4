#pragma once
// The words of a room's content: what an item asks of the player, which tool cleans it, the record
// of one table row, and how item keys and names become templates and anchors.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// NOTE: the values are part of the content and of saved tables; never renumber.
enum class ItemActionType : int32_t {
  rotate = 0,
  move = 1,
  moveAndChangeSprite = 2,
  dispose = 3,
  clean = 4,
  changeSprite = 5,
  eraseSprite = 6,
  hide = 7,  // declared only: nothing uses or handles it
  none = 8,  // declared only: nothing uses or handles it
};
inline constexpr int kItemActionTypeCount = 9;

// Only duster, sponge and brush are real tools; the others are declared values without a tool.
enum class ToolType : int32_t {
  mop = 0,
  cloth = 1,
  glass = 2,
  duster = 3,
  sponge = 4,
  broom = 5,
  brush = 6,
  none = 7,
};
inline constexpr int kToolTypeCount = 8;

// The enumerator's own name ("moveAndChangeSprite", "duster"), as the content files write it.
std::string_view ToName(ItemActionType action);
std::string_view ToName(ToolType tool);
std::optional<ItemActionType> ItemActionTypeFromName(std::string_view name);
std::optional<ToolType> ToolTypeFromName(std::string_view name);

struct ItemScale {
  float x = 45.0f;
  float y = 45.0f;
  bool operator==(const ItemScale&) const = default;
};

// Only exactly this END_ROT means "not given"; 0.01 is a real (upright) end angle.
inline constexpr float kEndRotNotGiven = -999.0f;

// One row of a room table. Field names and order are those of the content files.
struct ItemData {
  ItemActionType ACTION = ItemActionType::rotate;
  ItemScale SCALE;                // local x, y scale when created; z is 1
  float END_SCALE_FACTOR = 1.0f;  // applied when the item reaches its end, and to its hint copy
  std::string END_POS_ANCHOR;     // for move, moveAndChangeSprite and changeSprite rows
  std::string START_POS_ANCHORS;  // ";"-separated; one is drawn at random per room start
  int32_t START_ROT = 0;          // degrees about the screen axis
  float END_ROT = kEndRotNotGiven;
  ToolType TOOL = ToolType::none;  // for clean rows
  std::string ITEM_HOLDER;         // item name of the holder this item goes into
  bool DESTROY_WITH_I_H = false;   // becomes a child of the holder once in place
  std::string ITEMS_LIST;          // on a holder: what must be in it first (";"-separated)
  std::string END_POS_ANCHOR2;     // ";"-separated alternative end anchors
  std::string PREFAB2;             // templates parallel to END_POS_ANCHOR2

  bool operator==(const ItemData&) const = default;
};

// The end angle a finished item shows: END_ROT, or START_ROT when END_ROT is not given.
float EndRotation(const ItemData& data);

// Does the row's action take it to an end anchor (and so need END_POS_ANCHOR)?
bool UsesEndAnchor(ItemActionType action);

// Does the row show a copy in its finished look on the hint layer? Not what vanishes into its
// holder.
bool GetsHintCopy(const ItemData& data);

// "Cobweb*2" -> "Cobweb"; a key without '*' is its own item name.
std::string_view ItemNameFromKey(std::string_view key);

// The template of an item's finished look: every "_A" becomes "_B" ("Pillow_A" -> "Pillow_B").
std::string ChangedStateName(std::string_view item_name);

enum class EmptyPieces { keep, drop };
// Splits a ";" list. Keeping empty pieces, "" gives one empty piece and "A1;" gives two.
std::vector<std::string> SplitList(std::string_view list, EmptyPieces empty);

// START_POS_ANCHORS keeps empty pieces, so the random draw sees every slot the row wrote.
std::vector<std::string> StartAnchors(const ItemData& data);
// END_POS_ANCHOR2 and PREFAB2 drop empty pieces.
std::vector<std::string> AlternativeEndAnchors(const ItemData& data);
std::vector<std::string> AlternativeTemplates(const ItemData& data);
// ITEMS_LIST drops empty pieces.
std::vector<std::string> HeldItemNames(const ItemData& data);

// Resource path of an item's template: "Items/Room3/Cactus".
std::string ItemTemplatePath(int room, std::string_view template_name);
// Scene path of an anchor, "ImageBG/Room3/E2", and of its twin in the hint layer.
std::string AnchorPath(int room, std::string_view anchor);
std::string HintAnchorPath(int room, std::string_view anchor);

}  // namespace game
