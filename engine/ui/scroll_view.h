#pragma once
// A scroll view: dragging moves its content; on release the content keeps its velocity and slows
// down (inertia). Horizontal and vertical movement can be switched off.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/refs.h"
#include "engine/input/pointer_events.h"

namespace engine {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  ObjRef content;
  bool horizontal = true, vertical = false;
  bool inertia = true;
  float deceleration_rate = 0.135f;  // velocity left after one second
  Vec2 velocity{};                   // canvas units per second

  static void describe(TypeBuilder<ScrollView>& t);
  bool dragging() const { return dragging_; }

  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;
  void late_update() override;

 private:
  bool dragging_ = false;
  Vec2 last_screen_{};
  Vec2 drag_last_{};  // the content's local position at the last frame of the drag
};

}  // namespace engine
