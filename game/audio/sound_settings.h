#pragma once
// The sound and music switches of a settings popup, each with an "off" mark (an image shown while
// that channel is off, whoever flipped it). It changes and stores the switches; the music follows
// its switch at once, effects at their next play, and sound turned on unmutes what was muted.
#include "engine/core/script.h"

namespace game {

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
