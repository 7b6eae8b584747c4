#include "engine/platform/app_loop.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>

#include "engine/platform/browser.h"
#endif

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace engine {

FrameTimer::FrameTimer() : last_(SDL_GetPerformanceCounter()), frame_start_(last_) {}

std::int64_t FrameTimer::step_us(std::int64_t max_us) {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double us =
      static_cast<double>(now - last_) * 1e6 / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = frame_start_ = now;
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(us), 0, max_us);
}

int FrameTimer::ms_left(int fps) const {
  if (fps <= 0) return 0;
  const double elapsed_ms = static_cast<double>(SDL_GetPerformanceCounter() - frame_start_) * 1e3 /
                            static_cast<double>(SDL_GetPerformanceFrequency());
  const double budget_ms = 1000.0 / fps;
  return elapsed_ms + 1 < budget_ms ? static_cast<int>(budget_ms - elapsed_ms) : 0;
}

void FrameTimer::pace(int fps) {
  if (const int ms = ms_left(fps); ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

#ifdef __EMSCRIPTEN__
namespace {
// The browser owns the loop: it calls one frame of ours per animation frame, paced by the display.
struct BrowserLoop {
  Engine& engine;
  Platform& platform;
  LoopOptions options;
  std::int64_t max_us;
  FrameTimer timer;
  std::string shown_scene;
  std::uint64_t drawn_loads = 0;  // the scene load whose first frame the page was told of
};

void browser_frame(void* state) {
  auto& loop = *static_cast<BrowserLoop*>(state);
  loop.platform.pump_events();
  // The step after a cover is clamped like any stall's, so the room loses no time behind it.
  if (browser::covered()) return;
  // A scene switch comes at the frame's end, after drawing: what is drawn is the scene before.
  const std::uint64_t loads = loop.engine.scene_loads();
  const std::string first_drawn = loads != loop.drawn_loads ? loop.engine.scene_name() : "";
  const std::uint64_t presented = loop.platform.frames_presented();
  loop.engine.frame(loop.timer.step_us(loop.max_us));
  if (loop.options.after_frame) loop.options.after_frame();  // a page never stops by itself
  if (loads != loop.drawn_loads && loop.platform.frames_presented() > presented &&
      !loop.platform.holding()) {
    loop.drawn_loads = loads;
    browser::scene_drawn(first_drawn);
  }
  if (loop.engine.scene_name() != loop.shown_scene) {
    loop.shown_scene = loop.engine.scene_name();
    browser::show_scene(loop.shown_scene);
  }
}
}  // namespace
#endif

std::uint64_t run_loop(Engine& engine, Platform& platform, const LoopOptions& options) {
  std::uint64_t frames = 0;
  if (platform.headless()) {
    const auto until =
        engine.clock().unscaled_us +
        static_cast<std::int64_t>(static_cast<double>(options.headless_seconds) * 1e6);
    while (!platform.quit_requested() &&
           (options.headless_seconds <= 0 || engine.clock().unscaled_us < until)) {
      engine.frame(options.headless_step_us);
      ++frames;
      if (options.after_frame && !options.after_frame()) break;
    }
    return frames;
  }
  const auto max_us = static_cast<std::int64_t>(static_cast<double>(options.max_step_s) * 1e6);
#ifdef __EMSCRIPTEN__
  // Never returns: the page calls the frames from now on. The caller's stack is not kept, so what
  // the frames use must live elsewhere.
  emscripten_set_main_loop_arg(browser_frame,
                               new BrowserLoop{engine, platform, options, max_us, {}, {}}, 0, 1);
#endif
  FrameTimer timer;
  while (!platform.quit_requested()) {
    platform.pump_events();
    if (platform.quit_requested()) break;
    const std::uint64_t presented = platform.frames_presented();
    engine.frame(timer.step_us(max_us));
    ++frames;
    if (options.after_frame && !options.after_frame()) break;
    const int hz = platform.refresh_hz() > 0 ? platform.refresh_hz() : options.fps_cap;
    if (platform.frames_presented() == presented) {
      // Nothing was shown, so no vsync held the frame: sleep to the next one unless input comes.
      platform.wait_for_input(timer.ms_left(hz));
    } else {
      // Vsync already holds frames to the display's rate; the pace only stops a present that
      // does not wait (a hidden window, a driver without vsync) from spinning, and never halves
      // a fast display's rate.
      timer.pace(hz);
    }
  }
  return frames;
}

}  // namespace engine
