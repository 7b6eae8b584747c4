/*
 * Turns the input queued since the last frame into this frame's event list and pointer state, and
 * holds the engine's single Input.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::begin_frame() {
  frame_.clear();
  for (const auto& e : queued_) {
    // With multi-touch off only the first finger reaches the game.
    if (!multi_touch_ && e.finger != 0) continue;
    frame_.push_back(e);
  }
  queued_.clear();
  back_ = std::exchange(queued_back_, 0);
  pressed_ = released_ = false;
  for (const auto& e : frame_) {
    if (e.finger != 0) continue;
    position_ = e.screen;
    // A down and an up in one frame leave both pressed_ and released_ true, with held_ false.
    if (e.phase == PointerPhase::down) pressed_ = held_ = true;
    if (e.phase == PointerPhase::up) {
      released_ = true;
      held_ = false;
    }
  }
}

Input& input() {
  static Input the_input;
  return the_input;
}

}  // namespace engine
