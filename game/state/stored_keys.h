#pragma once
// Every key the game keeps in the settings store. A store grown far past any need is read for
// these alone, so a key the game starts keeping belongs here.
#include <string>
#include <vector>

#include "game/state/grown_ups.h"

namespace game {

inline std::vector<std::string> StoredKeys() {
  return {"LastLevel",
          "TUTORIAL",
          "appStartedNumber",
          "alreadyRated",
          "VremeQuit",
          "LevelReward",
          "SoundOn",
          "MusicOn",
          "MoneyCount",
          GrownUps::kRelaxedPlayKey,
          GrownUps::kKeepOpenedRoomsKey,
          GrownUps::kEasyMovesKey};
}

}  // namespace game
