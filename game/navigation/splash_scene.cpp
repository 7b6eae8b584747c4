#include "game/navigation/splash_scene.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/render/sprite.h"
#include "engine/store/settings_store.h"
#include "game/state/items_data.h"

namespace game {
namespace {

// A missing or bad picture or sound is left for the scene that uses it to report.
template <class Load>
engine::Preload::Read quietly(Load load) {
  return [load](const std::string& path) {
    try {
      load(path);
    } catch (const engine::ContentError&) {
    }
  };
}

}  // namespace

void SplashScene::start() {
  sceneToLoad = "Home";
  if (engine::SceneObject* bar = engine::find("ProgressBar"))
    progressBar = bar->get_component<engine::Image>();

  // Counted here, saved with the store's next save.
  auto& store = engine::settings();
  // Held below the top, so that counting never wraps round to a number that never prompts.
  constexpr int kMost = std::numeric_limits<int>::max();
  appStartedNumber =
      store.has_key("appStartedNumber")
          ? std::min(store.get_int_in("appStartedNumber", 0, 0, kMost), kMost - 1) + 1
          : 1;
  store.set_int("appStartedNumber", appStartedNumber);

  start_routine("FillProgressBar");
}

void SplashScene::ReadAhead() {
  engine::Resources& res = engine::Engine::current().resources();
  if (!listed_) {
    listed_ = true;
    // The scenes that follow, largest first, then every template that they or the rooms' code
    // instantiate, the pictures and sounds they show, and the rooms' tables.
    const auto json = [&kept = res](const std::string& path) { kept.preload_json(path); };
    ahead_.add({"Scenes/Room", "Scenes/Map", "Scenes/Home"}, json);
    for (const char* folder : {"Prefabs", "Items", "Animations"})
      ahead_.add(res.paths_under(folder, {".json"}), json);
    for (const char* folder : {"BGCompressed", "Art", "Emoji"})
      ahead_.add(res.paths_under(folder, {".svg", ".png"}),
                 quietly([](const std::string& path) { engine::load_sprite(path); }));
    ahead_.add(res.paths_under("Sounds", {".ogg", ".wav"}),
               quietly([](const std::string& path) { engine::load_clip(path); }));
    for (int room = 1; room <= ItemsData::kRoomCount; ++room)
      ahead_.add([room] { ItemsData::ReadAhead(room); });
    return;  // looking through the folders is a step's work already
  }
  ahead_.read_some(kPreloadSlice);
}

engine::Routine SplashScene::FillProgressBar() {
  while (myProgress < 1.0f) {
    myProgress += kStep;
    if (auto* bar = progressBar.get()) bar->fill_amount = myProgress;
    co_await engine::wait(kStepWait_s);
    ReadAhead();  // after the wait, so the splash's first frame stays light
  }
  engine::load_scene(sceneToLoad);
}

}  // namespace game
