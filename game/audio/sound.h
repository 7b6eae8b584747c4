#pragma once
// Asks the sound manager for a sound. A scene without a manager (a test fixture, a tool run)
// simply stays silent instead of failing.
#include "game/audio/sound_manager.h"

namespace game {

template <class... Args>
void Sound(void (SoundManager::*operation)(Args...), Args... args) {
  if (SoundManager* manager = SoundManager::Instance()) (manager->*operation)(args...);
}

}  // namespace game
