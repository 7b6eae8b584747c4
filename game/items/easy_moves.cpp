/*
 * Turns taps into moves through one shared choice, chosen_. TapItem and TapTool take the taps that
 * reached an item or tool and set tap_taken_; update() finds the other taps in the raw finger
 * events and clears that flag at its end. So an item's or tool's tap has to arrive before update()
 * runs in that frame, or it would be handled twice.
 */
#include "game/items/easy_moves.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "game/audio/sound.h"
#include "game/items/cleaning_tool.h"
#include "game/items/glow.h"
#include "game/items/item.h"
#include "game/state/grown_ups.h"

namespace game {
namespace {
void GlowOn(engine::SceneObject* place) {
  if (engine::SceneObject* g = engine::find("GLOW"))
    if (auto* glow = g->get_component<Glow>()) glow->ActiveItem = place;
}
}  // namespace

void EasyMoves::start() {
  ResetClassState();
}

// The old highlight goes off before the new one comes on: items share one glow, so the other order
// would put out the glow of the item just chosen.
void EasyMoves::Choose(engine::SceneObject* chosen) {
  engine::SceneObject* before = chosen_.get();
  if (auto* tool = before ? before->get_component<CleaningTool>() : nullptr)
    tool->ShowChosen(false);
  if (before && before->get_component<Item>()) GlowOn(nullptr);
  chosen_ = chosen;
  if (!chosen) return;
  if (auto* item = chosen->get_component<Item>()) GlowOn(item->FreePlace());
  if (auto* tool = chosen->get_component<CleaningTool>()) tool->ShowChosen(true);
}

// False means the choice did not use the tap. A chosen item is then still chosen and the callers
// let it go, whereas a tool is let go before it tries to clean.
bool EasyMoves::TapWithChoice(engine::Vec3 world) {
  engine::SceneObject* chosen = chosen_.get();
  if (!chosen) return false;
  if (Item* item = chosen->get_component<Item>()) {
    engine::SceneObject* place = item->RefusesTakingUp() ? nullptr : item->PlaceNear(world);
    if (!place) return false;
    Choose(nullptr);
    item->GlideOnto(*place);
    return true;
  }
  CleaningTool* tool = chosen->get_component<CleaningTool>();
  Choose(nullptr);
  return tool && tool->CleanAt(world);
}

bool EasyMoves::TapItem(Item& item, engine::Vec3 world) {
  if (!GrownUps::EasyMoves()) return false;
  tap_taken_ = true;
  if (TapWithChoice(world)) return true;
  // Read before Choose(nullptr), which would wipe the answer.
  const bool again = chosen_.get() == &item.object();
  Choose(nullptr);
  if (again) return true;  // a second tap lets it go
  if (item.RefusesTakingUp() || !item.FreePlace()) return false;
  Sound(&SoundManager::Play_ToolClick);
  Choose(&item.object());
  return true;
}

void EasyMoves::TapTool(CleaningTool& tool) {
  if (!GrownUps::EasyMoves()) return;
  tap_taken_ = true;
  const bool again = chosen_.get() == &tool.object();
  Choose(nullptr);
  if (again || !tool.CanTakeUp()) return;
  Sound(&SoundManager::Play_ToolClick);
  Choose(&tool.object());
}

// Read from the fingers themselves: a finger on nothing claims no gesture, so the pointer's own
// state never sees it.
void EasyMoves::update() {
  for (const engine::PointerInput& e : engine::input().frame_events()) {
    if (e.phase == engine::PointerPhase::down) pressed_at_[e.finger] = e.screen;
    if (e.phase != engine::PointerPhase::up) continue;
    const auto down = pressed_at_.find(e.finger);
    if (down == pressed_at_.end()) continue;
    // Only the press and lift points count: with a threshold of 10 px, 9 px apart is a tap and 10
    // px is not.
    const bool tap = engine::distance(down->second, e.screen) < engine::drag_threshold_px();
    pressed_at_.erase(down);
    const engine::Camera* cam = engine::Camera::main();
    if (tap && !tap_taken_ && chosen_ && cam && !TapWithChoice(cam->screen_to_world(e.screen)))
      Choose(nullptr);
  }
  tap_taken_ = false;
}

}  // namespace game
