#pragma once
// Where the player stands in this run, kept in one place so that a fresh run is one assignment.
#include <cstdint>

namespace game {

struct RunState {
  int32_t CurrentLevel = 1;
  // Highest room open in this run. NOTE: never loaded from the store, so each run starts with
  // room 1 open; the store only keeps the highest room ever reached.
  int32_t LastLevel = 1;
  int32_t TimeLeft = 285;  // seconds
  bool bOutOfTime = false;
  int32_t VideoBonusTime = 60;  // seconds
  int32_t CompletedTasks = 0;
  int32_t TotalTasks = 24;  // recounted at every room start
  int32_t HintsLeft = 3;
  int32_t VideoHints = 2;
  bool bWatchVideoReady = false;
  // Seconds. Kept as stored, but presses wait only for a popup's own animation (kPopupAnimationS).
  float AnimationInactiveTime = 3.0f;
  bool TestTutorial = false;  // developer switch: run the tutorial anyway
  int32_t TutorialShown = 0;  // mirrors "TUTORIAL"
};

}  // namespace game
