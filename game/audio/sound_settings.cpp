/*
 * Draws a settings popup's two switch buttons from the switches that SoundManager holds, keeping
 * no copy of them here. A press flips the switch through SoundManager and redraws at once. The
 * same redraw runs on every frame, which is how a flip made elsewhere shows up without an event.
 */
#include "game/audio/sound_settings.h"

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"

namespace game {
// With sound off and music on, the music mark gets off false and usable false: it is shown and its
// button goes dead.
void ShowSwitchMark(engine::SceneObject* mark, bool off, bool usable) {
  if (!mark) return;
  if (auto* image = mark->get_component<engine::Image>()) image->set_enabled(off || !usable);
  if (engine::SceneObject* button = mark->parent())
    if (auto* b = button->get_component<engine::Button>()) b->interactable = usable;
}

void SoundSettings::describe(engine::TypeBuilder<SoundSettings>& t) {
  t.method("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
      .method("SoundOnOff", &SoundSettings::SoundOnOff)
      .method("MusicOnOff", &SoundSettings::MusicOnOff);
}

void SoundSettings::start() {
  InitialiseSoundSettings();
}

// The marks follow the switches, whichever control flipped them (the screen's sound button too).
void SoundSettings::update() {
  ShowSwitchMark(engine::find("SoundOnOff"), SoundManager::soundOn != 1);
  ShowSwitchMark(engine::find("MusicOnOff"), SoundManager::musicOn != 1,
                 SoundManager::soundOn == 1);
}

void SoundSettings::InitialiseSoundSettings() {
  auto& store = engine::settings();
  // With nothing stored under "SoundOn", the switches keep the values they already have.
  if (store.has_key("SoundOn")) SoundManager::ReadSwitches();
  update();
}

void SoundSettings::SoundOnOff() {
  SoundManager::FlipSound();
  update();
}

void SoundSettings::MusicOnOff() {
  SoundManager::FlipMusic();
  update();
}

}  // namespace game
