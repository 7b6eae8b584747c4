#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/autoplay.h"
#include "app/demo.h"
#include "app/monkey.h"
#include "app/resource_roots.h"
#include "app/scenario.h"
#include "engine/audio/audio_device.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/input/display_size.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/browser.h"
#include "engine/platform/platform.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/settings_store.h"
#include "game/navigation/intro_loading.h"
#include "game/register_scripts.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"

namespace app {
namespace {

constexpr std::int64_t kStepUs = 16667;  // one frame at 60 Hz on the virtual clock
constexpr float kDefaultHeadlessSeconds = 3.0f;
constexpr float kLockWaitS = 3.0f;  // a game that is closing may still be saving

std::uint64_t seed_of(const Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Thrown by a step once the window is closed or the game is told to quit (SIGTERM): the run modes
// that count virtual time would otherwise wait for ever for time that no longer moves.
struct QuitRequested {};

// One run of the program, with everything it owns in the order it must go away.
class Session {
 public:
  explicit Session(const Options& o)
      : options_(o),
        data_dir_(o.data_dir ? *o.data_dir : default_data_dir()),
        lock_(data_dir_, kLockWaitS),
        settings_((log_.open_file(data_dir_ / "chores.log"), data_dir_ / "settings.json"), log_,
                  game::StoredKeys()),
        seed_(seed_of(o)),
        random_(seed_),
        services_(engine::Services{&log_, &settings_, &clock_, &random_}) {
    game::register_scripts();
    register_demo_types();
    engine_ = std::make_unique<engine::Engine>(engine::Resources(resource_roots()));
    engine_->set_error_sink([this](const std::string& line) { log_.write(line); });
    engine::PlatformOptions p;
    p.headless = o.headless;
    if (o.window) p.width = o.window->width, p.height = o.window->height;
    p.fullscreen = o.fullscreen;
    platform_ = std::make_unique<engine::Platform>(*engine_, p);
    if (o.dpi) engine::display_size().set_override_dpi(*o.dpi);
    if (!o.headless) engine::open_audio();
#ifdef __EMSCRIPTEN__
    settings_.on_saved(engine::browser::persist_storage);
#endif
  }

  ~Session() {
    platform_.reset();  // the scripts' quit notice, unless the window's close already gave it
    engine_.reset();
    engine::close_audio();
  }

  int run() {
    if (options_.room || options_.autoplay)
      game::IntroLoading::StartInRoom(options_.room.value_or(1));
    engine_->load_scene_now(options_.demo ? "Demo" : "Intro");
    if (options_.fps) engine_->dont_destroy_on_load(engine_->instantiate("Prefabs/FpsLabel"));
    int code = 0;
    try {
      code = run_mode();
    } catch (const QuitRequested&) {
      std::fprintf(stderr, "chores: asked to quit before the run was over\n");
      return 1;
    }
    if (options_.screenshot && !platform_->save_screenshot(*options_.screenshot))
      code = code ? code : 1;
    return code;
  }

 private:
  int run_mode() {
#ifdef __EMSCRIPTEN__
    // A page has no end: after the bot or a scenario, the game goes on from where they left it.
    platform_->set_drawing(false);
    int code = 0;
    if (options_.scenario)
      code = run_scenario(*options_.scenario);
    else if (options_.autoplay)
      code = run_autoplay();
    platform_->set_drawing(true);
    run_free();
    return code;
#else
    if (options_.scenario) return run_scenario(*options_.scenario);
    if (options_.autoplay) return run_autoplay();
    if (options_.monkey) return run_monkey(*options_.monkey);
    run_free();
    return 0;
#endif
  }

  void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      platform_->pump_events();
      if (platform_->quit_requested()) throw QuitRequested{};
      engine_->frame(kStepUs);
      if (options_.child_pace && !options_.headless) keep_real_time();
    }
  }

