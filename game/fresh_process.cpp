/*
 * One call runs the resets that the game's classes define for their own static values, so no class
 * has to open its private state to this code.
 */
#include "game/fresh_process.h"

#include "game/audio/sound_manager.h"
#include "game/engagement/ads_manager.h"
#include "game/engagement/daily_rewards.h"
#include "game/engagement/rate.h"
#include "game/items/cleaning_tool.h"
#include "game/items/easy_moves.h"
#include "game/items/item.h"
#include "game/navigation/escape_button_manager.h"
#include "game/navigation/intro_loading.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/parental_gate.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/global_variables.h"
#include "game/state/items_data.h"

namespace game {

// A class that gains a static value must clear it in its own reset, and a new class with such
// values needs a call here, or one run's value shows up in the next.
void ResetClassState() {
  GameData::ResetClassState();
  ItemsData::Reset();
  GlobalVariables::ResetClassState();
  RoomScene::ResetClassState();
  Tutorial::ResetClassState();
  Item::ResetClassState();
  CleaningTool::ResetClassState();
  EasyMoves::ResetClassState();
  MenuManager::ResetClassState();
  EscapeButtonManager::ResetClassState();
  IntroLoading::ResetClassState();
  ParentalGate::ResetClassState();
  SoundManager::ResetClassState();
  AdsManager::ResetClassState();
  DailyRewards::ResetClassState();
  Rate::ResetClassState();
}

}  // namespace game
