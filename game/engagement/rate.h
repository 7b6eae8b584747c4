#pragma once
// The rate-the-game prompt on the home screen: five stars; any star or the decline button marks
// the game as rated for good, and four or five stars also open the store page. The home screen's
// rate rule (MenuManager) reads the two class-wide counters.
#include <string>

#include "engine/core/script.h"

namespace game {

class Rate : public engine::Script {
 public:
  static inline int alreadyRated = 0;
  static inline int appStartedNumber = 0;
  // Nothing read from the store yet, as at program start.
  static void ResetClassState() { alreadyRated = appStartedNumber = 0; }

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
