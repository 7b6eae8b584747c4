#pragma once
// The daily reward calendar: a player who comes back on the calendar day after last leaving (or
// collecting) gets the next of six days, with a coin counter that counts up the day's amount;
// a missed day starts over at day 1, the same day shows nothing. A day moves the streak once,
// however often the home screen shows and whether the panel is collected or closed. The coins are
// only shown.
#include <array>
#include <string>

#include "engine/core/script.h"
#include "engine/device/device.h"
#include "engine/ui/text.h"

namespace game {

class DailyRewards : public engine::Script {
  static inline int levelReward_ = 0;

 public:
  static inline std::array<int, 7> DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
  // Streak day: 0 (none yet) or 1..6. Read-only: the panel reads it from the store and moves it.
  static constinit inline const int& LevelReward = levelReward_;
  // No streak read yet, as at program start.
  static void ResetClassState() { levelReward_ = 0; }

  bool rewardCompleted = false;
  engine::Ref<engine::Text> moneyText;
  engine::DateTime quitTime;
  std::string enterDay, enterMonth, enterYear;
  std::string quitDay, quitMonth, quitYear;

  static void describe(engine::TypeBuilder<DailyRewards>& t);

  void start() override;
  void on_application_pause(bool paused) override;
  void on_application_quit() override;

  void Collect();
  void TakeReward();
  void TakeSixthReward();
  void HideAfterSixtDay();
  void SetActiveDay(int dayNumber);
  // The panel is on screen: arriving, waiting for a button or departing.
  bool PanelShowing() const;

  enum class Return { nothing, nextDay, startOver };
  // How a return on `today` counts after leaving on `left`: by the calendar days between them. A
  // day before the last leave (a clock set back) counts as the same day.
  static Return Judge(const engine::DateTime& today, const engine::DateTime& left);

 private:
  engine::Routine moneyCounter(int amount);
  engine::SceneObject* Panel() const;
  engine::SceneObject* Tile(int day) const;
  static void StoreNow();
};

}  // namespace game
