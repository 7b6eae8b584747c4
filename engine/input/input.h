#pragma once
// Pointer and back-key input as the platform reports it, and the state scripts may ask for.
// Every finger's input reaches the frame; the pointer state follows the one gesture the router
// serves (engine/input/pointer_router.h): the mouse, or the finger that claimed it.
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { down, move, up };

struct PointerInput {
  PointerPhase phase = PointerPhase::move;
  Vec2 screen{};   // pixels, origin bottom-left, y up (as the camera converts them)
  int finger = 0;  // 0 for the mouse and the first touch
};

class Input {
 public:
  // Platform side: queued until the next frame's input phase.
  void push(const PointerInput& e) { queued_.push_back(e); }
  void push_back_key() { ++queued_back_; }

  // Engine side: moves the queued input into this frame.
  void begin_frame();
  // Router side: `e` belongs to the gesture served, or moves a pointer while none is held.
  void track(const PointerInput& e);

  // Script side.
  const std::vector<PointerInput>& frame_events() const { return frame_; }
  Vec2 pointer_position() const { return position_; }
  bool pointer_held() const { return held_; }
  bool pointer_pressed_this_frame() const { return pressed_; }
  bool pointer_released_this_frame() const { return released_; }
  bool back_pressed_this_frame() const { return back_ > 0; }
  void reset() { *this = Input{}; }

 private:
  std::vector<PointerInput> queued_, frame_;
  int queued_back_ = 0, back_ = 0;
  Vec2 position_{};
  bool held_ = false, pressed_ = false, released_ = false;
};

// The engine's input, installed with the engine.
Input& input();

}  // namespace engine
