#pragma once
// What the home and map controllers share: the button click, the sound button and the input
// blocker they take from "Canvas/BlockAll".
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_group.h"

namespace game {

void PlayClick();
// The sprite that matches the sound switch: `off` when it is 0, else `on`.
void ShowSoundIcon(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off);
// Flips the sound switch through the sound manager, shows the new icon, then clicks (heard only
// when sound is now on).
void ToggleSound(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off);
// The overlay group of "Canvas/BlockAll", unblocked; none when the scene has no such object.
engine::OverlayGroup* TakeUnblockedBlockAll();

}  // namespace game
