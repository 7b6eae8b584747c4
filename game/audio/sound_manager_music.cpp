// Which piece plays, and the fades between pieces.
#include <algorithm>

#include "engine/core/engine.h"
#include "game/audio/sound_manager.h"

namespace game {
namespace {
// Long enough to hear as a fade, short enough that the new screen's piece is there at once.
constexpr float kMusicFade_s = 1.0f;

float move_towards(float value, float target, float step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

void SoundManager::on_scene_loaded(const std::string& /*scene*/) {
  // A tool that was rubbing is gone with its scene.
  Stop_Scrub();
  if (started_) UpdateMusic();
}

void SoundManager::UpdateMusic() {
  // The rooms have their own piece; every other screen plays the menus' piece.
  const bool in_room = engine::Engine::current().scene_name() == "Room";
  stop_routine("CrossFade");
  // A switch turned off is heard at once; fading is for moving between screens.
  if (!MusicHeard()) {
    StopMusicNow();
    return;
  }
  start_routine("CrossFade", CrossFade(in_room ? gameplayMusic : menuMusic));
}

void SoundManager::StopMusicNow() {
  for (auto [source, full] : {std::pair{menuMusic.get(), menuMusicVolume_},
                              std::pair{gameplayMusic.get(), gameplayMusicVolume_}}) {
    if (!source) continue;
    source->stop();
    source->volume = full;
  }
}

engine::Routine SoundManager::CrossFade(engine::Ref<engine::AudioSource> wanted) {
  if (wanted && wanted->clip && !wanted->is_playing()) {
    wanted->volume = 0;
    wanted->play();
  }
  for (;;) {
    const float step = engine::Engine::current().clock().unscaled_delta_s / kMusicFade_s;
    bool settled = true;
    for (auto [source, full] : {std::pair{menuMusic.get(), menuMusicVolume_},
                                std::pair{gameplayMusic.get(), gameplayMusicVolume_}}) {
      const bool is_wanted = wanted && source == wanted.get();
      if (!source || (!is_wanted && !source->is_playing())) continue;
      const float target = is_wanted ? full : 0.0f;
      source->volume = move_towards(source->volume, target, step * full);
      if (source->volume != target) {
        settled = false;
      } else if (!is_wanted) {
        // Silent now: stopped, with its volume back for whoever plays it next.
        source->stop();
        source->volume = full;
      }
    }
    if (settled) co_return;
    co_await engine::next_frame();
  }
}

}  // namespace game
