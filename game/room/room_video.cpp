// The time bonus and the rewarded-video entry points of the room.
#include "engine/core/engine.h"
#include "game/audio/sound.h"
#include "game/engagement/ads_manager.h"
#include "game/navigation/menu.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace game {
namespace {
constexpr const char* kVideoNotAvailable = "Video not available at the moment";
}

void RoomScene::btnWatchVideoTime() {
  Sound(&SoundManager::Play_ButtonClick);
  BlockInput(true);
  // Tells the finish and error handlers what the video was for. It is set before the request, so
  // even an immediate answer finds it.
  menuWatchVideoName = "Time";
  AdsManager::AskForRewardedVideo();
  // Input comes back after one second whether or not the video has answered.
  start_routine("ErrorWatchVideoUnblock");
}

engine::Routine RoomScene::ErrorWatchVideoUnblock() {
  co_await engine::wait(1.0f);
  BlockInput(false);
}

void RoomScene::btnTimeNoThanksClick() {
  Sound(&SoundManager::Play_ButtonClick);
  BlockInput(true);
  // NOTE: the popups lift only their own blocker, so the room lifts its own once the offer has
  // closed and the failed popup has opened; without this its buttons could never be pressed.
  start_routine("SetBlockAll", SetBlockAll(kPopupAnimationS, false));
  ClosePopUp(PopUpWatchVideoForTime);
  start_routine("TimeNoThanks");
}

// Carries a lost room from the offer to the failed popup. It is reached both by refusing the offer
// and by closing the message that no video was available; the half second lets the closing popup
// leave first.
engine::Routine RoomScene::TimeNoThanks() {
  ClosePopUp(PopUpWatchVideoForTime);
  object().send_required_message("StopTimer");
  co_await engine::wait(0.5f);
  Sound(&SoundManager::Play_LevelFailed);
  ShowPopUp(PopUpLevelFailed);
}

void RoomScene::FinishWatchingVideo() {
  if (menuWatchVideoName == "HintsButton") {
    videoBonusHints += 1;
    // The button goes dead once the limit is reached: with VideoHints at 2, the second rewarded
    // hint disables it.
    if (videoBonusHints >= GameData::VideoHints) {
      if (auto* b = btnHintsLeft.get()) {
        b->interactable = false;
        if (auto* img = b->object().get_component<engine::Image>()) img->sprite = imgHintsLeftOff;
      }
    }
    // Both fades are stopped first, so a fade already running does not work against the new one.
    stop_routine("FadeInHint");
    stop_routine("FadeOutHint");
    bHintActivated = true;
    bVideoBonusHintActivated = true;
    start_routine("FadeInHint");
  } else if (menuWatchVideoName == "Time") {
    GameData::GiveVideoTime();
    ClosePopUp(PopUpWatchVideoForTime);
  }
  // Clearing the purpose means a repeated call matches neither branch and grants nothing twice.
  menuWatchVideoName.clear();
}

void RoomScene::FinishWatchingVideoError() {
  if (menuWatchVideoName == "HintsButton") {
    if (auto* menus = menuManager.get()) menus->ShowPopUpMessage("", kVideoNotAvailable);
    menuWatchVideoName.clear();
    start_routine("CloseHintError");
  } else if (menuWatchVideoName == "Time") {
    ClosePopUp(PopUpWatchVideoForTime);
    // The name stays "Time" here, unlike in the hint branch: btnClosePopUpVideoNotAvailable reads
    // it to know that the room is lost once the message is closed.
    start_routine("DelayErrorMessage");
  }
  RefreshPause();
}

engine::Routine RoomScene::DelayErrorMessage() {
  co_await engine::wait(0.5f);
  if (auto* menus = menuManager.get()) menus->ShowPopUpMessage("", kVideoNotAvailable);
  RefreshPause();
}

engine::Routine RoomScene::CloseHintError() {
  co_await engine::wait(2.5f);
  ClosePopUp(PopUpVideoNotAvailable);
}

void RoomScene::btnClosePopUpVideoNotAvailable() {
  // The player closed the message by hand, so the timed close must not fire later.
  stop_routine("CloseHintError");
  Sound(&SoundManager::Play_ButtonClick);
  ClosePopUp(PopUpVideoNotAvailable);
  // Only a failed time offer leads on to the failed popup; after a failed hint video the name is
  // already empty and play goes on.
  if (menuWatchVideoName == "Time") {
    start_routine("TimeNoThanks");
    menuWatchVideoName.clear();
  }
}

}  // namespace game
