/*
 * Hands queued input over a frame at a time, then folds tracked events into pointer state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::begin_frame() {
  frame_ = std::move(queued_);
  queued_.clear();
  back_ = std::exchange(queued_back_, 0);
  // held_ is kept: a press may span many frames.
  pressed_ = released_ = false;
}

void Input::track(const PointerInput& e) {
  position_ = e.screen;
  if (e.phase == PointerPhase::down) pressed_ = held_ = true;
  if (e.phase == PointerPhase::up) {
    released_ = true;
    held_ = false;
  }
}

Input& input() {
  static Input the_input;
  return the_input;
}

}  // namespace engine
