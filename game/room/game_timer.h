#pragma once
// The room's countdown of whole seconds, on the main camera's object: ticks once a second, blinks
// and ticks audibly in the last ten seconds, and declares the room out of time at zero once no
// cleaning effect is still running. It stands still while the room is paused or the tutorial runs.
// With relaxed play on (a grown-ups' switch) it shows no time and never counts down.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/script.h"
#include "engine/ui/text.h"

namespace game {

class GameTimer : public engine::Script {
 public:
  engine::Ref<engine::Text> txtTimeLeft;
  engine::Ref<engine::Animator> animTimeLeft;

  static void describe(engine::TypeBuilder<GameTimer>& t) {
    t.field("txtTimeLeft", &GameTimer::txtTimeLeft)
        .method("TimerTick", &GameTimer::TimerTick)
        .method("StopTimer", &GameTimer::StopTimer);
  }

  // "4:45", "1:00", "0:09".
  static std::string FormatTime(int seconds);

  void start() override;
  void TimerTick();
  void StopTimer();

 private:
  void ShowTime();
};

}  // namespace game
