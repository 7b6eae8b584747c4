#include "game/navigation/splash_scene.h"

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/store/settings_store.h"

namespace game {

void SplashScene::start() {
  sceneToLoad = "Home";
  if (engine::SceneObject* bar = engine::find("ProgressBar"))
    progressBar = bar->get_component<engine::Image>();

  // Counted here, saved with the store's next save.
  auto& store = engine::settings();
  appStartedNumber = store.has_key("appStartedNumber") ? store.get_int("appStartedNumber") + 1 : 1;
  store.set_int("appStartedNumber", appStartedNumber);

  start_routine("FillProgressBar");
}

engine::Routine SplashScene::FillProgressBar() {
  while (myProgress < 1.0f) {
    myProgress += kStep;
    if (auto* bar = progressBar.get()) bar->fill_amount = myProgress;
    co_await engine::wait(kStepWait_s);
  }
  engine::load_scene(sceneToLoad);
}

}  // namespace game
