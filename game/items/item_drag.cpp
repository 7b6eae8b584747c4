// Dragging an item: following the finger inside the visible screen, judging the drop (end anchor,
// alternatives, trash) and the two routines that finish it.
#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound.h"
#include "game/items/glide.h"
#include "game/items/item.h"
#include "game/items/wiggle.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {
namespace {

// World units; rubbish is judged by this radius where other draggable items use SnapItemOffset.
constexpr float kTrashRadius = 0.5f;
// Drag limits in reference pixels (1080 to the screen's height): how far a dragged item's centre
// keeps from the screen's edges, so most of it shows, and the depth of the row of controls along
// the top edge. Every place of a room lies further in than these, so each stays reachable.
constexpr float kDragEdge = 50;
constexpr float kDragTopRow = 130;

bool IsDraggable(ItemActionType a) {
  return a == ItemActionType::move || a == ItemActionType::moveAndChangeSprite ||
         a == ItemActionType::dispose;
}

// An anchor an item is gliding onto is taken, though the item is not under it yet.
bool IsClaimed(const engine::SceneObject* anchor) {
  // Covers the time between the drop and the landing, when the anchor still has no child to show
  // that it is taken.
  for (const Item* item : engine::Engine::current().find_objects_of_type<Item>())
    if (item->bSnapping && item->EndPosition.get() == anchor) return true;
  return false;
}

// The distance test is strict, so a drop exactly at `reach` misses. IsClaimed comes last because
// it walks the scene's items.
bool IsFreeAndNear(const engine::SceneObject* anchor, engine::Vec3 at, float reach) {
  return anchor && anchor->child_count() == 0 &&
         engine::distance(at, anchor->world_position()) < reach && !IsClaimed(anchor);
}

}  // namespace

void Item::FitDragBorders() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    // Wide open rather than zero: on_drag clamps to these limits, and zeros would pin a dragged
    // item to the origin.
    constexpr float kFar = std::numeric_limits<float>::max();
    LeftBorder = BottomBorder = -kFar;
    RightBorder = TopBorder = kFar;
    return;
  }
  // The whole room, not only the part in view: a zoomed view pans as the item nears its edge.
  const engine::Engine& e = engine::Engine::current();
  const engine::Vec2 home = cam->object().world_position().xy();
  // size is half the visible height, so the aspect ratio gives half the width: size 5.4 on a 1920
  // by 1080 screen gives 9.6.
  const float half_w =
      cam->size * static_cast<float>(e.screen_width()) / static_cast<float>(e.screen_height());
  const engine::Vec2 low{home.x - half_w, home.y - cam->size};
  const engine::Vec2 high{home.x + half_w, home.y + cam->size};
  // World units per reference pixel: at size 5.4 it is 0.01, which keeps an item's centre 0.5 from
  // the sides and bottom and 1.3 from the top.
  const float unit = 2 * cam->size / 1080.0f;
  LeftBorder = low.x + kDragEdge * unit;
  RightBorder = high.x - kDragEdge * unit;
  BottomBorder = low.y + kDragEdge * unit;
  TopBorder = high.y - kDragTopRow * unit;
}

void Item::SetDragLook(bool dragging) const {
  if (auto* r = Renderer()) {
    r->sorting_layer = dragging ? "MOVE" : "Default";
    r->sorting_order = dragging ? 10 : sortingOrder;
  }
}

bool Item::takes_only_taps() const {
  return !IsDraggable(itemActionType);
}

// bMovingBack covers both the trip home and an easy move's glide. Under the tutorial, only an item
// named like the single child of F3Start may be taken, and only in the awaitDrag step.
bool Item::RefusesTakingUp() const {
  if (bTaskCompleted || bMovingBack || GameData::bOutOfTime || InputGateRefuses()) return true;
  if (!Tutorial::Guiding()) return false;
  const Tutorial* tut = Tutorial::Instance;
  const engine::SceneObject* start = tut ? tut->F3Start.get() : nullptr;
  return Tutorial::TutorialPhase != TutorialStep::awaitDrag || !start ||
         start->child_count() != 1 || start->child(0)->name() != object().name();
}

void Item::on_begin_drag(const engine::PointerEvent& e) {
  if (RefusesTakingUp()) return;
  Sound(&SoundManager::Play_ToolClick);
  // Comes after the click sound, so an item that cannot be dragged still answers the finger but
  // never sets bDrag.
  if (!IsDraggable(itemActionType)) return;
  bDrag = true;
  // Refitted at each pick-up, because the limits are shared by all items and the camera's view may
  // have changed since the last drag.
  FitDragBorders();
  // Taken where the finger went down, so a fast flick carries the item the whole way.
  diffPos = object().world_position() - PointerWorld(e.press_screen);
  diffPos.z = 0;
  SetDragLook(true);
  SetGlow();
}

