#pragma once
// The rate-the-game prompt on the home screen: five stars; any star or the decline button marks
// the game as rated for good, and four or five stars also open the store page. The home screen's
// rate rule (MenuManager) asks whether the prompt is due.
#include <string>

#include "engine/core/script.h"

namespace game {

class Rate : public engine::Script {
  static inline int alreadyRated_ = 0;
  static inline int appStartedNumber_ = 0;

 public:
  // As last read from the store, or set by the prompt; read-only.
  static constinit inline const int& alreadyRated = alreadyRated_;
  static constinit inline const int& appStartedNumber = appStartedNumber_;
  // Nothing read from the store yet, as at program start.
  static void ResetClassState() { alreadyRated_ = appStartedNumber_ = 0; }
  // Reads both from the store: true when the game is not rated and enough launches have passed.
  static bool PromptDue();
  // The prompt shows: the launch count starts again.
  static void RestartLaunchCount();

  std::string rateURL;
  std::string rateUrlAndroid;  // from the scene
  std::string rateUrlIOS;      // held for a phone build of that store
  bool rateClicked = false;

  static void describe(engine::TypeBuilder<Rate>& t);

  void start() override;
  void RateClicked(int number);
  void NoThanks();
  void ShowRateMenu();
  void HideRateMenu(engine::SceneObject* menu);
  // For the prompt's controls, which name the popup (path or name).
  void HideRateMenu(const std::string& menu);

 private:
  engine::Routine ActivateStars(int number);
  void LightStars(int number);
  static void StoreRated();
};

}  // namespace game
