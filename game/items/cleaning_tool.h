#pragma once
// A cleaning tool in its slot: the duster, brush or sponge. Dragged onto dirt, it cleans every spot
// of its kind within reach, plays its cleaning motion there and flies back; once its dirt is all
// gone it is used up.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/running_count.h"
#include "engine/core/script.h"
#include "engine/core/signal.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/items/wiggle.h"
#include "game/state/item_vocabulary.h"

namespace engine {
class Collider2D;
}

namespace game {

class CleaningTool : public engine::Script,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
  static inline int activeToolNo_ = 0;

 public:
  static constexpr int kSlotCount = 3;

  ToolType toolType = ToolType::none;
  engine::Vec3 StartPosition{};
  engine::Vec3 OffsetInMount{};  // from the mount's position to the tool's own at rest
  bool bIskoriscen = false;      // used up
  bool bDrag = false;
  engine::ObjRef StartParent;
  engine::ObjRef ActiveToolParent;
  engine::Ref<engine::RectTransform> recTransform;
  float x = 0, y = 0;
  engine::Vec3 diffPos{};
  int ToolNo = 0;
  bool bMovingBack = false;
  // Where the picture touches what it cleans, from the tool's centre, as a share of its size.
  engine::Vec2 head{};
  // Dirt cleaned, by a rub or a drop; the tutorial's first step waits for it.
  engine::Signal<CleaningTool> gestureDone;

  // The slot number of the tool that is out of its mount (0: all rest); one at a time. Read-only:
  // a tool marks itself out and home.
  static constinit inline const int& activeToolNo = activeToolNo_;
  // Every tool at rest, as at program start; running cleanings end with their routines.
  static void ResetClassState() { activeToolNo_ = 0; }
  // Cleaning runs under way, each from the drop until 0.5 s after its tool is back.
  static inline engine::RunningCount runningCleanings;

  // The room's tool list: entry i is the tool of slot i + 1. Every room has the same three;
  // a number that is no room gets none in every slot.
  static std::array<ToolType, kSlotCount> ReturnRoomTools(int32_t room);

  static void describe(engine::TypeBuilder<CleaningTool>& t);

  void start() override;
  void update() override;
  void on_pointer_click(const engine::PointerEvent& e) override;
  void on_begin_drag(const engine::PointerEvent& e) override;
  void on_drag(const engine::PointerEvent& e) override;
  void on_end_drag(const engine::PointerEvent& e) override;

  engine::Routine CleanAndMoveBack(engine::Vec3 poz2);
  engine::Routine MoveBack();
  void StartMoveBack();

  // The world point where the head is drawn now, and where a finger holds the tool for its head
  // to touch `spot`.
  engine::Vec3 HeadPosition() const;
  engine::Vec3 FingerFor(engine::Vec3 spot) const;

  // Whether a finger may take the tool out now.
  bool CanTakeUp() const;
  // Out of its mount, whoever holds it (the tutorial's hand too): no tool can be taken up until
  // this one is home.
  void MarkOut() const { activeToolNo_ = ToolNo; }
  // Easy moves: the tool, chosen with a tap, grows a little; a tap on its dirt at `spot` sends it
  // there to clean as a drop there does. False, and nothing moves, when no dirt of its is there.
  void ShowChosen(bool chosen);
  bool CleanAt(engine::Vec3 spot);

 private:
  void FollowPointer(engine::Vec2 screen);
  void Rub(engine::Vec3 head_before);
  // Out of the mount, into the hand or on its way to a tapped spot.
  void TakeOut();
  void Clean(const std::vector<engine::Collider2D*>& hits);
  // `spots` of its dirt are gone: counts them off its slot and marks it used up with none left.
  void Spend(int spots);
  void KeepScrubbing();
  void ShowUsedUp() const;
  int DirtMask() const;
  void SetMountClipping(bool on) const;
  // Where the tool rests in its mount, in the world now.
  engine::Vec3 Home() const;
  engine::Routine FlyHome();

  Wiggle wiggle_;
  bool rubbed_this_drag_ = false;
  bool rubbed_this_frame_ = false;
  bool scrubbing_ = false;  // the scrub loop plays for the rubbing
  float quiet_s_ = 0;       // since the rubbing last cleaned anything
};

bool parse_enum(std::string_view name, ToolType& out);

}  // namespace game
