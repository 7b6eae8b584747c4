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
  // Tests reach states that play reaches only after many tasks, or never (the watchdog's own
  // checks), through tests/support/state_seams.h; nothing in the game is a friend.
  friend struct RunStateSeam;

 public:
  // The run's values under their own names (see RunState), read-only: the operations below are
  // the only writers.
  static constinit inline const int32_t& CurrentLevel = run_.CurrentLevel;
  static constinit inline const int32_t& LastLevel = run_.LastLevel;
  static constinit inline const int32_t& TimeLeft = run_.TimeLeft;
  static constinit inline const bool& bOutOfTime = run_.bOutOfTime;
  static constinit inline const int32_t& VideoBonusTime = run_.VideoBonusTime;
  static constinit inline const int32_t& CompletedTasks = run_.CompletedTasks;
  static constinit inline const int32_t& TotalTasks = run_.TotalTasks;
  static constinit inline const int32_t& HintsLeft = run_.HintsLeft;
  static constinit inline const int32_t& VideoHints = run_.VideoHints;
  static constinit inline const bool& bWatchVideoReady = run_.bWatchVideoReady;
  static constinit inline const float& AnimationInactiveTime = run_.AnimationInactiveTime;
  static constinit inline const bool& TestTutorial = run_.TestTutorial;
  static constinit inline const int32_t& TutorialShown = run_.TutorialShown;

  static constexpr int32_t kLastRoom = ItemsData::kRoomCount;

  // At the home scene and at every room start: reads "TUTORIAL" and arms the tutorial if due.
  static void Init();
  // Once per room start, after CurrentLevel is set: the countdown and the counters.
  static void SetNewLevel();
  // After completing a room: opens the next one if this was the last open one, and raises the
  // stored high-water mark.
  static void UnlockLevel();
  static void TuturialOver();

  // The room to build at the next load of "Room".
  static void ChooseRoom(int room);
  // Opens every room up to `room` in this run; never closes one.
  static void OpenRoomsTo(int room);
  // Leaving the map for home: the run starts again from room 1 open.
  static void CloseRooms();

  // A room being built: its task count starts from none, then counts each of its tasks.
  static void StartTaskCount();
  static void CountTask();
  // One more task done; true when that was the room's last.
  static bool CompleteTask();

  // The countdown's second; it stops at 0.
  static void SpendSecond();
  static void RunOutOfTime();
  // A rewarded video for time: the countdown starts again from the bonus.
  static void GiveVideoTime();
  static void SpendHint();
  // The advertising service has a rewarded video ready to show, or not.
  static void SetVideoReady(bool ready);
  // The developer switch: the tutorial plays as if never shown, in this run only.
  static void ReplayTutorial();
  // A run that has not begun, as at program start.
  static void ResetClassState() { run_ = {}; }
};

}  // namespace game
