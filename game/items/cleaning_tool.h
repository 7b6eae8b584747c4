#pragma once
// A cleaning tool in its slot: the duster, brush or sponge. Dragged onto dirt, it cleans every spot
// of its kind within reach, plays its cleaning motion there and flies back; once its dirt is all
// gone it is used up.
#include <array>
#include <cstdint>

#include "engine/core/script.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/items/wiggle.h"
#include "game/state/item_vocabulary.h"

namespace game {

class CleaningTool : public engine::Script,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
 public:
  static constexpr int kSlotCount = 3;

  ToolType toolType = ToolType::none;
  engine::Vec3 StartPosition{};
  bool bIskoriscen = false;  // used up
  bool bDrag = false;
  engine::ObjRef StartParent;
  engine::ObjRef ActiveToolParent;
  engine::Ref<engine::RectTransform> recTransform;
  float x = 0, y = 0;
  engine::Vec3 diffPos{};
  int ToolNo = 0;
  bool bMovingBack = false;

  // The slot number of the tool that is out of its mount (0: all rest); one at a time.
  static inline int activeToolNo = 0;
  // A cleaning run is under way, from the drop until 0.5 s after the tool is back.
  static inline bool bCleaning = false;

  // The room's tool list: entry i is the tool of slot i + 1. Every room has the same three;
  // a number outside 1..8 gets none in every slot.
  static std::array<ToolType, kSlotCount> ReturnRoomTools(int32_t room);

  static void describe(engine::TypeBuilder<CleaningTool>& t);

  void start() override;
  void update() override;
  void on_begin_drag(const engine::PointerEvent& e) override;
  void on_drag(const engine::PointerEvent& e) override;
  void on_end_drag(const engine::PointerEvent& e) override;

  engine::Routine CleanAndMoveBack(engine::Vec3 poz2);
  engine::Routine MoveBack();
  void StartMoveBack();

 private:
  void FollowPointer(engine::Vec2 screen);
  void SetMountClipping(bool on) const;
  engine::Routine FlyHome();

  Wiggle wiggle_;
};

bool parse_enum(std::string_view name, ToolType& out);

}  // namespace game
