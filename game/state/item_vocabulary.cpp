/*
 * Translates between the text of the room tables and the values the game works with: enumerator
 * names, item names cut from keys, lists split at ';' and paths built from a room number. The
 * functions depend only on their arguments and two constant name tables, so they can be called in
 * any order.
 */
#include "game/state/item_vocabulary.h"

namespace game {
namespace {

// Indexed by enumerator value.
constexpr std::array<std::string_view, kItemActionTypeCount> kActionNames = {
    "rotate", "move", "moveAndChangeSprite", "dispose", "clean", "changeSprite", "eraseSprite",
    "hide",   "none"};
// Must follow the order of ToolType, because lookups in both directions treat the position as the
// enumerator's value.
constexpr std::array<std::string_view, kToolTypeCount> kToolNames = {
    "mop", "cloth", "glass", "duster", "sponge", "broom", "brush", "none"};

template <class Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  // Matching is exact, so a misspelt name or one in another case ends here and the caller decides
  // what to do.
  return std::nullopt;
}

std::string RoomPath(std::string_view root, int room, std::string_view name) {
  std::string path(root);
  path += "/Room";
  path += std::to_string(room);
  path += '/';
  path += name;
  return path;
}

}  // namespace

std::string_view ToName(ItemActionType action) {
  // at() throws for a value outside the table instead of reading past it.
  return kActionNames.at(static_cast<std::size_t>(action));
}
std::string_view ToName(ToolType tool) {
  return kToolNames.at(static_cast<std::size_t>(tool));
}

std::optional<ItemActionType> ItemActionTypeFromName(std::string_view name) {
  return FromName<ItemActionType>(kActionNames, name);
}
std::optional<ToolType> ToolTypeFromName(std::string_view name) {
  return FromName<ToolType>(kToolNames, name);
}

float EndRotation(const ItemData& data) {
  // A row that gives no end rotation finishes at the angle it started with.
  return data.END_ROT == kEndRotNotGiven ? static_cast<float>(data.START_ROT) : data.END_ROT;
}

bool UsesEndAnchor(ItemActionType action) {
  return action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite ||
         action == ItemActionType::changeSprite;
}

bool GetsHintCopy(const ItemData& data) {
  switch (data.ACTION) {
    case ItemActionType::rotate:
    case ItemActionType::changeSprite:
      return true;
    case ItemActionType::move:
    case ItemActionType::moveAndChangeSprite:
      // An item destroyed with its holder gets no hint copy.
      return !data.DESTROY_WITH_I_H;
    default:
      return false;
  }
}

std::string_view ItemNameFromKey(std::string_view key) {
  // Without a '*', find returns npos and substr then takes the whole key.
  return key.substr(0, key.find('*'));
}

std::string ChangedStateName(std::string_view item_name) {
  std::string name(item_name);
  // Replaces every "_A", not just the first, so "Sock_A_A1" becomes "Sock_B_B1". The search goes
  // on behind each replaced pair.
  for (std::size_t at = name.find("_A"); at != std::string::npos; at = name.find("_A", at + 2)) {
    name[at + 1] = 'B';
  }
  return name;
}

std::vector<std::string> SplitList(std::string_view list, EmptyPieces empty) {
  std::vector<std::string> pieces;
  while (true) {
    const std::size_t end = list.find(';');
    const std::string_view piece = list.substr(0, end);
    // "A1;;A3" gives three pieces when empty ones are kept and two when they are dropped. An empty
    // list gives one empty piece or none, and a trailing ';' counts as one more empty piece.
    if (!piece.empty() || empty == EmptyPieces::keep) pieces.emplace_back(piece);
    if (end == std::string_view::npos) return pieces;
    list.remove_prefix(end + 1);
  }
}

std::vector<std::string> StartAnchors(const ItemData& data) {
  // Empty pieces are kept so that a missing start anchor shows up as an empty name.
  return SplitList(data.START_POS_ANCHORS, EmptyPieces::keep);
}
std::vector<std::string> AlternativeEndAnchors(const ItemData& data) {
  // Empty pieces are dropped, so an empty field means no alternatives.
  return SplitList(data.END_POS_ANCHOR2, EmptyPieces::drop);
}
std::vector<std::string> AlternativeTemplates(const ItemData& data) {
  return SplitList(data.PREFAB2, EmptyPieces::drop);
}
std::vector<std::string> HeldItemNames(const ItemData& data) {
  return SplitList(data.ITEMS_LIST, EmptyPieces::drop);
}

std::string ItemTemplatePath(int room, std::string_view template_name) {
  return RoomPath("Items", room, template_name);
}
std::string AnchorPath(int room, std::string_view anchor) {
  return RoomPath("ImageBG", room, anchor);
}
std::string HintAnchorPath(int room, std::string_view anchor) {
  return RoomPath("HelpImageBG", room, anchor);
}

}  // namespace game
