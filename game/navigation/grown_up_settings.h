#pragma once
// The grown-ups' settings popup, reached from the settings popup through the parental gate: the
// countdown (off is relaxed play), the room locks (off keeps opened rooms), easy moves, sound and
// music. Each switch shows its "off" mark while that thing is off; the sound and music buttons flip
// the switches of the settings popup itself.
#include "engine/core/script.h"

namespace game {

class GrownUpSettings : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<GrownUpSettings>& t);

  void update() override;
  void CountdownOnOff();
  void RoomLocksOnOff();
  void EasyMovesOnOff();
};

}  // namespace game
