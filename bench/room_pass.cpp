/*
 * Plays the rooms in order inside a child process and fills one PassResult with times, counts and
 * peak memory. The pass first runs the splash, then for each room builds it and hands control to
 * the bot, which calls back into play_frame for the frames it wants. That callback steps the
 * engine and, when asked, times the step, draws and saves screens. Costs are taken as CPU time of
 * this thread, while the speed of the whole run uses the wall clock. The current room's index and
 * frame count are shared state that must be set before the bot starts on a room.
 */
#include "bench/room_pass.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "app/resource_roots.h"
#include "bench/child_process.h"
#include "bench/peak_memory.h"
#include "bench/plain_replay.h"
#include "bench/thread_clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "game/navigation/splash_scene.h"
#include "game/register_scripts.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace bench {
namespace {

constexpr int kDrawEvery = 20;  // frames between two drawn frames while a room is played

// An off-screen target and the engine's renderer on it, as the headless game draws.
struct Target {
  // The members are initialised in this order and each needs the one before: the software renderer
  // draws into the surface, and the engine's renderer draws through it.
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  std::unique_ptr<engine::Renderer> renderer;
  Target(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(SDL_CreateSoftwareRenderer(surface)),
        renderer(std::make_unique<engine::Renderer>(sdl)) {}
  ~Target() {
    // Released by hand because a member would otherwise outlive this body, and so outlive the SDL
    // renderer it was given.
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

class Pass {
 public:
  explicit Pass(const PassOptions& o) : options_(o), h_(harness_options(o)) {
    if (o.draw) target_ = std::make_unique<Target>(o.width, o.height);
  }

  PassResult run() {
    h_.settings().set_int("TUTORIAL", 1);  // a returning player: no tutorial
    h_.load_scene("Intro");
    run_splash();
    app::Autoplay bot(h_.engine(), [this](int n) {
      for (int i = 0; i < n; ++i)
        play_frame();
    });
    // Both clocks start after the splash, so the speed covers building and playing the rooms but
    // not the read-ahead.
    const auto wall0 = std::chrono::steady_clock::now();
    const auto virtual0 = h_.engine().clock().unscaled_us;
    for (int room = 1; room <= kRooms; ++room) {
      // Set before the build, since build_room, play_frame and save_screen all use this index,
      // which counts from 0.
      room_ = room - 1;
      build_room(room);
      const app::AutoplayResult r = bot.finish_room();
      // A room the bot does not complete only lowers this count; the pass goes on to the next.
      if (r.completed) ++result_.rooms_completed;
      save_screen("end");
    }
    result_.wall_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    result_.virtual_s = static_cast<double>(h_.engine().clock().unscaled_us - virtual0) / 1e6;
    if (!updates_.empty()) {
      // Only the middle element has to be in its sorted place, so a full sort is not needed. The
      // list is empty when frames are not timed, and the median then stays 0.
      std::nth_element(updates_.begin(), updates_.begin() + updates_.size() / 2, updates_.end());
      result_.median_update_ms = updates_[updates_.size() / 2];
    }
    result_.peak_mb = peak_rss_mb();
    result_.ok = true;
    return result_;
  }

 private:
  static engine::Harness::Options harness_options(const PassOptions& o) {
    // Runs before the harness exists, because this function supplies the argument of its
    // constructor.
    game::register_scripts();
    engine::Harness::Options h;
    h.resource_roots = app::resource_roots();
    h.screen_w = o.width;
    h.screen_h = o.height;
    h.seed = 7;
    return h;
  }

  // The game starts on the splash, which reads ahead while its bar fills; the rooms follow once
  // the bar is full (the splash would then move on to the home screen).
  void run_splash() {
    h_.step(2);
    // Ends when the splash is gone or its bar is full; after 600 frames the pass goes on to the
    // rooms regardless.
    for (int frame = 0; frame < 600; ++frame) {
      const auto splash = h_.engine().find_objects_of_type<game::SplashScene>();
      if (splash.empty() || splash.front()->myProgress >= 1.0f) return;
      h_.step();
    }
  }

  void build_room(int room) {
    game::GameData::ChooseRoom(room);
    const double t0 = thread_ms();
    h_.engine().load_scene_now("Room");
    h_.step();
    result_.build_ms[room_] = thread_ms() - t0;
    // Zeroed after the step above, so the build's own frame is not counted as play.
    frames_in_room_ = 0;
    saved_start_ = saved_mid_ = false;
    // Screens are taken at the same frames in every run: no frames of a timed wait come first.
    if (target_ && !options_.screens) result_.first_frame_ms[room_] = first_frame_ms();
  }

  // The dearest frame from the room's load to the first that shows it, as the player's main
  // thread runs them at 60 a second while the room's pictures are made. The first frame's update
  // is in the build.
  double first_frame_ms() {
    double worst = 0;
    // Runs at least once, then for as long as the renderer is still holding the frame back. These
    // steps bypass play_frame, so they enter neither the update times nor the room's frame count.
    for (bool first = true; first || target_->renderer->holding(); first = false) {
      const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
      const double t0 = thread_ms();
      if (!first) h_.step();
      draw_engine();
      worst = std::max(worst, thread_ms() - t0);
      // Sleeping costs no thread CPU time, so only the work is measured. A frame that took longer
      // than 16.667 ms goes straight on to the next.
      std::this_thread::sleep_until(next);
    }
    return worst;
  }

  void play_frame() {
    // The untimed path also skips the drawing and the screens below.
    if (!options_.time_frames) {
      h_.step();
      ++frames_in_room_;
      return;
    }
    const double t0 = thread_ms();
    h_.step();
    const double ms = thread_ms() - t0;
    updates_.push_back(ms);
    ++frames_in_room_;
    // Strictly greater, so the earliest of equal frames is kept. Frame 90 is recorded as 1.5 s.
    if (ms > result_.worst_update_ms[room_]) {
      result_.worst_update_ms[room_] = ms;
      result_.worst_update_at_s[room_] = frames_in_room_ / 60.0;
    }
    if (target_ && frames_in_room_ % kDrawEvery == 0) draw_both();
    if (!saved_start_ && !game::RoomScene::bPause) {
      saved_start_ = true;
      save_screen("start");
    }
    // Without the check on the total, a room with no tasks yet would pass at once, as 0 >= 0. With
    // 5 tasks the screen comes at the third: 2 * 2 is short of 5, 3 * 2 is not.
    if (!saved_mid_ && game::GameData::TotalTasks > 0 &&
        game::GameData::CompletedTasks * 2 >= game::GameData::TotalTasks) {
      saved_mid_ = true;
      save_screen("mid");
    }
  }

  void draw_engine() {
    target_->renderer->draw(h_.engine());
    // SDL may batch draw commands; the flush makes the work happen inside the timed span.
    SDL_RenderFlush(target_->sdl);
  }

  void draw_both() {
    const double t0 = thread_ms();
    draw_engine();
    const double t1 = thread_ms();
    const engine::Camera* cam = engine::Camera::main();
    const engine::Color bg = cam ? cam->background : engine::Color{0, 0, 0, 1};
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    // Built from the quads of the frame just drawn, and between t1 and t2, so its cost falls on
    // neither side.
    const PlainFrame plain =
        plain_frame(target_->renderer->quads(), options_.width, options_.height);
    const double t2 = thread_ms();
    draw_plain(target_->sdl, plain, {byte(bg.r), byte(bg.g), byte(bg.b), 255});
    const double t3 = thread_ms();
    result_.engine_draw_ms += t1 - t0;
    result_.plain_draw_ms += t3 - t2;
    ++result_.frames_drawn;
  }

  void save_screen(const char* moment) {
    if (!options_.screens || !target_) return;
    // Draws afresh, because draw_both leaves the plain loop's picture on the surface.
    target_->renderer->draw_complete(h_.engine());
    SDL_RenderFlush(target_->sdl);
    const std::string name = "room" + std::to_string(room_ + 1) + "-" + moment + "-" +
                             std::to_string(options_.width) + "x" +
                             std::to_string(options_.height) + ".png";
    std::filesystem::create_directories(*options_.screens);
    IMG_SavePNG(target_->surface, (*options_.screens / name).c_str());
  }

  PassOptions options_;
  engine::Harness h_;
  // Declared after the harness and so destroyed before it.
  std::unique_ptr<Target> target_;
  PassResult result_;
  std::vector<double> updates_;
  int room_ = 0;
  int frames_in_room_ = 0;
  bool saved_start_ = false, saved_mid_ = false;
};

}  // namespace

PassResult run_pass(const PassOptions& options) {
  // The Pass is constructed inside the child, so its engine, surfaces and peak memory belong to
  // that process.
  return in_child<PassResult>([&] { return Pass(options).run(); });
}

}  // namespace bench
