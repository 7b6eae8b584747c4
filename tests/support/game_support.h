#pragma once
// Starting the real game in the harness: class-wide state as at program start, the persistent
// objects of the first scene, then a room.
#include "game/audio/sound_manager.h"
#include "game/engagement/ads_manager.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/navigation/escape_button_manager.h"
#include "game/navigation/intro_loading.h"
#include "game/navigation/menu_manager.h"
#include "game/register_scripts.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "support/test_support.h"

namespace test_support {

inline void reset_game_state() {
  using namespace game;
  GameData::CurrentLevel = 1, GameData::LastLevel = 1, GameData::TimeLeft = 285;
  GameData::bOutOfTime = false, GameData::CompletedTasks = 0, GameData::TotalTasks = 24;
  GameData::HintsLeft = 3, GameData::VideoHints = 2, GameData::bWatchVideoReady = false;
  GameData::TestTutorial = false, GameData::TutorialShown = 0;
  RoomScene::bPause = true, RoomScene::bTaskAnim = false, RoomScene::bMoreOptionsMenu = false;
  RoomScene::selectedRoom = 1, RoomScene::ToolActionsLeft = {0, 0, 0};
  Tutorial::bTutorial = false, Tutorial::TutorialPhase = 0, Tutorial::Instance = nullptr;
  Item::bCleaning = false, CleaningTool::activeToolNo = 0, CleaningTool::bCleaning = false;
  MenuManager::activeMenu.clear(), MenuManager::bStartInterstitalShown = false;
  EscapeButtonManager::EscapeButonFunctionStack.clear();
  AdsManager::ShowRewardedAds = false, AdsManager::ShowInterstitialAds = false;
  IntroLoading::startRoom = 0;
  SoundManager::ResetClassState();
}

inline engine::Harness::Options game_options() {
  game::register_scripts();
  reset_game_state();
  return options();
}

// Opens room `room` as the command line's --room does; `tutorial_done` stores the tutorial as
// completed first, as for a returning player.
inline void start_room(engine::Harness& h, int room, bool tutorial_done = true) {
  if (tutorial_done) h.settings().set_int("TUTORIAL", 1);
  game::IntroLoading::startRoom = room;
  h.load_scene("Intro");
  h.step(2);
}

}  // namespace test_support
