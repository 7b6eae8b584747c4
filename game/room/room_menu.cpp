// Pause, the more-options menu, more apps and the sound switch of the room.
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound.h"
#include "game/navigation/escape_button_manager.h"
#include "game/navigation/menu.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/menu_scene_common.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {

void RoomScene::btnPauseClick() {
  RefreshPause();
  if (bPause || Tutorial::bTutorial || bTaskAnim() ||
      GameData::CompletedTasks == GameData::TotalTasks)
    return;
  // The menu is open here, so this click takes the closing path.
  if (bMoreOptionsMenu) btnMenuClick();
  // Input is blocked at once and the routine lifts the block after kPopupAnimationS, so taps
  // during the popup's animation do not land.
  BlockInput(true);
  start_routine("SetBlockAll", SetBlockAll(kPopupAnimationS, false));
  ShowPopUp(PopUpPause);
}

void RoomScene::btnResumeGameClick() {
  Sound(&SoundManager::Play_ButtonClick);
  ClosePopUp(PopUpPause);
  BlockInput(true);
  start_routine("SetBlockAll", SetBlockAll(kPopupAnimationS, false));
}

engine::Routine RoomScene::SetBlockAll(float time, bool blockRays) {
  // The overlay is looked up on first use and kept. If it cannot be found, the wait still runs but
  // nothing changes.
  if (!BlockAll)
    if (engine::SceneObject* fb = engine::find("ForegroundBlockAll"))
      BlockAll = fb->get_component<engine::OverlayGroup>();
  co_await engine::wait(time);
  if (auto* b = BlockAll.get()) {
    b->blocks_input = blockRays;
    b->alpha = blockRays ? 1.0f : 0.0f;
  }
}

void RoomScene::btnMenuClick() {
  Sound(&SoundManager::Play_ButtonClick);
  // Read before the menu is hidden, which clears the flag; read afterwards, a click on an open
  // menu would open it again.
  const bool open = !bMoreOptionsMenu;
  HideMoreOptionsMenu();
  if (open) {
    ShowMoreOptionsMenu(true);
    start_routine("AutoHideMoreOptionsMenu");
  }
}

void RoomScene::HideMoreOptionsMenu() {
  // Stopped even if the menu is shut, so that an old countdown cannot close a menu opened later.
  stop_routine("AutoHideMoreOptionsMenu");
  if (bMoreOptionsMenu) ShowMoreOptionsMenu(false);
}

void RoomScene::ShowMoreOptionsMenu(bool open) {
  state_.bMoreOptionsMenu = open;
  // The menu button's background points the way the menu will go.
  if (auto* bg = BtnMenuBG.get()) bg->object().set_local_scale({open ? -1.0f : 1.0f, 1, 1});
  if (auto* anim = animMoreOptionsMenu.get()) {
    // Clears the opposite trigger, which may still be pending after quick clicks and would
    // otherwise play as well.
    anim->reset_trigger(open ? "tHide" : "tShow");
    anim->set_trigger(open ? "tShow" : "tHide");
  }
}

engine::Routine RoomScene::AutoHideMoreOptionsMenu() {
  float counter = 0;
  for (;;) {
    // Paused time does not count. Unpaused, ten rounds of 0.5 reach 5.0, so the menu closes after
    // about 5 s.
    if (!bPause) counter += 0.5f;
    co_await engine::wait(0.5f);
    if (counter >= 5.0f) break;
  }
  // Called directly because HideMoreOptionsMenu would stop this very routine.
  ShowMoreOptionsMenu(false);
}

void RoomScene::btnMoreAppsClick() {
  if (Tutorial::bTutorial || bTaskAnim() || GameData::CompletedTasks == GameData::TotalTasks)
    return;
  Sound(&SoundManager::Play_ButtonClick);
  // Left open, the menu's buttons would sit above the popup's dim, looking live but dead.
  HideMoreOptionsMenu();
  ShowPopUp(PopUpCrossPromotion);
  // The text names the method below, so the back key closes the popup the same way as its button.
  EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
}

void RoomScene::btnCloseMoreAppsClick() {
  const auto* menus = menuManager.get();
  // Unless the popup is open, the call ends here, with no sound and no change to the back key's
  // entries.
  if (!menus || !menus->IsOpen(PopUpCrossPromotion.get())) return;
  // Closed by its own button, its back-key entry would make the next press do nothing.
  EscapeButtonManager::Remove("btnCloseMoreAppsClick");
  Sound(&SoundManager::Play_ButtonClick);
  ClosePopUp(PopUpCrossPromotion);
}

void RoomScene::btnSoundClick() {
  ToggleSound(BtnSoundIcon.get(), SoundOn, SoundOff);
}

void RoomScene::ClickSound() {
  Sound(&SoundManager::Play_ButtonClick);
}

}  // namespace game
