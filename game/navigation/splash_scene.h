#pragma once
// The splash screen: counts the launch, fills its progress bar for about a second (a timer) and
// moves on to the home screen. Meanwhile it reads the scenes and templates ahead, so the first
// room is built as fast as the later ones.
#include <chrono>
#include <string>

#include "engine/core/preload.h"
#include "engine/core/script.h"
#include "engine/ui/image.h"

namespace game {

class SplashScene : public engine::Script {
 public:
  int appStartedNumber = 0;  // the launch count just stored
  engine::Ref<engine::Image> progressBar;
  // Single precision on purpose: twenty steps of 0.05 reach 1.0000001, so the bar shows full for
  // one step before the next scene loads.
  float myProgress = 0.0f;
  std::string sceneToLoad;

  static constexpr float kStep = 0.05f;
  static constexpr float kStepWait_s = 0.05f;
  // Reading ahead at each step of the bar; one large file may take longer.
  static constexpr std::chrono::microseconds kPreloadSlice{2000};

  static void describe(engine::TypeBuilder<SplashScene>& t) {
    t.routine("FillProgressBar", &SplashScene::FillProgressBar);
  }

  void start() override;
  engine::Routine FillProgressBar();

 private:
  void ReadAhead();

  engine::Preload ahead_;
  bool listed_ = false;
};

}  // namespace game