  // Holds each step to its 1/60 s of the wall clock, so the sound device plays what the game
  // asks for when it asks.
  void keep_real_time() {
    using clock = std::chrono::steady_clock;
    if (paced_since_ == clock::time_point{}) paced_since_ = clock::now();
    paced_us_ += kStepUs;
    const auto due = paced_since_ + std::chrono::microseconds(paced_us_);
    std::this_thread::sleep_until(due);
  }

  void run_free() {
    engine::LoopOptions loop;
    const float seconds = options_.seconds.value_or(kDefaultHeadlessSeconds);
    if (options_.headless) {
      loop.headless_seconds = seconds;
    } else if (options_.screenshot || options_.seconds) {
      // A windowed run with a picture to take, or a time to run, ends by itself.
      const auto until_us = static_cast<std::int64_t>(seconds * 1e6f);
      loop.after_frame = [this, until_us] { return engine_->clock().unscaled_us < until_us; };
    }
    engine::run_loop(*engine_, *platform_, loop);
  }

  int run_scenario(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "chores: cannot read scenario %s\n", file.c_str());
      return 2;
    }
    step(2);  // the first scene moves on
    ScenarioRunner runner(*engine_,
                          {[this](int n) { step(n); },
                           [this](const std::string& f) { return platform_->save_screenshot(f); },
                           [this](engine::PointerPhase phase, std::int64_t finger, float x,
                                  float y) { platform_->touch(phase, finger, x, y); }},
                          std::cout);
    std::string failure;
    if (runner.run(in, failure)) return 0;
    std::fprintf(stderr, "scenario %s: %s\n", file.c_str(), failure.c_str());
    return 1;
  }

  // From the room the command line opens (room 1 without one), each room to its end popup and
  // through its Next button into the next, up to the asked room or the last.
  int run_autoplay() {
    step(2);
    Autoplay bot(*engine_, [this](int n) { step(n); });
    // About 12 tasks a minute with the bot's own time for each.
    if (options_.child_pace) bot.task_gap_s = 4.0f;
    const int last = options_.room.value_or(game::GameData::kLastRoom);
    for (;;) {
      const AutoplayResult r = bot.finish_room();
      std::printf("%s\n", describe(r).c_str());
      std::fflush(stdout);
      if (!r.completed) return 1;
      if (r.room >= game::GameData::kLastRoom) return 0;
      if (const std::string why = bot.press_next(); !why.empty()) {
        std::printf("room %d: %s\n", r.room, why.c_str());
        return 1;
      }
      if (r.room >= last) return 0;
    }
  }

  int run_monkey(int events) {
    step(2);
    Monkey monkey(
        *engine_, [this](int n) { step(n); }, seed_);
    const MonkeyResult r = monkey.run(events);
    std::printf("%s\n%s\n", describe_screens(r).c_str(), describe(r, seed_).c_str());
    return r.violation.empty() ? 0 : 1;
  }

  Options options_;
  std::filesystem::path data_dir_;
  engine::DataFolderLock lock_;  // before the log and the store touch the folder
  engine::Log log_;
  engine::SettingsStore settings_;
  engine::DeviceClock clock_;
  std::uint64_t seed_;
  engine::Random random_;
  engine::ScopedServices services_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Platform> platform_;
  // Where the wall clock stood at the first paced step, and the steps' time since.
  std::chrono::steady_clock::time_point paced_since_{};
  std::int64_t paced_us_ = 0;
};

}  // namespace

int run_game(const Options& options) {
  try {
#ifdef __EMSCRIPTEN__
    // The browser's frame loop outlives this call, and the stack it ran on is reused: the session
    // lives as long as the page instead.
    return (new Session(options))->run();
#else
    Session session(options);
    return session.run();
#endif
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "chores: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // A parser's or library's error that no one turned into a ContentError: still one line.
    std::fprintf(stderr, "chores: %s\n", e.what());
    return 1;
  }
}

}  // namespace app
