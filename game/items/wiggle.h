#pragma once
// A small shake of the head: the object turns a few degrees either way and settles back, so a
// refused drop or a wrong tool is seen as well as heard.
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace game {

// Degrees of the first swing, and how long the whole shake takes.
inline constexpr float kWiggleDegrees = 8;
inline constexpr float kWiggleSeconds = 0.28f;

// Shakes its owner's object. On a fast screen the object can be home, grabbed and refused again
// before a shake is over: the new one takes over from the old and settles where the object
// rested before either, never at a swing's angle.
class Wiggle {
 public:
  void Start(engine::Script& owner);

 private:
  static engine::Routine Shake(engine::SceneObject& object, float rest);
  float rest_ = 0;
};

}  // namespace game
