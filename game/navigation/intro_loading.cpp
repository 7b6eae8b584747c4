#include "game/navigation/intro_loading.h"

#include "engine/core/engine.h"
#include "game/state/game_data.h"

namespace game {

void IntroLoading::start() {
  if (startRoom >= 1 && startRoom <= GameData::kLastRoom) {
    GameData::ChooseRoom(startRoom);
    // Only a room that is open can be played: the rooms before it are open too.
    GameData::OpenRoomsTo(startRoom);
    engine::load_scene("Room");
    return;
  }
  LoadSpashScreen();
}

void IntroLoading::LoadSpashScreen() {
  engine::load_scene("Splash");
}

}  // namespace game