void Item::on_drag(const engine::PointerEvent& e) {
  if (bTaskCompleted || GameData::bOutOfTime || !bDrag) return;
  x = e.screen.x;
  y = e.screen.y;
  // diffPos keeps the grabbed point under the finger: an item at x 2 pressed at 1.8 has an offset
  // of 0.2, so a finger at 3 puts its centre at 3.2 before clamping.
  engine::Vec3 p = PointerWorld({x, y}) + diffPos;
  p.x = std::max(std::min(p.x, RightBorder), LeftBorder);
  p.y = std::min(std::max(p.y, BottomBorder), TopBorder);
  object().set_world_position({p.x, p.y, 0});
}

void Item::on_end_drag(const engine::PointerEvent&) {
  // When time has run out bDrag stays set on purpose of the check in update(), which sends the
  // item home and clears it.
  if (bTaskCompleted || GameData::bOutOfTime || !bDrag) return;
  bDrag = false;
  Drop();
}

// A drop is judged by the same place rules as an easy move's tap: the trash for rubbish, else its
// own anchor before the alternatives.
void Item::Drop() {
  const bool rubbish = itemActionType == ItemActionType::dispose;
  engine::SceneObject* place =
      PlaceWithin(object().world_position(), rubbish ? kTrashRadius : SnapItemOffset);
  if (!place) {
    if (IsDraggable(itemActionType)) RefuseDrop();
    return;
  }
  if (rubbish) {
    // FadeOutSprite does not set this itself, so it is set here to keep the item from being taken
    // up again during the fade.
    bTaskCompleted = true;
    Sound(&SoundManager::Play_Plop);
    // A fade time of 0.2 takes 0.05 / 0.2 = 0.25 off the alpha every 0.05 seconds, so a fully
    // opaque item is gone in four steps.
    start_routine("FadeOutSprite", FadeOutSprite(0, 0.2f));
    gestureDone.fire();
    return;
  }
  if (place == EndPosition.get()) {
    // The item's own anchor accepts it only while an object with the holder's name is in the
    // scene; the alternatives below have no such condition.
    if (!itemHolder.empty() && !engine::find(itemHolder)) {
      RefuseDrop();
      return;
    }
    start_routine("SnapToPosition");
    gestureDone.fire();
    return;
  }
  const auto alt = std::find_if(alternativeEndPositions.begin(), alternativeEndPositions.end(),
                                [place](const engine::ObjRef& a) { return a.get() == place; });
  const auto prefabs = SplitList(alternativePrefabsName, EmptyPieces::drop);
  // Anchors and prefab names are paired by index: the second alternative takes the second name.
  // When the names run out, the empty string makes SnapToPosition fall back on ChangedStateName.
  const auto i = static_cast<std::size_t>(alt - alternativeEndPositions.begin());
  // Overwriting EndPosition lets SnapToPosition and IsClaimed treat a chosen alternative just like
  // the item's own anchor.
  EndPosition = place;
  selectedAltPrefabName = i < prefabs.size() ? prefabs[i] : "";
  start_routine("SnapToPosition");
  gestureDone.fire();
}

engine::SceneObject* Item::PlaceWithin(engine::Vec3 world, float reach) const {
  if (itemActionType == ItemActionType::dispose) {
    const auto bins = engine::overlap_circle_all(world.xy(), reach, engine::layer_mask({"Trash"}));
    return bins.empty() ? nullptr : &bins.front()->object();
  }
  if (!IsDraggable(itemActionType)) return nullptr;
  if (IsFreeAndNear(EndPosition.get(), world, reach)) return EndPosition.get();
  // The first free anchor within reach wins, not the nearest: with a reach of 1.13, one at 1.0
  // listed before one at 0.3 is taken.
  for (const auto& alt : alternativeEndPositions)
    if (IsFreeAndNear(alt.get(), world, reach)) return alt.get();
  return nullptr;
}

engine::SceneObject* Item::FreePlace() const {
  // An unlimited reach leaves only the question of whether a place is free.
  return PlaceWithin(object().world_position(), std::numeric_limits<float>::max());
}

engine::SceneObject* Item::PlaceNear(engine::Vec3 world) const {
  return PlaceWithin(world, SnapItemOffset);
}

