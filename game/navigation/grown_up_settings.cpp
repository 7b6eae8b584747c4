/*
 * Shows four stored switches as "off" marks and flips two of them. The button handlers change only
 * the stored value; update reads all four again each frame and sets the marks from them, so no
 * handler has to touch an image.
 */
#include "game/navigation/grown_up_settings.h"

#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/state/grown_ups.h"

namespace game {

void GrownUpSettings::describe(engine::TypeBuilder<GrownUpSettings>& t) {
  t.method("CountdownOnOff", &GrownUpSettings::CountdownOnOff)
      .method("RoomLocksOnOff", &GrownUpSettings::RoomLocksOnOff);
}

// The marks follow the stored switches, whoever flipped them.
void GrownUpSettings::update() {
  const struct {
    const char* mark;
    // True shows the mark. The first two switches are stored the other way round from their
    // labels: relaxed play being on means the countdown is off.
    bool off;
  } marks[] = {
      {"AnimationHolder/Body/BtnCountdown/Off", GrownUps::RelaxedPlay()},
      {"AnimationHolder/Body/BtnRoomLocks/Off", GrownUps::KeepOpenedRooms()},
      {"AnimationHolder/Body/BtnSound/Off", SoundManager::soundOn == 0},
      {"AnimationHolder/Body/BtnMusic/Off", SoundManager::musicOn == 0},
  };
  for (const auto& m : marks)
    if (engine::SceneObject* o = object().find_child(m.mark))
      if (auto* image = o->get_component<engine::Image>()) image->set_enabled(m.off);
}

void GrownUpSettings::CountdownOnOff() {
  GrownUps::Toggle(GrownUps::kRelaxedPlayKey);
}

void GrownUpSettings::RoomLocksOnOff() {
  GrownUps::Toggle(GrownUps::kKeepOpenedRoomsKey);
}

}  // namespace game
