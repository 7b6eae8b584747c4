#pragma once
// An interactive thing of a room: a toy to put away, rubbish, a crooked picture, a door to close,
// a stain to wipe. It decides alone how it reacts to taps, drags and tools, and ends its task with
// one report to the room ("TaskCompleted" to the main camera's object).
#include <string>
#include <vector>

#include "engine/core/running_count.h"
#include "engine/core/script.h"
#include "engine/core/signal.h"
#include "engine/input/pointer_events.h"
#include "game/items/wiggle.h"
#include "game/state/item_vocabulary.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Item : public engine::Script,
             public engine::PointerClickHandler,
             public engine::BeginDragHandler,
             public engine::DragHandler,
             public engine::EndDragHandler,
             public engine::TapOnlyTarget {
 public:
  bool bTaskCompleted = false;
  ItemActionType itemActionType = ItemActionType::rotate;
  float startRotation = 0;
  float endRotation = 0;
  float endScaleFactor = 1.0f;
  bool bDrag = false;
  engine::Vec3 StartPosition{};
  engine::ObjRef EndPosition;
  float SnapItemOffset = 1.13f;  // world units; a drop strictly closer to a free end anchor snaps
  float x = 0, y = 0;
  engine::Vec3 diffPos{};
  int sortingOrder = 0;
  std::string itemHolder;
  bool destroyWithItemHolder = false;
  std::string DepnedentItemsList;
  std::string ContainingItemsList;
  std::vector<engine::ObjRef> alternativeEndPositions;
  std::string alternativePrefabsName;
  std::string selectedAltPrefabName;
  bool bMovingBack = false;
  bool bRotated = false;
  bool bSnapping = false;  // gliding onto EndPosition, which is taken from the drop on
  // The task reported to the room, and a drop that found the item its place (it glides in
  // after); the tutorial waits for them.
  engine::Signal<Item> taskDone;
  engine::Signal<Item> gestureDone;

  // Item effects under way; each holds a share while it runs (the countdown waits for them all
  // before declaring the time up).
  static inline engine::RunningCount runningEffects;
  // Drag limits, world units: a dragged item's centre stays between LeftBorder and RightBorder
  // and between BottomBorder and TopBorder, where a child can still see it.
  static inline float TopBorder = 0;
  static inline float LeftBorder = 0;
  static inline float RightBorder = 0;
  static inline float BottomBorder = 0;
  // No limits fitted yet, as at program start; running effects end with their routines.
  static void ResetClassState() { TopBorder = LeftBorder = RightBorder = BottomBorder = 0; }
  // Fits the drag limits to what the main camera shows now, inside the screen's edges and below
  // the row of controls along the top.
  static void FitDragBorders();

  static void describe(engine::TypeBuilder<Item>& t);

  void start() override;
  void update() override;

  void on_pointer_click(const engine::PointerEvent& e) override;
  void on_begin_drag(const engine::PointerEvent& e) override;
  void on_drag(const engine::PointerEvent& e) override;
  void on_end_drag(const engine::PointerEvent& e) override;
  bool takes_only_taps() const override;

  void ChangeSprite();
  void Rotate();
  void EraseSprite();
  void FadeOut_CleaningTool();
  // Dirt under a rubbing tool fades by `share` of its full look; true when this rub took the last
  // of it and its task is on its way.
  bool RubAway(float share);
  engine::Routine RotateSprite(float waitTime, float rotateTime);
  engine::Routine FadeOutSprite(float waitTime, float fadeTime);
  engine::Routine CiscenjeJeUToku();
  engine::Routine SnapToPosition();
  engine::Routine MoveBack();
  engine::Routine GlideOntoPlace(engine::ObjRef place);
  void SetGlow();
  void ReleaseGlow();

  // The rules every effect shares.
  bool InputGateRefuses() const;
  // Whether a finger may take the item up now (the tutorial shows only one).
  bool RefusesTakingUp() const;

  // Easy moves: the place the item would go to now (a free end anchor, or the trash), the one a
  // tap at `world` is near enough to send it to (null when none), and the trip there, which ends
  // as a drop there does.
  engine::SceneObject* FreePlace() const;
  engine::SceneObject* PlaceNear(engine::Vec3 world) const;
  void GlideOnto(engine::SceneObject& place);

 private:
  void FinalTaskPause() const;
  void ReportTask();
  void MakeInert(engine::SceneObject& o) const;
  void PutIntoHolder(engine::SceneObject& put_away) const;
  void Drop();
  engine::SceneObject* PlaceWithin(engine::Vec3 world, float reach) const;
  void RefuseDrop();
  engine::SpriteRenderer* Renderer() const;
  engine::Vec3 PointerWorld(engine::Vec2 screen) const;
  void SetDragLook(bool dragging) const;

  Wiggle wiggle_;
  float rubbed_ = 0;  // share of the dirt rubbed away so far
  float unrubbed_alpha_ = 1;
};

}  // namespace game
