#include "game/register_scripts.h"

#include "engine/core/type_registry.h"
#include "engine/register_types.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_settings.h"

namespace game {

void register_scripts() {
  engine::register_engine_types();

  engine::register_type<SoundManager>("SoundManager");
  engine::register_type<SoundSettings>("SoundSettings");
}

}  // namespace game
