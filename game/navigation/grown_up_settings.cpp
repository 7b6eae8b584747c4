/*
 * Flips the grown-ups' stored switches from button presses and redraws the "off" marks from the
 * stored values in every update. The button methods therefore touch no marks themselves.
 */
#include "game/navigation/grown_up_settings.h"

#include "game/audio/sound_manager.h"
#include "game/audio/sound_settings.h"
#include "game/state/grown_ups.h"

namespace game {

void GrownUpSettings::describe(engine::TypeBuilder<GrownUpSettings>& t) {
  t.method("CountdownOnOff", &GrownUpSettings::CountdownOnOff)
      .method("RoomLocksOnOff", &GrownUpSettings::RoomLocksOnOff)
      .method("EasyMovesOnOff", &GrownUpSettings::EasyMovesOnOff);
}

// The marks follow the stored switches, whoever flipped them.
void GrownUpSettings::update() {
  // `off` is whether the mark shows. Relaxed play and kept rooms are switches that turn something
  // off, so they are used as they are, while easy moves is negated. Sound and music count as on
  // only at 1, and the music switch is usable only while sound is on.
  const struct {
    const char* mark;
    bool off, usable;
  } marks[] = {
      {"AnimationHolder/Body/BtnCountdown/Off", GrownUps::RelaxedPlay(), true},
      {"AnimationHolder/Body/BtnRoomLocks/Off", GrownUps::KeepOpenedRooms(), true},
      {"AnimationHolder/Body/BtnEasyMoves/Off", !GrownUps::EasyMoves(), true},
      {"AnimationHolder/Body/BtnSound/Off", SoundManager::soundOn != 1, true},
      {"AnimationHolder/Body/BtnMusic/Off", SoundManager::musicOn != 1, SoundManager::soundOn == 1},
  };
  for (const auto& m : marks)
    ShowSwitchMark(object().find_child(m.mark), m.off, m.usable);
}

void GrownUpSettings::CountdownOnOff() {
  GrownUps::Toggle(GrownUps::kRelaxedPlayKey);
}

void GrownUpSettings::RoomLocksOnOff() {
  GrownUps::Toggle(GrownUps::kKeepOpenedRoomsKey);
}

void GrownUpSettings::EasyMovesOnOff() {
  GrownUps::Toggle(GrownUps::kEasyMovesKey);
}

}  // namespace game
