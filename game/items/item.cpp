/*
 * Handles taps on a room item and holds the steps its task endings share. A tap passes the input
 * gate, is offered to EasyMoves and then to a guiding tutorial, and only after those reaches the
 * action picked by itemActionType. Finishing sets bTaskCompleted, which closes the gate to later
 * input, and reports to the main camera and taskDone. Routines started by name alone, such as
 * MoveBack, are registered in describe.
 */
#include "game/items/item.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound.h"
#include "game/items/cleaning_tool.h"
#include "game/items/easy_moves.h"
#include "game/items/glow.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {

void Item::describe(engine::TypeBuilder<Item>& t) {
  t.field("SnapItemOffset", &Item::SnapItemOffset)
      .method("FadeOut_CleaningTool", &Item::FadeOut_CleaningTool)
      .method("ChangeSprite", &Item::ChangeSprite)
      .method("Rotate", &Item::Rotate)
      .method("EraseSprite", &Item::EraseSprite)
      .routine("SnapToPosition", &Item::SnapToPosition)
      .routine("MoveBack", &Item::MoveBack)
      .routine("CiscenjeJeUToku", &Item::CiscenjeJeUToku);
}

void Item::start() {
  // Saved because a drag overwrites the renderer's order with 10; SetDragLook puts this value
  // back.
  if (auto* r = Renderer()) sortingOrder = r->sorting_order;
}

void Item::update() {
  // A pause ends the drag: the item goes home rather than land under a popup.
  if ((GameData::bOutOfTime || RoomScene::bPause) && bDrag) {
    start_routine("MoveBack");
    // With bDrag off, later events of the same gesture are ignored, no drop is judged, and the
    // next frame does not start another MoveBack.
    bDrag = false;
  }
}

engine::SpriteRenderer* Item::Renderer() const {
  return object().get_component<engine::SpriteRenderer>();
}

// Shared by taps and, through RefusesTakingUp, by drags. Running out of time is not tested here,
// so callers check it themselves.
bool Item::InputGateRefuses() const {
  return bTaskCompleted || RoomScene::bPause || CleaningTool::activeToolNo > 0 ||
         !MenuManager::activeMenu.empty();
}

void Item::FinalTaskPause() const {
  // Counts this task as if already done: with 9 of 10 completed, 9 + 1 equals 10 and LastTaskBegun
  // is called; with 8 nothing happens.
  if (GameData::CompletedTasks + 1 != GameData::TotalTasks) return;
  RoomScene::LastTaskBegun();
}

// Must run while the object still exists, since its world position goes with the message. Without
// a main camera the message is skipped, but taskDone still fires.
void Item::ReportTask() {
  if (engine::SceneObject* cam = engine::Engine::current().find_with_tag("MainCamera"))
    cam->send_required_message("TaskCompleted", object().world_position());
  taskDone.fire();
}

void Item::MakeInert(engine::SceneObject& o) const {
  if (auto* collider = o.get_component<engine::Collider2D>()) collider->set_enabled(false);
  if (auto* item = o.get_component<Item>()) item->set_enabled(false);
}

void Item::on_pointer_click(const engine::PointerEvent& e) {
  if (InputGateRefuses()) return;
  if (EasyMoves::TapItem(*this, PointerWorld(e.screen))) return;
  if (Tutorial::Guiding()) {
    // While the tutorial guides, the only tap acted on is one on a changeSprite item named like
    // F2Start's first child; the return below swallows the others.
    const Tutorial* tut = Tutorial::Instance;
    engine::SceneObject* shown = tut && tut->F2Start ? tut->F2Start->child(0) : nullptr;
    if (Tutorial::TutorialPhase == TutorialStep::awaitTap &&
        itemActionType == ItemActionType::changeSprite && shown &&
        shown->name() == object().name()) {
      ChangeSprite();
      Sound(&SoundManager::Play_ToolClick);
    }
    return;
  }
  if (GameData::bOutOfTime) return;
  switch (itemActionType) {
    case ItemActionType::rotate:
      Rotate();
      Sound(&SoundManager::Play_ToolClick);
      break;
    case ItemActionType::changeSprite:
      ChangeSprite();
      break;
    case ItemActionType::eraseSprite:
      EraseSprite();
      break;
    default:
      // Not a thing to tap, but the finger still hears that it touched something.
      Sound(&SoundManager::Play_Tick);
      break;
  }
}

void Item::ChangeSprite() {
  // Other items add their names to ContainingItemsList through PutIntoHolder, each ended by ";".
  // Searching with the ";" keeps "Toy" from matching the start of "Toys;". An empty requirement
  // list blocks nothing.
  for (const auto& part : SplitList(DepnedentItemsList, EmptyPieces::drop)) {
    if (ContainingItemsList.find(part + ";") == std::string::npos) {
      Sound(&SoundManager::Play_Error);
      return;
    }
  }
  FinalTaskPause();
  engine::SceneObject* changed = engine::instantiate(
      ItemTemplatePath(RoomScene::selectedRoom, ChangedStateName(object().name())));
  if (engine::SceneObject* anchor = EndPosition.get()) {
    // Set to 1 so the anchor's own scale does not multiply the local scale given to the new object
    // below.
    anchor->set_local_scale({1, 1, 1});
    changed->set_parent(anchor, true);
  }
  changed->set_local_position({0, 0, 0});
  engine::Vec3 s = object().local_scale();
  s = {s.x * endScaleFactor, s.y * endScaleFactor, s.z * endScaleFactor};
  object().set_local_scale(s);
  changed->set_local_scale({s.x * endScaleFactor, s.y * endScaleFactor, s.z * endScaleFactor});
  changed->rotate(endRotation);
  MakeInert(*changed);
  bTaskCompleted = true;
  ReportTask();
  Sound(&SoundManager::Play_ToolClick);
  start_routine("CiscenjeJeUToku");
  // The old picture vanishes at once while the object lives through the half-second hold;
  // CiscenjeJeUToku then destroys it only because it finds this renderer disabled.
  if (auto* r = Renderer()) r->set_enabled(false);
}

void Item::SetGlow() {
  if (engine::SceneObject* g = engine::find("GLOW"))
    if (auto* glow = g->get_component<Glow>()) glow->ActiveItem = &object();
}

void Item::ReleaseGlow() {
  if (engine::SceneObject* g = engine::find("GLOW"))
    if (auto* glow = g->get_component<Glow>()) glow->ActiveItem = {};
}

engine::Vec3 Item::PointerWorld(engine::Vec2 screen) const {
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->screen_to_world(screen) : engine::Vec3{screen.x, screen.y, 0};
}

}  // namespace game
