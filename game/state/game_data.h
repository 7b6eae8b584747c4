#pragma once
// Where the player stands: the room being played, how far the rooms are unlocked, the countdown,
// the task and hint counters and whether the tutorial was completed. Class-wide for the whole run.
// Only "LastLevel" (a high-water mark) and "TUTORIAL" reach the settings store.
#include <cstdint>

#include "game/state/items_data.h"
#include "game/state/run_state.h"

namespace game {

class GameData {
  static inline RunState run_;

 public:
  // The run's values under their own names (see RunState); the run's scripts write them.
  static constinit inline int32_t& CurrentLevel = run_.CurrentLevel;
  static constinit inline int32_t& LastLevel = run_.LastLevel;
  static constinit inline int32_t& TimeLeft = run_.TimeLeft;
  static constinit inline bool& bOutOfTime = run_.bOutOfTime;
  static constinit inline int32_t& VideoBonusTime = run_.VideoBonusTime;
  static constinit inline int32_t& CompletedTasks = run_.CompletedTasks;
  static constinit inline int32_t& TotalTasks = run_.TotalTasks;
  static constinit inline int32_t& HintsLeft = run_.HintsLeft;
  static constinit inline int32_t& VideoHints = run_.VideoHints;
  static constinit inline bool& bWatchVideoReady = run_.bWatchVideoReady;
  static constinit inline float& AnimationInactiveTime = run_.AnimationInactiveTime;
  static constinit inline bool& TestTutorial = run_.TestTutorial;
  static constinit inline int32_t& TutorialShown = run_.TutorialShown;

  static constexpr int32_t kLastRoom = ItemsData::kRoomCount;

  // At the home scene and at every room start: reads "TUTORIAL" and arms the tutorial if due.
  static void Init();
  // Once per room start, after CurrentLevel is set: the countdown and the counters.
  static void SetNewLevel();
  // After completing a room: opens the next one if this was the last open one, and raises the
  // stored high-water mark.
  static void UnlockLevel();
  static void TuturialOver();
  // A run that has not begun, as at program start.
  static void ResetClassState() { run_ = {}; }
};

}  // namespace game
