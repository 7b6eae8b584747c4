#pragma once
// Where a sprite's picture shows, for a finger: a press on its see-through margin is not a press
// on what it shows. Each picture is made once, small, the first time a finger asks about it.
#include "engine/core/math.h"

namespace engine {

class SpriteRenderer;

// Whether `local` (the object's own units, where the renderer draws `r` centred on its pivot)
// lies on a visible pixel of the picture. A picture that cannot be read counts as its whole box.
bool on_picture(const SpriteRenderer& r, Vec2 local);

}  // namespace engine
