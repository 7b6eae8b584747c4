/*
 * Runs the room's clock from a repeating call that start sets up and StopTimer cancels. Each tick
 * refreshes the pause, may spend a second, checks for the end, and only then sets label, blink and
 * sound, so these show the new value. The remaining time itself is kept in GameData.
 */
#include "game/room/game_timer.h"

#include "game/audio/sound.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/grown_ups.h"

namespace game {

std::string GameTimer::FormatTime(int seconds) {
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void GameTimer::start() {
  invoke_repeating("TimerTick", 0, 1.0f);
  if (auto* label = txtTimeLeft.get())
    animTimeLeft = label->object().get_component<engine::Animator>();
}

// Relaxed play shows no time at all.
void GameTimer::ShowTime() {
  if (auto* label = txtTimeLeft.get())
    label->text = GrownUps::RelaxedPlay() ? "" : FormatTime(GameData::TimeLeft);
}

void GameTimer::TimerTick() {
  // Done first, so that bPause below reflects this moment.
  if (auto* room = object().get_component<RoomScene>()) room->RefreshPause();
  if (GrownUps::RelaxedPlay()) {
    ShowTime();  // the time never moves, so no offer, no failed popup and no ticking
    return;
  }
  if (!RoomScene::bPause) {
    if (!Tutorial::bTutorial) GameData::SpendSecond();
    if (GameData::TimeLeft <= 0) {
      // While a cleaning or an item effect still runs at zero, nothing is declared; the next tick
      // checks again.
      if (!CleaningTool::runningCleanings.any() && !Item::runningEffects.any()) {
        object().send_required_message("OutOfTime");
        GameData::RunOutOfTime();
      }
    }
  }
  ShowTime();
  // Zero is excluded, so the blinking stops when time is up.
  if (auto* a = animTimeLeft.get())
    a->set_bool("bTimerBlink", GameData::TimeLeft > 0 && GameData::TimeLeft <= 10);
  if (GameData::TimeLeft >= 1 && GameData::TimeLeft <= 10)
    Sound(&SoundManager::Play_TimeCountdown);
  else
    Sound(&SoundManager::Stop_TimeCountdown);
}

void GameTimer::StopTimer() {
  cancel_invoke("TimerTick");
  ShowTime();
  if (auto* a = animTimeLeft.get()) a->set_bool("bTimerBlink", false);
  Sound(&SoundManager::Stop_TimeCountdown);
}

}  // namespace game
