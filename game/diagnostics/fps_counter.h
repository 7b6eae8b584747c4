#pragma once
// A frame-rate label for development: twice a second it shows the mean of the per-frame rates of
// the interval, scaled by the time scale, in green from 25, yellow from 15 and red below.
#include "engine/core/script.h"
#include "engine/ui/text.h"

namespace game {

class FPS_Counter : public engine::Script {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  engine::Ref<engine::Text> FPS_Text;

  static void describe(engine::TypeBuilder<FPS_Counter>& t) {
    t.field("updateInterval", &FPS_Counter::updateInterval);
  }

  void start() override;
  void update() override;
};

}  // namespace game
