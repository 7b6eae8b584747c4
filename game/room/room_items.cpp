// Turning the room's table into live items on their start anchors, and the hidden hint layer.
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/device.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/text.h"
#include "game/items/item.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "game/state/items_data.h"

namespace game {

// Throws instead of returning null, so callers can use the reference without a check and a missing
// anchor is named in the error.
engine::SceneObject& RoomScene::Require(std::string_view path) {
  engine::SceneObject* o = engine::find(path);
  if (!o) throw engine::ContentError("missing scene object: " + std::string(path));
  return *o;
}

// Builds one item for each entry of the room's table. Init must come before ActiveRoom is read,
// and the total is written to its label only after the loop, because CountTask runs once per
// entry.
void RoomScene::CreateItems() {
  HintSprites.clear();
  Item::FitDragBorders();
  ItemsData::Init(selectedRoom);
  const int n = selectedRoom;

  for (const auto& [key, data] : *ItemsData::ActiveRoom) {
    GameData::CountTask();
    const std::string name(ItemNameFromKey(key));
    engine::SceneObject* item = engine::instantiate(ItemTemplatePath(n, name));

    const auto starts = StartAnchors(data);
    // The upper bound is exclusive: three anchors give an index of 0, 1 or 2. The list must hold
    // at least one name.
    const int pick = engine::random().range(0, static_cast<int>(starts.size()));
    engine::SceneObject& start_anchor =
        Require(AnchorPath(n, starts[static_cast<std::size_t>(pick)]));
    item->set_parent(&start_anchor, true);
    // The anchor's own scale is set to 1 so that it does not multiply into the table's SCALE. The
    // item's local values follow the parenting because they are relative to the anchor.
    start_anchor.set_local_scale({1, 1, 1});
    item->set_local_position({0, 0, 0});
    item->set_local_scale({data.SCALE.x, data.SCALE.y, 1});
    item->rotate(static_cast<float>(data.START_ROT));

    Item* script = item->get_component<Item>();
    if (!script)
      throw engine::ContentError("template without an Item: " + ItemTemplatePath(n, name));
    script->itemActionType = data.ACTION;
    script->startRotation = static_cast<float>(data.START_ROT);
    script->endRotation = EndRotation(data);
    script->endScaleFactor = data.END_SCALE_FACTOR;
    item->set_name(name);
    script->itemHolder = data.ITEM_HOLDER;
    script->destroyWithItemHolder = data.DESTROY_WITH_I_H;
    script->DepnedentItemsList = data.ITEMS_LIST;
    script->StartPosition = item->world_position();

    // Stays null for actions without an end anchor; BuildHintCopy then falls back to the start
    // anchor.
    engine::SceneObject* end_anchor = nullptr;
    if (UsesEndAnchor(data.ACTION)) {
      end_anchor = &Require(AnchorPath(n, data.END_POS_ANCHOR));
      script->EndPosition = end_anchor;
      script->alternativeEndPositions.clear();
      for (const auto& alt : AlternativeEndAnchors(data))
        script->alternativeEndPositions.emplace_back(&Require(AnchorPath(n, alt)));
      script->alternativePrefabsName = data.PREFAB2;
    }
    if (data.ACTION == ItemActionType::clean) {
      for (int k = 1; k <= 3; ++k) {
        // Tools are numbered from 1 but stored from 0: an item whose TOOL equals tools[1] goes on
        // layer "Tool2Interact" and raises ToolActionsLeft[1]. ToolCleaned later lowers the same
        // count.
        if (tools[static_cast<std::size_t>(k - 1)] != data.TOOL) continue;
        item->set_layer(
            engine::Engine::current().layer_index("Tool" + std::to_string(k) + "Interact"));
        state_.ToolActionsLeft[static_cast<std::size_t>(k - 1)] += 1;
      }
      // The item is the anchor's child and moves with it. StartPosition was taken earlier and
      // keeps the depth from before this shift.
      start_anchor.set_world_position(start_anchor.world_position() + engine::Vec3{0, 0, 0.1f});
    }
    if (GetsHintCopy(data)) BuildHintCopy(name, data, start_anchor, end_anchor);
  }
  // Comes after the loop because it works through HintSprites, which BuildHintCopy fills.
  FadeOutHint2();
  if (auto* all = txtAllTasks.get()) all->text = std::to_string(GameData::TotalTasks);
  if (auto* done = txtCompletedTasks.get()) done->text = "0";
}

// Places the item's changed-state template in its finished pose, on the hint layer's twin of the
// anchor where the item ends up.
void RoomScene::BuildHintCopy(const std::string& item_name, const ItemData& data,
                              engine::SceneObject& start_anchor, engine::SceneObject* end_anchor) {
  const int n = selectedRoom;
  const std::string changed = ChangedStateName(item_name);
  engine::SceneObject* copy = engine::instantiate(ItemTemplatePath(n, changed));
  copy->set_name("HLP_" + changed);
  // A rotating item finishes where it began, so its copy uses the start anchor's twin even if an
  // end anchor exists.
  const std::string& anchor_name = data.ACTION == ItemActionType::rotate || !end_anchor
                                       ? start_anchor.name()
                                       : end_anchor->name();
  engine::SceneObject& twin = Require(HintAnchorPath(n, anchor_name));
  copy->set_parent(&twin, true);
  twin.set_local_scale({1, 1, 1});
  copy->set_local_position({0, 0, 0});
  // With SCALE.x 0.5 and a factor of 1.2 the copy is 0.6 wide.
  const float f = data.END_SCALE_FACTOR;
  copy->set_local_scale({data.SCALE.x * f, data.SCALE.y * f, f});
  copy->rotate(EndRotation(data));

  // Only renderers recorded here follow SetHintLayerAlpha. Children are not searched, which is why
  // the chandelier's child is added by hand below.
  auto add_renderer = [this](engine::SceneObject& o) {
    if (auto* r = o.get_component<engine::SpriteRenderer>()) {
      r->sorting_layer = "HINT";
      HintSprites.emplace_back(r);
    }
  };
  add_renderer(*copy);
  if (copy->name() == "HLP_Chandelier" && copy->child_count() > 0 &&
      copy->child(0)->name() == "Chandelier")
    add_renderer(*copy->child(0));
  // With collider and script off, the copy cannot catch touches or behave as a live item.
  if (auto* collider = copy->get_component<engine::Collider2D>()) collider->set_enabled(false);
  if (auto* script = copy->get_component<Item>()) script->set_enabled(false);
}

// toolNo runs from 1 to 3. The count is changed through the reference, so with 4 left and 1 spot
// cleaned, 3 is both stored and returned.
int RoomScene::ToolCleaned(int toolNo, int spots) {
  int& left = state_.ToolActionsLeft[static_cast<std::size_t>(toolNo - 1)];
  left -= spots;
  return left;
}

}  // namespace game
