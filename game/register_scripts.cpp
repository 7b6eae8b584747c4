#include "game/register_scripts.h"

#include "engine/register_types.h"

namespace game {

void register_scripts() {
  engine::register_engine_types();
}

}  // namespace game
