#include "game/state/game_data.h"

#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "game/room/tutorial.h"

namespace game {
namespace {

constexpr const char* kLastLevelKey = "LastLevel";
constexpr const char* kTutorialKey = "TUTORIAL";

}  // namespace

void GameData::Init() {
  bOutOfTime = false;
  TutorialShown = engine::settings().get_int(kTutorialKey, 0);
  Tutorial::bTutorial = TutorialShown < 1;
  Tutorial::TutorialPhase = TutorialStep::notStarted;
}

void GameData::SetNewLevel() {
  bOutOfTime = false;
  TimeLeft = 300 - 15 * CurrentLevel;
  HintsLeft = 3;
  VideoHints = 2;
  CompletedTasks = 0;
}

void GameData::UnlockLevel() {
  if (CurrentLevel == LastLevel && LastLevel < kLastRoom) ++LastLevel;
  engine::SettingsStore& store = engine::settings();
  if (store.get_int_in(kLastLevelKey, 1, 1, kLastRoom) < LastLevel) {
    store.set_int(kLastLevelKey, LastLevel);
    store.save_soon();
  }
}

void GameData::TuturialOver() {
  TutorialShown = 1;
  engine::SettingsStore& store = engine::settings();
  store.set_int(kTutorialKey, 1);
  store.save_soon();
}

}  // namespace game
