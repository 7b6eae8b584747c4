#pragma once
// The glide that items and tools use to travel to a target: each step closes a growing share of
// the remaining distance (t grows by `step` and the object moves to lerp(here, target, t)), with
// 0.02 s between steps, until t reaches 1. The target is read anew at every step.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace game {

// Single-precision steps: ten steps for items, six for tools (t: 0.2 … 0.99999994, 1.1999999).
inline constexpr float kItemGlideStep = 0.099999994f;
inline constexpr float kToolGlideStep = 0.19999999f;

engine::Routine Glide(engine::SceneObject& object, std::function<engine::Vec3()> target,
                      float step);

}  // namespace game
