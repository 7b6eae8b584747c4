// Counting finished tasks, ending the room, and the end popups' buttons.
#include "engine/core/engine.h"
#include "game/audio/sound.h"
#include "game/engagement/ads_manager.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/items/particles_controller.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace game {

// The manager is optional, but the pause refresh is not: bPause is derived from what covers the
// room, so it has to be worked out again after each popup is opened here or closed in ClosePopUp.
void RoomScene::ShowPopUp(const engine::ObjRef& popup) {
  if (auto* menus = menuManager.get()) menus->ShowPopUpMenu(popup.get());
  RefreshPause();
}

void RoomScene::ClosePopUp(const engine::ObjRef& popup) {
  if (auto* menus = menuManager.get()) menus->ClosePopUpMenu(popup.get());
  RefreshPause();
}

void RoomScene::BlockInput(bool block) {
  if (auto* b = BlockAll.get()) b->blocks_input = block;
}

bool RoomScene::bTaskAnim() {
  return Item::runningEffects.any() || CleaningTool::runningCleanings.any() ||
         ParticlesController::runningFlights.any();
}

void RoomScene::TaskCompleted(engine::Vec3 itemPos) {
  Sound(&SoundManager::Play_TaskCompleted);
  if (auto* ps = psController.get()) {
    // The reward flies from the item to the task counter. In a scene without the counter's
    // animator both ends are the item's own place.
    const engine::Vec3 counter = animTasks ? animTasks->object().world_position() : itemPos;
    ps->ShootPS(itemPos, counter);
  }
  // CompleteTask answers true for the room's last task. It runs before the counter text is written
  // below, which reads the new CompletedTasks.
  if (!GameData::CompleteTask()) {
    if (auto* a = animTasks.get()) a->set_trigger("tTaskCompleted");
  } else {
    state_.bFinished = true;
    RefreshPause();
    if (auto* a = animTasks.get()) a->set_trigger("tAllTasksCompleted");
    start_routine("End");
  }
  if (auto* done = txtCompletedTasks.get()) done->text = std::to_string(GameData::CompletedTasks);
}

engine::Routine RoomScene::End() {
  object().send_required_message("StopTimer");
  co_await engine::wait(1.0f);
  Sound(&SoundManager::Play_LevelCleared);
  // The last room has nothing after it to unlock, so it shows the win popup instead.
  if (GameData::CurrentLevel < GameData::kLastRoom) {
    ShowPopUp(PopUpLevelCompleted);
    GameData::UnlockLevel();
  } else {
    ShowPopUp(PopUpWIN);
  }
}

void RoomScene::OutOfTime() {
  // The extra-time offer comes at most once per scene load. With a video ready, the first run-out
  // finds videoBonusTime at 0, makes the offer and raises it to 1; a second run-out then goes
  // straight to the failed popup.
  if (!GameData::bWatchVideoReady || videoBonusTime != 0) {
    Sound(&SoundManager::Play_LevelFailed);
    ShowPopUp(PopUpLevelFailed);
  } else {
    ShowPopUp(PopUpWatchVideoForTime);
    videoBonusTime += 1;
  }
}

void RoomScene::LeaveTo(const char* scene) {
  BlockInput(true);
  engine::load_scene(scene);
}

void RoomScene::btnNextLevelClick() {
  AdsManager::AskForInterstitial();
  Sound(&SoundManager::Play_ButtonClick);
  // The next room must be chosen before the load, because start() builds whatever selectedRoom, a
  // view of CurrentLevel, holds.
  GameData::ChooseRoom(GameData::CurrentLevel + 1);
  LeaveTo("Room");
}

void RoomScene::btnReplayClick() {
  AdsManager::AskForInterstitial();
  object().send_required_message("StopTimer");
  Sound(&SoundManager::Play_ButtonClick);
  LeaveTo("Room");
}

void RoomScene::btnHomeClick() {
  AdsManager::AskForInterstitial();
  object().send_required_message("StopTimer");
  Sound(&SoundManager::Play_ButtonClick);
  LeaveTo("Map");
}

}  // namespace game
