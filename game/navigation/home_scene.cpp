/*
 * Turns the title screen's button presses into clicks, popups and scene loads. Popups go through
 * the scene's MenuManager, which also keeps their back key entries, so panels are not shown or
 * hidden directly here. Play starts a short routine that loads the map, and the sound icon is
 * redrawn in every update.
 */
#include "game/navigation/home_scene.h"

#include "engine/core/engine.h"
#include "game/engagement/ads_manager.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/menu_scene_common.h"
#include "game/navigation/parental_gate.h"
#include "game/state/game_data.h"

namespace game {

// The names are looked up as text: "LoadMap" is started by name in btnPlayClick, and "ExitGame"
// must match what BackKeyEntry returns, since the back key sends it as a message.
void HomeScene::describe(engine::TypeBuilder<HomeScene>& t) {
  t.field("SoundOn", &HomeScene::SoundOn)
      .field("SoundOff", &HomeScene::SoundOff)
      .field("BtnSoundIcon", &HomeScene::BtnSoundIcon)
      .field("PopUpCrossPromotion", &HomeScene::PopUpCrossPromotion)
      .field("PopUpHelp", &HomeScene::PopUpHelp)
      .field("PopUpSettings", &HomeScene::PopUpSettings)
      .field("PopUpGrownUps", &HomeScene::PopUpGrownUps)
      .field("PopUpRate", &HomeScene::PopUpRate)
      .field("PopUpInterstitial", &HomeScene::PopUpInterstitial)
      .field("menuManager", &HomeScene::menuManager)
      .method("btnPlayClick", &HomeScene::btnPlayClick)
      .method("btnSoundClick", &HomeScene::btnSoundClick)
      .method("btnMoreGamesClick", &HomeScene::btnMoreGamesClick)
      .method("btnHelpClick", &HomeScene::btnHelpClick)
      .method("btnCloseHelpClick", &HomeScene::btnCloseHelpClick)
      .method("btnSettingsClick", &HomeScene::btnSettingsClick)
      .method("btnCloseSettingsClick", &HomeScene::btnCloseSettingsClick)
      .method("btnGrownUpsClick", &HomeScene::btnGrownUpsClick)
      .method("ClickSound", &HomeScene::ClickSound)
      .method("ExitGame", &HomeScene::ExitGame)
      .routine("LoadMap", &HomeScene::LoadMap);
}

void HomeScene::start() {
  BlockAll = TakeUnblockedBlockAll();
  ShowSoundIcon(BtnSoundIcon.get(), SoundOn, SoundOff);
  GameData::Init();
}

// The settings popup flips the same switch, and the back key may close it: the icon shows what
// the switch says now.
void HomeScene::update() {
  ShowSoundIcon(BtnSoundIcon.get(), SoundOn, SoundOff);
}

void HomeScene::ShowPopUp(const engine::ObjRef& popup) {
  if (MenuManager* m = menuManager.get()) m->ShowPopUpMenu(popup.get());
}

// Closing through the manager also takes the popup's entry off the back key stack; hiding the
// panel directly would leave the entry behind.
void HomeScene::ClosePopUp(const engine::ObjRef& popup) {
  if (MenuManager* m = menuManager.get()) m->ClosePopUpMenu(popup.get());
}

// The play button does not block: a second press within the wait only loads the same scene.
void HomeScene::btnPlayClick() {
  PlayClick();
  start_routine("LoadMap");
}

// The map loads 0.3 s after the press, and the title screen keeps running until then.
engine::Routine HomeScene::LoadMap() {
  co_await engine::wait(kLoadMapDelay_s);
  engine::load_scene("Map");
}

// No PlayClick here, unlike the other buttons: ToggleSound clicks after flipping the switch, so
// the new setting decides whether it is heard.
void HomeScene::btnSoundClick() {
  ToggleSound(BtnSoundIcon.get(), SoundOn, SoundOff);
}

void HomeScene::btnMoreGamesClick() {
  PlayClick();
  ShowPopUp(PopUpCrossPromotion);
}

void HomeScene::btnHelpClick() {
  PlayClick();
  ShowPopUp(PopUpHelp);
}

void HomeScene::btnCloseHelpClick() {
  PlayClick();
  ClosePopUp(PopUpHelp);
}

void HomeScene::btnSettingsClick() {
  PlayClick();
  ShowPopUp(PopUpSettings);
}

void HomeScene::btnCloseSettingsClick() {
  PlayClick();
  ClosePopUp(PopUpSettings);
}

void HomeScene::btnGrownUpsClick() {
  PlayClick();
  // The callback may run well after this press, so it holds its own copies of the two references
  // instead of `this`, and looks the manager up only when it runs.
  ParentalGate::Ask([menus = menuManager, popup = PopUpGrownUps] {
    if (MenuManager* m = menus.get()) m->ShowPopUpMenu(popup.get());
  });
}

void HomeScene::ClickSound() {
  PlayClick();
}

// Sent by the back key. It only asks for the advert: no scene is loaded and nothing is closed
// here.
void HomeScene::ExitGame() {
  AdsManager::AskForInterstitial();
}

}  // namespace game
