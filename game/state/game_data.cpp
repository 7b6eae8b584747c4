/*
 * Moves the run's progress, countdown and counters in the shared run_, and copies the progress and
 * the tutorial mark to the settings store. The public names read here, such as TutorialShown and
 * LastLevel, are references into run_, so they see a write made one line earlier. ChooseRoom has
 * to come before SetNewLevel, whose countdown depends on the room.
 */
#include "game/state/game_data.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "game/room/tutorial.h"

namespace game {
namespace {

constexpr const char* kLastLevelKey = "LastLevel";
constexpr const char* kTutorialKey = "TUTORIAL";

}  // namespace

void GameData::Init() {
  run_.bOutOfTime = false;
  run_.TutorialShown = engine::settings().get_int(kTutorialKey, 0);
  Tutorial::Arm(TutorialShown < 1);
}

void GameData::SetNewLevel() {
  run_.bOutOfTime = false;
  // Each later room gets 15 seconds less: 285 in room 1, 240 in room 4.
  run_.TimeLeft = 300 - 15 * CurrentLevel;
  run_.HintsLeft = 3;
  run_.VideoHints = 2;
  run_.CompletedTasks = 0;
}

void GameData::UnlockLevel() {
  if (CurrentLevel == LastLevel && LastLevel < kLastRoom) ++run_.LastLevel;
  engine::SettingsStore& store = engine::settings();
  // LastLevel restarts at 1 in a new run, so finishing room 1 gives 2; with 5 stored, 5 < 2 fails
  // and the higher mark stays.
  if (store.get_int_in(kLastLevelKey, 1, 1, kLastRoom) < LastLevel) {
    store.set_int(kLastLevelKey, LastLevel);
    store.save_soon();
  }
}

void GameData::TuturialOver() {
  run_.TutorialShown = 1;
  engine::SettingsStore& store = engine::settings();
  store.set_int(kTutorialKey, 1);
  store.save_soon();
}

void GameData::ChooseRoom(int room) {
  run_.CurrentLevel = room;
}

void GameData::OpenRoomsTo(int room) {
  run_.LastLevel = std::max(run_.LastLevel, room);
}

void GameData::CloseRooms() {
  run_.LastLevel = 1;
}

void GameData::StartTaskCount() {
  run_.TotalTasks = 0;
  run_.CompletedTasks = 0;
}

void GameData::CountTask() {
  ++run_.TotalTasks;
}

bool GameData::CompleteTask() {
  // The cap holds a call past the last task at the total, so such a call returns true again.
  run_.CompletedTasks = std::min(run_.CompletedTasks + 1, run_.TotalTasks);
  return run_.CompletedTasks == run_.TotalTasks;
}

void GameData::SpendSecond() {
  run_.TimeLeft = std::max(run_.TimeLeft - 1, 0);
}

void GameData::RunOutOfTime() {
  run_.bOutOfTime = true;
}

void GameData::GiveVideoTime() {
  run_.TimeLeft = run_.VideoBonusTime;
  run_.bOutOfTime = false;
}

void GameData::SpendHint() {
  --run_.HintsLeft;
}

void GameData::SetVideoReady(bool ready) {
  run_.bWatchVideoReady = ready;
}

void GameData::ReplayTutorial() {
  run_.TutorialShown = 0;
}

}  // namespace game
