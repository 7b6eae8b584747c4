#include "game/audio/sound_settings.h"

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"

namespace game {
namespace {
void show_off_mark(const char* name, bool shown) {
  engine::SceneObject* o = engine::find(name);
  if (!o) return;
  if (auto* image = o->get_component<engine::Image>()) image->set_enabled(shown);
}

// Flips one switch, then stores both switches.
void toggle(int& on) {
  on = on == 1 ? 0 : 1;
  auto& store = engine::settings();
  store.set_int("SoundOn", SoundManager::soundOn);
  store.set_int("MusicOn", SoundManager::musicOn);
  store.save_soon();
}
}  // namespace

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
  show_off_mark("SoundOnOff", SoundManager::soundOn == 0);
  show_off_mark("MusicOnOff", SoundManager::musicOn == 0);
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
  // The screens' sound buttons mute every source; a switch that now says on must be heard.
  if (SoundManager::soundOn == 1)
    if (SoundManager* manager = SoundManager::Instance()) manager->UnmuteAllSounds();
}

void SoundSettings::MusicOnOff() {
  toggle(SoundManager::musicOn);
  update();
  // A switch that says off must be silent at once, and one that says on must be heard.
  if (SoundManager* manager = SoundManager::Instance()) manager->UpdateMusic();
}

}  // namespace game
