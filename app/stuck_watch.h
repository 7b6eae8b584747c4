#pragma once
// What the monkey checks: that the game is not stuck and its counters stay in range. Timed rules
// are watched after every event on the virtual clock; the rest run at each check.
#include <string>

#include "engine/core/engine.h"

namespace app {

class StuckWatch {
 public:
  // Takes note of the screen after an event; returns a broken timed rule, or empty.
  std::string observe(engine::Engine& engine);
  // The popup and counter rules; returns the first one broken, or empty.
  std::string check(engine::Engine& engine) const;

 private:
  double blocked_since_s_ = -1;      // a full-screen blocker has been up without a break since
  double room_closed_since_s_ = -1;  // the room, its popups closed, has not taken input since
  double last_seen_s_ = -1;          // the last observation
};

}  // namespace app
