#pragma once
// A small shake of the head: the object turns a few degrees either way and settles back, so a
// refused drop or a wrong tool is seen as well as heard.
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace game {

// Degrees of the first swing, and how long the whole shake takes.
inline constexpr float kWiggleDegrees = 8;
inline constexpr float kWiggleSeconds = 0.28f;

engine::Routine Wiggle(engine::SceneObject& object);

}  // namespace game
