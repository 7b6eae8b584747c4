/*
 * Answers each switch query from the settings store and keeps no copy here, so a flip shows at the
 * next query.
 */
#include "game/state/grown_ups.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "game/state/game_data.h"

namespace game {
namespace {
bool On(const char* key) {
  return engine::settings().get_int(key, 0) == 1;
}
}  // namespace

bool GrownUps::RelaxedPlay() {
  return On(kRelaxedPlayKey);
}

bool GrownUps::KeepOpenedRooms() {
  return On(kKeepOpenedRoomsKey);
}

void GrownUps::Toggle(const char* key) {
  auto& store = engine::settings();
  // A stored 5 reads as off, so flipping it writes 1.
  store.set_int(key, On(key) ? 0 : 1);
  store.save_soon();
}

bool GrownUps::EasyMoves() {
  return On(kEasyMovesKey);
}

int GrownUps::RoomsOpen(int last_level) {
  if (!KeepOpenedRooms()) return last_level;
  // A stored 0 becomes 1, which cannot lower last_level 2; a stored 6 raises it to 6.
  const int reached =
      std::clamp(engine::settings().get_int("LastLevel", 1), 1, GameData::kLastRoom);
  return std::max(last_level, reached);
}

}  // namespace game
