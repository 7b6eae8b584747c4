#pragma once
// Where the player stands: the room being played, how far the rooms are unlocked, the countdown,
// the task and hint counters and whether the tutorial was completed. Class-wide for the whole run.
// Only "LastLevel" (a high-water mark) and "TUTORIAL" reach the settings store.
#include <cstdint>

#include "game/state/items_data.h"

namespace game {

class GameData {
 public:
  static inline int32_t CurrentLevel = 1;
  // Highest room open in this run. NOTE: never loaded from the store, so each run starts with
  // room 1 open; the store only keeps the highest room ever reached.
  static inline int32_t LastLevel = 1;
  static inline int32_t TimeLeft = 285;  // seconds
  static inline bool bOutOfTime = false;
  static inline int32_t VideoBonusTime = 60;  // seconds
  static inline int32_t CompletedTasks = 0;
  static inline int32_t TotalTasks = 24;  // recounted at every room start
  static inline int32_t HintsLeft = 3;
  static inline int32_t VideoHints = 2;
  static inline bool bWatchVideoReady = false;
  // Seconds. Kept as stored, but presses wait only for a popup's own animation (kPopupAnimationS).
  static inline float AnimationInactiveTime = 3.0f;
  static inline bool TestTutorial = false;  // developer switch: run the tutorial anyway
  static inline int32_t TutorialShown = 0;  // mirrors "TUTORIAL"

  static constexpr int32_t kLastRoom = ItemsData::kRoomCount;

  // At the home scene and at every room start: reads "TUTORIAL" and arms the tutorial if due.
  static void Init();
  // Once per room start, after CurrentLevel is set: the countdown and the counters.
  static void SetNewLevel();
  // After completing a room: opens the next one if this was the last open one, and raises the
  // stored high-water mark.
  static void UnlockLevel();
  static void TuturialOver();
};

}  // namespace game
