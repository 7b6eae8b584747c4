// Whether the room is in play: only when nothing covers it and it is neither starting nor settling
// after a cover has gone.
#include "engine/ads/ad_service.h"
#include "engine/core/engine.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace game {

bool RoomScene::Covered() const {
  const MenuManager* menus = menuManager.get();
  return (menus && menus->AnyOpen()) || engine::ads::service().full_screen_showing() ||
         GameData::bOutOfTime || bFinished;
}

void RoomScene::RefreshPause() {
  const bool covered = Covered();
  if (bCovered && !covered) {
    stop_routine("DelayPause");
    start_routine("DelayPause");
  }
  bCovered = covered;
  state_.bPause = covered || bStartHold || bSettling;
}

void RoomScene::LastTaskBegun() {
  state_.bFinished = true;
  if (engine::SceneObject* camera = engine::Engine::current().find_with_tag("MainCamera"))
    if (auto* room = camera->get_component<RoomScene>()) room->RefreshPause();
}

void RoomScene::update() {
  RefreshPause();
}

engine::Routine RoomScene::WaitStart() {
  co_await engine::wait(2.0f);
  bStartHold = false;
  RefreshPause();
}

engine::Routine RoomScene::DelayPause() {
  bSettling = true;
  co_await engine::wait(0.7f);
  bSettling = false;
  RefreshPause();
}

}  // namespace game
