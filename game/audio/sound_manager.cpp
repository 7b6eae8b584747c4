/*
 * Plays the game's effects and music through audio sources, ruled by two stored switches, one for
 * sound and one for music. start() loads the switches from the settings store; SetSound() and
 * Flip() change them, write them back and pass them on through ApplySwitches(). Most effects go
 * through PlayIfSoundOn(), while music tests the music switch itself. Whatever takes time, such as
 * a delayed pop-up, a fade or the ducking under the level-cleared sound, runs as a routine on the
 * manager.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/store/settings_store.h"
#include "game/state/game_data.h"
#include "game/state/whole_run.h"

namespace game {
namespace {
// False for an unset reference as well as for a source without a clip, so callers can dereference
// the source once this holds.
bool has_clip(const engine::Ref<engine::AudioSource>& s) {
  return s && s->clip;
}
}  // namespace

// Content refers to fields and methods by these strings, as a button's call does, so renaming one
// here breaks the files that use it.
void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
  t.field("buttonClick", &SoundManager::buttonClick)
      .field("menuMusic", &SoundManager::menuMusic)
      .field("gameplayMusic", &SoundManager::gameplayMusic)
      .field("toolClick", &SoundManager::toolClick)
      .field("taskCompleted", &SoundManager::taskCompleted)
      .field("error", &SoundManager::error)
      .field("timeCountdown", &SoundManager::timeCountdown)
      .field("levelCleared", &SoundManager::levelCleared)
      .field("levelFailed", &SoundManager::levelFailed)
      .field("popup", &SoundManager::popup)
      .field("scrub", &SoundManager::scrub)
      .field("sparkle", &SoundManager::sparkle)
      .field("plop", &SoundManager::plop)
      .field("tick", &SoundManager::tick)
      .field("coins", &SoundManager::coins)
      .field("gameplayBounceMusic", &SoundManager::gameplayBounceMusic)
      .field("gameplayBreezeMusic", &SoundManager::gameplayBreezeMusic)
      .field("taskCompletedSteps", &SoundManager::taskCompletedSteps)
      .method("Play_ButtonClick", &SoundManager::Play_ButtonClick)
      .method("Play_ToolClick", &SoundManager::Play_ToolClick)
      .method("Play_Error", &SoundManager::Play_Error)
      .method("Play_TaskCompleted", &SoundManager::Play_TaskCompleted)
      .method("Play_TimeCountdown", &SoundManager::Play_TimeCountdown)
      .method("Stop_TimeCountdown", &SoundManager::Stop_TimeCountdown)
      .method("Play_PopUp", &SoundManager::Play_PopUp)
      .method("Play_MenuMusic", &SoundManager::Play_MenuMusic)
      .method("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
      .method("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
      .method("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
      .method("MuteAllSounds", &SoundManager::MuteAllSounds)
      .method("UnmuteAllSounds", &SoundManager::UnmuteAllSounds)
      .method("UpdateMusic", &SoundManager::UpdateMusic)
      .method("Play_LevelCleared", &SoundManager::Play_LevelCleared)
      .method("Play_LevelFailed", &SoundManager::Play_LevelFailed)
      .method("Play_Scrub", &SoundManager::Play_Scrub)
      .method("Stop_Scrub", &SoundManager::Stop_Scrub)
      .method("Play_Sparkle", &SoundManager::Play_Sparkle)
      .method("Play_Plop", &SoundManager::Play_Plop)
      .method("Play_Tick", &SoundManager::Play_Tick)
      .method("Play_Coins", &SoundManager::Play_Coins);
}

// Searches the scene only while no manager is remembered. The result is null when there is none,
// so callers must test it.
SoundManager* SoundManager::Instance() {
  if (!instance) instance = engine::Engine::current().find_object_of_type<SoundManager>();
  return instance.get();
}

// Puts both switches back to on without touching the store, and forgets the manager so that the
// next Instance() searches afresh.
void SoundManager::ResetClassState() {
  musicOn_ = 1;
  soundOn_ = 1;
  instance = {};
}

void SoundManager::awake() {
  GiveWayToEarlier(*this, instance);
}

void SoundManager::start() {
  engine::Engine::current().dont_destroy_on_load(&game_object());
  auto& store = engine::settings();
  // Must come before ReadSwitches(), which reads this key without a fallback of its own.
  if (!store.has_key("SoundOn")) {
    store.set_int("SoundOn", 1);
    store.save_soon();
  }
  ReadSwitches();
  // The volumes are noted before started_ lets ApplySwitches() reach the music, so they are the
  // ones the sources were set up with.
  for (Piece p : Pieces())
    if (p.source) p.full = p.source->volume;
  started_ = true;
  ApplySwitches();
  // The platform keeps the screen lit while the game runs (SDL does so by default).
}

void SoundManager::SetSound(bool bEnabled) {
  auto& store = engine::settings();
  store.set_int("SoundOn", bEnabled ? 1 : 0);
  soundOn_ = store.get_int("SoundOn");
  ApplySwitches();
  // Sent to the disk at once: a switch flipped just before the game is closed is not lost.
  store.save_soon();
}

void SoundManager::ReadSwitches() {
  auto& store = engine::settings();
  soundOn_ = store.get_int("SoundOn");
  // A first install has no stored music switch: music plays.
  musicOn_ = store.get_int("MusicOn", 1);
}

// The argument must be one of the two switch variables themselves, as both are stored from there
// afterwards. Any value other than 1 turns to 1. The change is kept even when no manager exists to
// apply it.
void SoundManager::Flip(int& on) {
  on = on == 1 ? 0 : 1;
  auto& store = engine::settings();
  store.set_int("SoundOn", soundOn_);
  store.set_int("MusicOn", musicOn_);
  store.save_soon();
  if (SoundManager* manager = Instance()) manager->ApplySwitches();
}

// Before start() has run this only sets the mutes; the music waits until the switches and volumes
// have been read.
void SoundManager::ApplySwitches() {
  SetAllMuted(soundOn != 1);
  if (started_) UpdateMusic();
}

void SoundManager::Play_ButtonClick() {
  PlayIfSoundOn(buttonClick);
}

// A click still sounding is left to finish rather than started again.
void SoundManager::Play_ToolClick() {
  if (toolClick && !toolClick->is_playing()) PlayIfSoundOn(toolClick);
}

void SoundManager::Play_Error() {
  PlayIfSoundOn(error);
}

void SoundManager::Play_TaskCompleted() {
  // Asked for before the task is counted: the first task sounds the lowest step, the last the
  // highest, so the end of a room sounds like getting there.
  if (taskCompleted && !taskCompletedSteps.empty() && GameData::TotalTasks > 0) {
    const long steps = static_cast<long>(taskCompletedSteps.size());
    // With 3 steps and 5 tasks, 0 to 4 completed tasks give steps 0, 0, 1, 1, 2. The clamp matters
    // once all 5 are counted: 5 * 3 / 5 is 3, one past the end, and becomes 2.
    const long step = std::clamp<long>(
        static_cast<long>(GameData::CompletedTasks) * steps / GameData::TotalTasks, 0, steps - 1);
    taskCompleted->clip = taskCompletedSteps[static_cast<std::size_t>(step)];
  }
  PlayIfSoundOn(taskCompleted);
}

void SoundManager::Play_TimeCountdown() {
  PlayIfSoundOn(timeCountdown);
}

void SoundManager::Stop_TimeCountdown() {
  if (timeCountdown) timeCountdown->stop();
}

// The switch is tested when the sound is asked for; the wait happens in a routine, so the caller
// goes on at once.
void SoundManager::Play_PopUp(float time) {
  if (has_clip(popup) && soundOn == 1) start_routine("PlayClip", PlayClip(popup, time));
}

void SoundManager::Play_MenuMusic() {
  if (has_clip(menuMusic) && musicOn == 1) menuMusic->play();
}

void SoundManager::Stop_MenuMusic() {
  if (has_clip(menuMusic) && musicOn == 1) menuMusic->stop();
}

// Asking again while the music plays does not restart it.
void SoundManager::Play_GameplayMusic() {
  if (has_clip(gameplayMusic) && musicOn == 1 && !gameplayMusic->is_playing())
    gameplayMusic->play();
}

void SoundManager::Stop_GameplayMusic() {
  if (has_clip(gameplayMusic) && musicOn == 1)
    start_routine("FadeOut", FadeOut(gameplayMusic, 0.005f));
}

// The reference is taken by value so that it lives in the routine across the wait, and it is
// tested again because the source may be gone by then.
engine::Routine SoundManager::PlayClip(engine::Ref<engine::AudioSource> Clip, float time) {
  co_await engine::wait(time);
  if (Clip) Clip->play();
}

// Here `time` is the volume taken off each frame, not a duration: at 0.005 a source at volume 1
// needs about 200 frames. The starting volume is put back after the stop, so the next play is not
// silent.
engine::Routine SoundManager::FadeOut(engine::Ref<engine::AudioSource> sound, float time) {
  if (!sound) co_return;
  const float remembered = sound->volume;
  for (;;) {
    // Looked up anew each frame, since the source can be destroyed between two frames.
    engine::AudioSource* s = sound.get();
    if (!s) co_return;
    if (s->volume == 0) {
      s->stop();
      s->volume = remembered;
      co_return;
    }
    // Moves towards 0 and lands on it once the step would pass it.
    s->volume = s->volume <= time ? 0.0f : s->volume - time;
    co_await engine::next_frame();
  }
}

void SoundManager::Play_LevelCleared() {
  PlayIfSoundOn(levelCleared);
  // Ducks only if the sound is really playing, for the length of its clip. An earlier duck is
  // stopped first so that two never run side by side.
  if (has_clip(levelCleared) && levelCleared->is_playing()) {
    stop_routine("Duck");
    start_routine("Duck", Duck(levelCleared->clip->length_s));
  }
}

void SoundManager::Play_LevelFailed() {
  PlayIfSoundOn(levelFailed);
}

// Can be called repeatedly during a scrub: the sound starts again only after it has ended.
void SoundManager::Play_Scrub() {
  if (scrub && !scrub->is_playing()) PlayIfSoundOn(scrub);
}

void SoundManager::Stop_Scrub() {
  if (scrub) scrub->stop();
}

void SoundManager::Play_Sparkle() {
  PlayIfSoundOn(sparkle);
}

void SoundManager::Play_Plop() {
  PlayIfSoundOn(plop);
}

void SoundManager::Play_Tick() {
  PlayIfSoundOn(tick);
}

void SoundManager::Play_Coins() {
  PlayIfSoundOn(coins);
}

// The common gate for effects: a missing source, a missing clip or a switch that is off makes the
// request do nothing.
void SoundManager::PlayIfSoundOn(const engine::Ref<engine::AudioSource>& source) {
  if (has_clip(source) && soundOn == 1) source->play();
}

void SoundManager::MuteAllSounds() {
  SetAllMuted(true);
}

void SoundManager::UnmuteAllSounds() {
  SetAllMuted(false);
}

// Reaches only sources on direct children, not one on the manager's own object or deeper down. The
// stored switches stay as they are, so the next ApplySwitches() overrides a mute set by hand.
void SoundManager::SetAllMuted(bool muted) {
  for (const auto& child : game_object().children())
    if (auto* s = child->get_component<engine::AudioSource>()) s->mute = muted;
}

}  // namespace game