void Item::GlideOnto(engine::SceneObject& place) {
  start_routine("GlideOntoPlace", GlideOntoPlace(&place));
}

engine::Routine Item::GlideOntoPlace(engine::ObjRef place) {
  bMovingBack = true;  // no finger takes it up on the way
  SetDragLook(true);
  SetGlow();
  // The place is held as an ObjRef and tested on each call, because it may be destroyed during the
  // glide; the target then becomes the item's own position.
  co_await Glide(
      object(),
      [place, this] { return place ? place->world_position() : object().world_position(); },
      kItemGlideStep);
  // Must be cleared before MoveBack starts, since that routine returns at once while the flag is
  // set.
  bMovingBack = false;
  if (GameData::bOutOfTime || RoomScene::bPause) {
    start_routine("MoveBack");
    co_return;
  }
  // Judged afresh on arrival, as another item may have claimed the place in the meantime.
  Drop();
}

void Item::RefuseDrop() {
  Sound(&SoundManager::Play_Error);
  // The shake only turns the object and MoveBack only moves it, so both can run together.
  wiggle_.Start(*this);
  start_routine("MoveBack");
}

void Item::PutIntoHolder(engine::SceneObject& put_away) const {
  if (itemHolder.empty()) return;
  engine::SceneObject* holder = engine::find(itemHolder);
  if (!holder) return;
  // As a child of the holder, the item goes away when the holder is destroyed. The name added
  // below is what the holder's ChangeSprite looks for.
  if (destroyWithItemHolder) put_away.set_parent(holder, true);
  if (auto* holder_item = holder->get_component<Item>())
    holder_item->ContainingItemsList += ChangedStateName(object().name()) + ";";
}

engine::Routine Item::SnapToPosition() {
  const auto running = runningEffects.hold();
  bSnapping = true;
  // Set before the first wait, so no tap or drag can take the item during the glide.
  bTaskCompleted = true;
  FinalTaskPause();
  co_await engine::end_of_frame();
  engine::ObjRef anchor = EndPosition;
  co_await Glide(
      object(),
      [anchor, this] { return anchor ? anchor->world_position() : object().world_position(); },
      kItemGlideStep);
  // No wait lies between here and the parenting below, so the anchor passes from claimed to
  // occupied without a frame in which another item could take it.
  bSnapping = false;
  if (!anchor) co_return;
  object().set_world_position(anchor->world_position());
  ReportTask();

  if (itemActionType == ItemActionType::moveAndChangeSprite) {
    const std::string name =
        selectedAltPrefabName.empty() ? ChangedStateName(object().name()) : selectedAltPrefabName;
    engine::SceneObject* changed =
        engine::instantiate(ItemTemplatePath(RoomScene::selectedRoom, name));
    anchor->set_local_scale({1, 1, 1});
    changed->set_parent(anchor.get(), true);
    changed->set_local_position({0, 0, 0});
    // The new object takes its size from the item it replaces: a local scale of 0.8 with
    // endScaleFactor 1.5 gives 1.2.
    const engine::Vec3 s = object().local_scale();
    changed->set_local_scale({s.x * endScaleFactor, s.y * endScaleFactor, s.z * endScaleFactor});
    changed->rotate(endRotation);
    MakeInert(*changed);
    PutIntoHolder(*changed);
    if (auto* r = Renderer()) r->set_enabled(false);
    ReleaseGlow();
    // Comes last because PutIntoHolder and the scale above still read this item.
    engine::destroy(&object());
    co_return;
  }

  anchor->set_local_scale({1, 1, 1});
  object().set_parent(anchor.get(), true);
  object().set_local_position({0, 0, 0});
  SetDragLook(false);
  object().set_world_rotation(endRotation);
  const engine::Vec3 s = object().local_scale();
  object().set_local_scale({s.x * endScaleFactor, s.y * endScaleFactor, s.z * endScaleFactor});
  MakeInert(object());
  PutIntoHolder(object());
  ReleaseGlow();
  // The share of runningEffects is still held, so the effect counts as under way for half a second
  // after landing.
  co_await engine::wait(0.5f);
}

engine::Routine Item::MoveBack() {
  // A pause and a refused drop can both ask for the trip home; the second request ends here and
  // the first runs on.
  if (bMovingBack) co_return;
  bMovingBack = true;
  co_await engine::end_of_frame();
  ReleaseGlow();
  co_await Glide(
      object(), [this] { return StartPosition; }, kItemGlideStep);
  object().set_world_position(StartPosition);
  SetDragLook(false);
  bMovingBack = false;
}

}  // namespace game
