#pragma once
// The one long-lived owner of the game's sounds: one audio source per clip on its own direct
// child, and two stored switches. The sound switch is the master: off, everything is silent. The
// music switch works under it: music plays exactly while both are on.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/script.h"

namespace game {

class SoundManager : public engine::Script {
  static inline int musicOn_ = 1;
  static inline int soundOn_ = 1;
  // A test that needs a switch off without its effect on what plays (tests/support/state_seams.h).
  friend struct SoundSwitchesSeam;

 public:
  // Class-wide switches: an operation acts only when its switch is exactly 1. Read-only: they move
  // with the store, through SetSound and the calls below.
  static constinit inline const int& musicOn = musicOn_;
  static constinit inline const int& soundOn = soundOn_;
  static inline engine::Ref<SoundManager> instance;

  engine::Ref<engine::AudioSource> buttonClick, menuMusic, gameplayMusic, toolClick, taskCompleted,
      error, timeCountdown, levelCleared, levelFailed, popup;
  // Every touch answers: rubbing, stars reaching the counter, the trash, a tap on what does
  // nothing, the daily reward's coins.
  engine::Ref<engine::AudioSource> scrub, sparkle, plop, tick, coins;
  // The rooms' pieces besides `gameplayMusic` (rooms 1 to 3): rooms 4 to 6, then 7 and on.
  engine::Ref<engine::AudioSource> gameplayBounceMusic, gameplayBreezeMusic;
  // The task chime from low to high; the room's progress picks the step.
  std::vector<engine::AudioClipRef> taskCompletedSteps;

  static void describe(engine::TypeBuilder<SoundManager>& t);

  // The remembered manager, searched for again once it is gone; null when there is none.
  static SoundManager* Instance();
  // Back to the values of a fresh run; for tests.
  static void ResetClassState();
  static bool MusicHeard() { return soundOn == 1 && musicOn == 1; }
  // Both switches as stored; an absent music switch reads as on.
  static void ReadSwitches();
  // Flips one switch, stores both, and lets the sources hear it.
  static void FlipSound() { Flip(soundOn_); }
  static void FlipMusic() { Flip(musicOn_); }

  void awake() override;
  void start() override;
  void on_scene_loaded(const std::string& scene) override;

  void SetSound(bool bEnabled);
  void Play_ButtonClick();
  void Play_ToolClick();
  void Play_Error();
  void Play_TaskCompleted();
  void Play_TimeCountdown();
  void Stop_TimeCountdown();
  void Play_PopUp(float time);
  void Play_MenuMusic();
  void Stop_MenuMusic();
  void Play_GameplayMusic();
  void Stop_GameplayMusic();
  void Play_LevelCleared();
  void Play_LevelFailed();
  // The scrub loop runs until stopped; starting it again while it runs changes nothing.
  void Play_Scrub();
  void Stop_Scrub();
  void Play_Sparkle();
  void Play_Plop();
  void Play_Tick();
  void Play_Coins();
  void MuteAllSounds();
  void UnmuteAllSounds();
  // Makes the sources follow both switches at once: mutes or unmutes them all, starts or stops
  // the music.
  void ApplySwitches();
  // Music sounds exactly while both switches are on: the current screen's piece fades in and the
  // other piece fades out; with either switch off both stop at once.
  void UpdateMusic();

  engine::Routine PlayClip(engine::Ref<engine::AudioSource> Clip, float time);
  engine::Routine FadeOut(engine::Ref<engine::AudioSource> sound, float time);
  engine::Routine CrossFade(engine::Ref<engine::AudioSource> wanted);
  // Dips the music for `hold_s` and brings it back.
  engine::Routine Duck(float hold_s);

 private:
  static void Flip(int& on);
  // A music source, its full volume and how far it has faded in (0 to 1).
  struct Piece {
    engine::AudioSource* source;
    float& full;
    float& fade;
  };
  std::array<Piece, 4> Pieces();
  // The piece of the room being played.
  engine::Ref<engine::AudioSource> RoomPiece() const;
  void ApplyMusicVolumes();
  void SetAllMuted(bool muted);
  void StopMusicNow();
  void PlayIfSoundOn(const engine::Ref<engine::AudioSource>& source);

  // Each music source's volume as the scene set it: what a fade-in rises to.
  // By piece, in the order of Pieces().
  std::array<float, 4> musicVolume_{1, 1, 1, 1}, musicFade_{};
  float duck_ = 1;  // the music's dip under the fanfare
  // The scene that creates the manager announces itself before the manager's start; the start
  // picks the music then.
  bool started_ = false;
};

}  // namespace game
