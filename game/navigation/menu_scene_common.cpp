/*
 * Small helpers over the sound manager and the scene lookup; none keeps state of its own, and each
 * does nothing for an object that is absent.
 */
#include "game/navigation/menu_scene_common.h"

#include "engine/core/engine.h"
#include "game/audio/sound_manager.h"

namespace game {

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

void ShowSoundIcon(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off) {
  if (icon) icon->sprite = SoundManager::soundOn != 0 ? on : off;
}

void ToggleSound(engine::Image* icon, const engine::SpriteRef& on, const engine::SpriteRef& off) {
  // SetSound comes before ShowSoundIcon, which reads the same switch; the other way round the icon
  // would show the old state.
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSound(SoundManager::soundOn == 0);
  ShowSoundIcon(icon, on, off);
  PlayClick();
}

engine::OverlayGroup* TakeUnblockedBlockAll() {
  engine::SceneObject* o = engine::find("Canvas/BlockAll");
  engine::OverlayGroup* group = o ? o->get_component<engine::OverlayGroup>() : nullptr;
  if (group) group->blocks_input = false;
  return group;
}

}  // namespace game
