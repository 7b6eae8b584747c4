#include "game/audio/sound_settings.h"

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"

namespace game {
namespace {
// Flips one switch, stores both switches, and lets the sources hear it.
void toggle(int& on) {
  on = on == 1 ? 0 : 1;
  auto& store = engine::settings();
  store.set_int("SoundOn", SoundManager::soundOn);
  store.set_int("MusicOn", SoundManager::musicOn);
  store.save_soon();
  if (SoundManager* manager = SoundManager::Instance()) manager->ApplySwitches();
}
}  // namespace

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
  if (store.has_key("SoundOn")) {
    SoundManager::musicOn = store.get_int("MusicOn", 1);
    SoundManager::soundOn = store.get_int("SoundOn");
  }
  update();
}

void SoundSettings::SoundOnOff() {
  toggle(SoundManager::soundOn);
  update();
}

void SoundSettings::MusicOnOff() {
  toggle(SoundManager::musicOn);
  update();
}

}  // namespace game
