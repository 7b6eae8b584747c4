#pragma once
// The sound and music switches of a settings popup, each with an "off" mark (an image shown while
// that channel is off). It changes and stores the switches; the music follows its switch at once,
// effects at their next play.
#include "engine/core/script.h"

namespace game {

class SoundSettings : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<SoundSettings>& t);

  void start() override;

  void InitialiseSoundSettings();
  void SoundOnOff();
  void MusicOnOff();
};

}  // namespace game
