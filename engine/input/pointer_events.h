#pragma once
// Pointer events as components receive them. A component takes an event by deriving from the
// handler it wants. Events go to the target under the pointer (UI graphics and 2D colliders alike),
// walking up to the nearest ancestor with a handler. What is drawn under the pointer wins: the
// topmost picture there (a graphic's rectangle, the visible pixels of a collider's sprite) takes
// the press. Where no picture is, touch areas reach (kMinTouchSize): those on the topmost sorting
// layer compete and the one whose centre is nearest wins. Where none reaches, the areas grown to
// kRoomyTouchMm compete the same way. A graphic without any handler above it (a
// panel, a bar) covers everything drawn below it.
#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct PointerEvent {
  Vec2 screen{};        // pixels, origin bottom-left
  Vec2 press_screen{};  // where the pointer went down
  Vec2 delta{};         // movement since the last event, pixels
  Vec3 world{};         // `screen` through the main camera
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void on_pointer_exit(const PointerEvent& e) = 0;
};
// A click: released over the object it pressed, with no drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEvent& e) = 0;
};
// A drag begins once the pointer has moved past a small threshold and stays with the object it
// began on wherever the pointer goes.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void on_begin_drag(const PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_drag(const PointerEvent& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void on_end_drag(const PointerEvent& e) = 0;
};

// A target that takes only taps (a picture to straighten, a lid): a press on it that lifts within
// kTapSlipMm of where it went down is its click however the finger slid, since small fingers slip;
// only past that does it become a drag.
class TapOnlyTarget {
 public:
  virtual ~TapOnlyTarget() = default;
  virtual bool takes_only_taps() const = 0;
};
inline constexpr float kTapSlipMm = 6;

// The smallest touch area, in canvas reference units (a fingertip: 5% of a 16:9 screen's width).
// A target whose picture is smaller still takes presses this far across around its centre.
inline constexpr float kMinTouchSize = 96;
// Where the minimum is smaller than this on the real display, an area reaches this far across
// over points that no other touch area or picture reaches.
inline constexpr float kRoomyTouchMm = 10;

}  // namespace engine
