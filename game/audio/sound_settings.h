#pragma once
// The sound and music switches of a settings popup, each with an "off" mark (an image shown while
// that channel is off, whoever flipped it). Sound is the master switch: while it is off the music
// switch shows its mark and cannot be pressed, since no music can play. A flip is stored and heard
// at once.
#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace game {

// Shows `mark` (an "off" image on a switch button) for a switch that is off or, with `usable`
// false, unavailable; an unavailable switch's button takes no presses.
void ShowSwitchMark(engine::SceneObject* mark, bool off, bool usable = true);

class SoundSettings : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<SoundSettings>& t);

  void start() override;
  void update() override;

  void InitialiseSoundSettings();
  void SoundOnOff();
  void MusicOnOff();
};

}  // namespace game
