/*
 * Runs the map: start settles how many rooms are open and sets each room button to match. Pressing
 * a room records the choice, blocks input and loads the room after a short wait. Leaving goes
 * through a confirming popup; a yes closes the rooms, then holds the input blocker up until the
 * home scene loads.
 */
#include "game/navigation/map_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/menu_scene_common.h"
#include "game/state/game_data.h"
#include "game/state/grown_ups.h"

namespace game {

// PlayRoom and Back are started by these names, and "btnBackClick" must match BackKeyEntry,
// because the back key sends it as a message.
void MapScene::describe(engine::TypeBuilder<MapScene>& t) {
  t.field("SoundOn", &MapScene::SoundOn)
      .field("SoundOff", &MapScene::SoundOff)
      .field("BtnSoundIcon", &MapScene::BtnSoundIcon)
      .field("PopUpCrossPromotion", &MapScene::PopUpCrossPromotion)
      .field("PopUpAreYouSure", &MapScene::PopUpAreYouSure)
      .field("menuManager", &MapScene::menuManager)
      .method("btnPlayClick", &MapScene::btnPlayClick)
      .method("btnBackClick", &MapScene::btnBackClick)
      .method("btnBackNo", &MapScene::btnBackNo)
      .method("btnBackYes", &MapScene::btnBackYes)
      .method("btnMoreGamesClick", &MapScene::btnMoreGamesClick)
      .method("btnSoundClick", &MapScene::btnSoundClick)
      .method("ClickSound", &MapScene::ClickSound)
      .routine("PlayRoom", &MapScene::PlayRoom)
      .routine("Back", &MapScene::Back);
}

void MapScene::start() {
  BlockAll = TakeUnblockedBlockAll();
  ShowSoundIcon(BtnSoundIcon.get(), SoundOn, SoundOff);
  // Must come before ApplyUnlockRule, which reads LastLevel to decide which buttons are open.
  GameData::OpenRoomsTo(GrownUps::RoomsOpen(GameData::LastLevel));
  ApplyUnlockRule();
}

// A locked room's button is not interactable, so it cannot be pressed; btnPlayClick itself does
// not check. Its "Lock" and "Open" children, where it has them, show which it is.
void MapScene::ApplyUnlockRule() {
  // With LastLevel at 3, buttons 1 to 3 are open and those from 4 up to kLastRoom are locked. A
  // room without a button in the scene is skipped.
  for (int n = 1; n <= GameData::kLastRoom; ++n) {
    engine::SceneObject* o = engine::find("ButtonPlayRoom" + std::to_string(n));
    if (!o) continue;
    const bool open = n <= GameData::LastLevel;
    if (auto* button = o->get_component<engine::Button>()) button->interactable = open;
    if (engine::SceneObject* lock = o->find_child("Lock")) lock->set_active(!open);
    if (engine::SceneObject* badge = o->find_child("Open")) badge->set_active(open);
  }
}

void MapScene::Block() {
  if (auto* b = BlockAll.get()) b->blocks_input = true;
}

void MapScene::btnPlayClick(int roomNo) {
  PlayClick();
  // The choice is stored before the room scene loads. Blocking input below keeps a press on
  // another room from replacing it during the wait.
  GameData::ChooseRoom(roomNo);
  start_routine("PlayRoom");
  Block();
}

engine::Routine MapScene::PlayRoom() {
  co_await engine::wait(kPlayRoomDelay_s);
  engine::load_scene("Room");
}

void MapScene::btnBackClick() {
  PlayClick();
  if (MenuManager* m = menuManager.get()) m->ShowPopUpMenu(PopUpAreYouSure.get());
}

void MapScene::btnBackNo() {
  PlayClick();
  if (MenuManager* m = menuManager.get()) m->ClosePopUpMenu(PopUpAreYouSure.get());
}

void MapScene::btnBackYes() {
  PlayClick();
  // The rooms close as soon as yes is pressed, but the buttons are set only in start and still
  // look open. The blocker keeps them from being pressed meanwhile.
  GameData::CloseRooms();
  Block();
  if (MenuManager* m = menuManager.get()) m->ClosePopUpMenu(PopUpAreYouSure.get());
  start_routine("Back");
}

// The popup's close animation lifts the blocker when it ends; it goes up again at once, so nothing
// can be pressed until the home screen loads.
engine::Routine MapScene::Back() {
  // The time added is that of the frame just begun. At a steady 0.25 s a frame the sum passes 0.8
  // on the fourth step, so Block runs four times before the load.
  for (float waited_s = 0; waited_s < kBackDelay_s; waited_s += engine::delta_time()) {
    Block();
    co_await engine::next_frame();
  }
  engine::load_scene("Home");
}

void MapScene::btnMoreGamesClick() {
  PlayClick();
  if (MenuManager* m = menuManager.get()) m->ShowPopUpMenu(PopUpCrossPromotion.get());
}

void MapScene::btnSoundClick() {
  ToggleSound(BtnSoundIcon.get(), SoundOn, SoundOff);
}

void MapScene::ClickSound() {
  PlayClick();
}

}  // namespace game
