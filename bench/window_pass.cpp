#include "bench/window_pass.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/resource_roots.h"
#include "bench/child_process.h"
#include "bench/peak_memory.h"
#include "bench/plain_replay.h"
#include "engine/input/input.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "game/register_scripts.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMeasureS = 3;
constexpr int kDrawFrames = 60;
constexpr double kPlayRoomDelayMs = 300;  // the map's designed wait before the room loads

double cpu_s() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class WindowPass {
 public:
  WindowPass(int w, int h) : w_(w), h_(h), harness_(harness_options(w, h)) {
    engine::PlatformOptions o;
    o.headless = false;
    o.width = w;
    o.height = h;
    platform_ = std::make_unique<engine::Platform>(harness_.engine(), o);
  }

  WindowResult run() {
    WindowResult r;
    harness_.settings().set_int("TUTORIAL", 1);  // a returning player: no tutorial
    game::GameData::OpenRoomsTo(game::GameData::kLastRoom);
    harness_.load_scene("Intro");
    if (!run_until([this] { return scene() == "Home"; }, 20)) return r;
    r.home_cpu = rest_cpu(2);
    engine().load_scene("Map");
    r.map_cpu = rest_cpu(2);
    r.tap_to_room_ms = tap_room(6);
    r.idle_room_cpu = rest_cpu(3);    // the room starts after 2 s
    engine::input().push_back_key();  // the pause popup opens
    run_for(1.5);
    const std::uint64_t presented = platform_->frames_presented();
    r.pause_cpu = rest_cpu(0);
    r.pause_frames = platform_->frames_presented() - presented;
    for (int room = 1; room <= game::GameData::kLastRoom; ++room) {
      open_room(room);
      run_for(1.5);
      const TextureSizes shown = shown_textures();
      if (shown.megabytes() > r.textures.megabytes()) r.textures = shown;
    }
    r.peak_mb = peak_rss_mb();
    // Last: the plain loop's own copies of the pictures are the bench's memory, not the game's.
    for (int room : {6, 8})
      time_drawing(room, r);
    r.ok = true;
    return r;
  }

 private:
  static engine::Harness::Options harness_options(int w, int h) {
    game::register_scripts();
    engine::Harness::Options o;
    o.resource_roots = app::resource_roots();
    o.screen_w = w;
    o.screen_h = h;
    o.seed = 7;
    return o;
  }
  engine::Engine& engine() { return harness_.engine(); }
  const std::string& scene() { return engine().scene_name(); }

  // The game's own windowed loop until `done` or `max_s` seconds; false on the time-out.
  bool run_until(const std::function<bool()>& done, double max_s) {
    const auto until = Clock::now() + std::chrono::duration<double>(max_s);
    bool met = false;
    engine::LoopOptions loop;
    loop.after_frame = [&] {
      met = done();
      return !met && Clock::now() < until;
    };
    engine::run_loop(engine(), *platform_, loop);
    return met;
  }
  void run_for(double s) {
    run_until([] { return false; }, s);
  }
  // Process CPU as a share of a core over `kMeasureS`, after `settle_s` on the screen.
  double rest_cpu(double settle_s) {
    run_for(settle_s);
    const double cpu0 = cpu_s();
    const auto t0 = Clock::now();
    run_for(kMeasureS);
    return (cpu_s() - cpu0) / (ms_since(t0) / 1e3);
  }
  void open_room(int room) {
    game::GameData::ChooseRoom(room);
    engine().load_scene("Room");
  }
  // From a press and release on the Map's button to the room's first frame on the screen.
  double tap_room(int room) {
    const engine::Vec2 at = harness_.screen_of("ButtonPlayRoom" + std::to_string(room));
    const auto t0 = Clock::now();
    engine::input().push({engine::PointerPhase::down, at, 0});
    engine::input().push({engine::PointerPhase::up, at, 0});
    const std::uint64_t loads = engine().scene_loads();
    std::uint64_t presented = 0;
    run_until(
        [&] {
          if (engine().scene_loads() == loads || scene() != "Room") return false;
          if (presented == 0) presented = platform_->frames_presented();
          return !platform_->renderer()->holding() && platform_->frames_presented() > presented;
        },
        10);
    return ms_since(t0) - kPlayRoomDelayMs;
  }
  // Waits until the room is in play, then draws it `kDrawFrames` times by the engine and by a
  // plain loop of the same quads, each frame finished before the next. The two take turns, and
  // each gives its middle frame time, so a load that comes and goes on the machine weighs on both
  // alike.
  void time_drawing(int room, WindowResult& r) {
    open_room(room);
    run_for(3.5);
    engine::Renderer& renderer = *platform_->renderer();
    SDL_Renderer* sdl = platform_->sdl_renderer();
    auto finish = [sdl] {
      Uint32 pixel = 0;
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    };
    auto engine_frame = [&] {
      renderer.redraw();
      renderer.draw(engine());
      finish();
    };
    engine_frame();
    const engine::Camera* cam = engine::Camera::main();
    const engine::Color bg = cam ? cam->background : engine::Color{0, 0, 0, 1};
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    const SDL_Color clear{byte(bg.r), byte(bg.g), byte(bg.b), 255};
    const PlainFrame plain = plain_frame(renderer.quads(), w_, h_);
    std::vector<double> by_engine, by_plain;
    for (int i = 0; i < kDrawFrames; ++i) {
      auto t0 = Clock::now();
      engine_frame();
      by_engine.push_back(ms_since(t0));
      t0 = Clock::now();
      draw_plain(sdl, plain, clear);
      finish();
      by_plain.push_back(ms_since(t0));
    }
    r.engine_draw_ms += median(by_engine);
    r.plain_draw_ms += median(by_plain);
    for (const engine::Quad& q : renderer.quads()) {
      int tw = 0, th = 0;
      SDL_QueryTexture(q.tex, nullptr, nullptr, &tw, &th);
      if (tw == 1 && th == 1) {  // a rectangle of one colour, no picture
        ++r.fills;
        continue;
      }
      ++r.pictures;
      if (q.whole && std::fabs(static_cast<float>(tw) - q.dst.w) <= 1 &&
          std::fabs(static_cast<float>(th) - q.dst.h) <= 1)
        ++r.pictures_at_drawn_size;
    }
  }

  // The distinct textures of the frame on the screen.
  TextureSizes shown_textures() {
    TextureSizes t;
    std::vector<SDL_Texture*> seen;
    for (const engine::Quad& q : platform_->renderer()->quads()) {
      if (std::find(seen.begin(), seen.end(), q.tex) != seen.end() || t.count == t.kMost) continue;
      seen.push_back(q.tex);
      SDL_QueryTexture(q.tex, nullptr, nullptr, &t.w[t.count], &t.h[t.count]);
      ++t.count;
    }
    return t;
  }

  int w_, h_;
  engine::Harness harness_;
  std::unique_ptr<engine::Platform> platform_;
};

}  // namespace

WindowResult run_window_pass(int width, int height) {
  return in_child<WindowResult>([&] { return WindowPass(width, height).run(); });
}

}  // namespace bench
