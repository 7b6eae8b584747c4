// Which piece plays, the fades between pieces and the dip under the fanfare.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_data.h"

namespace game {
namespace {
// Long enough to hear as a fade, short enough that the new screen's piece is there at once.
constexpr float kMusicFade_s = 1.0f;
// About 6 dB under the fanfare, so the room's end is heard over the music; quick down, slow up.
constexpr float kDuckLevel = 0.5f, kDuckDown_s = 0.08f, kDuckUp_s = 0.6f;

float move_towards(float value, float target, float step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

float delta_s() {
  return engine::Engine::current().clock().unscaled_delta_s;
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
  start_routine("CrossFade", CrossFade(in_room ? RoomPiece() : menuMusic));
}

engine::Ref<engine::AudioSource> SoundManager::RoomPiece() const {
  const int room = GameData::CurrentLevel;
  const auto& piece = room >= 7   ? gameplayBreezeMusic
                      : room >= 4 ? gameplayBounceMusic
                                  : gameplayMusic;
  return piece && piece->clip ? piece : gameplayMusic;
}

std::array<SoundManager::Piece, 4> SoundManager::Pieces() {
  return {Piece{menuMusic.get(), musicVolume_[0], musicFade_[0]},
          Piece{gameplayMusic.get(), musicVolume_[1], musicFade_[1]},
          Piece{gameplayBounceMusic.get(), musicVolume_[2], musicFade_[2]},
          Piece{gameplayBreezeMusic.get(), musicVolume_[3], musicFade_[3]}};
}

void SoundManager::StopMusicNow() {
  for (Piece p : Pieces()) {
    if (!p.source) continue;
    p.source->stop();
    p.source->volume = p.full;
    p.fade = 0;
  }
}

void SoundManager::ApplyMusicVolumes() {
  // Equal power: as one piece falls and the other rises, their sum stays as loud as either alone.
  for (Piece p : Pieces())
    if (p.source && p.source->is_playing())
      p.source->volume = p.full * std::sin(p.fade * std::numbers::pi_v<float> / 2) * duck_;
}

engine::Routine SoundManager::CrossFade(engine::Ref<engine::AudioSource> wanted) {
  if (wanted && wanted->clip && !wanted->is_playing()) {
    // A piece left for another screen goes on where it was.
    wanted->volume = 0;
    if (wanted->is_paused()) {
      wanted->resume();
    } else {
      for (Piece p : Pieces())
        if (p.source == wanted.get()) p.fade = 0;
      wanted->play();
    }
  }
  for (;;) {
    const float step = delta_s() / kMusicFade_s;
    bool settled = true;
    for (Piece p : Pieces()) {
      const bool is_wanted = wanted && p.source == wanted.get();
      if (!p.source || (!is_wanted && !p.source->is_playing())) continue;
      const float target = is_wanted ? 1.0f : 0.0f;
      p.fade = move_towards(p.fade, target, step);
      if (p.fade != target) {
        settled = false;
      } else if (!is_wanted) {
        // Silent now: held where it is, with its volume back for when it goes on.
        p.source->pause();
        p.source->volume = p.full;
      }
    }
    ApplyMusicVolumes();
    if (settled) co_return;
    co_await engine::next_frame();
  }
}

engine::Routine SoundManager::Duck(float hold_s) {
  for (float held = 0;; held += delta_s()) {
    const bool holding = held < hold_s;
    duck_ = holding ? move_towards(duck_, kDuckLevel, delta_s() * (1 - kDuckLevel) / kDuckDown_s)
                    : move_towards(duck_, 1.0f, delta_s() * (1 - kDuckLevel) / kDuckUp_s);
    ApplyMusicVolumes();
    if (!holding && duck_ == 1.0f) co_return;
    co_await engine::next_frame();
  }
}

}  // namespace game
