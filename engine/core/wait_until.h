#pragma once
// Waiting on what happened instead of spinning on a value another script writes.
//
//   bool answered = false;
//   co_await wait_until([this] { return bAnswered; }, 5.0f, &answered);
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace engine {

// Goes on once `condition` holds, looking at it now and then at the end of every frame, or once
// `timeout_s` of scaled time have passed without it; `met`, when given, says which it was.
template <class Condition>
Routine wait_until(Condition condition, float timeout_s = std::numeric_limits<float>::infinity(),
                   bool* met = nullptr) {
  bool holds = condition();
  for (float waited_s = 0; !holds && waited_s < timeout_s;) {
    co_await end_of_frame();
    waited_s += delta_time();
    holds = condition();
  }
  if (met) *met = holds;
}

}  // namespace engine
