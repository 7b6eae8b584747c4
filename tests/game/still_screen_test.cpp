// In a window, a frame is shown only when it would differ from the one on the screen: a still
// screen draws nothing, and anything that moves, opens or resizes draws again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "support/game_support.h"

namespace {

class StillScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real window on SDL's dummy driver, which draws in software; tests/e2e/opengl_frames.sh
    // names a driver with OpenGL under a virtual display.
    const char* driver = std::getenv("CHORES_TEST_VIDEO");
    setenv("SDL_VIDEODRIVER", driver ? driver : "dummy", 1);
    engine::PlatformOptions o;
    o.headless = false;
    o.width = 960;
    o.height = 540;
    // Pictures made at their resting size arrive on known frames: no workers, and no time bound
    // per frame, which would spread a large one over as many frames as the machine is slow.
    o.pictures.workers = 0;
    o.pictures.budget_ms = o.pictures.hold_budget_ms = std::numeric_limits<double>::infinity();
    platform = std::make_unique<engine::Platform>(h.engine(), o);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(platform->sdl_renderer(), &info);
    opengl = std::string_view(info.name).starts_with("opengl");
    if (driver) {
      ASSERT_TRUE(opengl) << "drawn by " << info.name;
    }
  }
  void TearDown() override { platform.reset(); }
  // Frames shown while `seconds` pass.
  std::uint64_t shown_over(float seconds) {
    const std::uint64_t before = platform->frames_presented();
    h.advance(seconds);
    return platform->frames_presented() - before;
  }
  void tap(const char* path) { h.tap(h.screen_of(path)); }
  std::vector<Uint32> window_pixels() {
    SDL_Renderer* r = platform->sdl_renderer();
    int w = 0, hgt = 0;
    SDL_GetRendererOutputSize(r, &w, &hgt);
    std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(hgt));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
  }
  // The played frame on the screen, much of it copied from what stayed the same, against the
  // same moment drawn whole. OpenGL keeps only the start whose pixels each take one texel: on
  // Home what lies below the turned broom, in a room what lies below the first turned item.
  void expect_kept_and_same_as_whole() {
    engine::Renderer& r = *platform->renderer();
    EXPECT_GT(r.stats().kept, r.stats().items / (opengl ? 4 : 2));
    const std::vector<engine::Quad> played_quads = r.quads();
    const std::vector<Uint32> played = window_pixels();
    r.draw_complete(h.engine());
    ASSERT_TRUE(engine::same_quads(played_quads, r.quads()));
    EXPECT_EQ(r.stats().kept, 0);
    EXPECT_TRUE(played == window_pixels());
  }

  engine::Harness h{test_support::game_options()};
  std::unique_ptr<engine::Platform> platform;
  bool opengl = false;
};

TEST_F(StillScreenTest, ThePausePopupRestsWithoutDrawingAndItsButtonsDrawAgain) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  // An idle room shows a frame when the countdown's digits change, once a second.
  const std::uint64_t idle = shown_over(3.0f);
  EXPECT_GE(idle, 2u);
  EXPECT_LE(idle, 4u);
  tap("Canvas/TopBar/BtnPause");
  EXPECT_GT(shown_over(1.0f), 10u);  // the popup opens
  EXPECT_EQ(shown_over(3.0f), 0u);
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume");
  EXPECT_GT(shown_over(0.5f), 10u);  // and closes
}

TEST_F(StillScreenTest, ARestingMapDrawsNothingUntilTheWindowChangesSize) {
  test_support::open_scene(h, "Map");
  h.advance(2.0f);
  ASSERT_EQ(shown_over(2.0f), 0u);
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1200, 540);
  platform->pump_events();
  EXPECT_EQ(h.engine().screen_width(), 1200);
  EXPECT_EQ(shown_over(0.1f), 1u);
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  platform->pump_events();
  EXPECT_EQ(shown_over(0.1f), 1u);
}

TEST_F(StillScreenTest, APulseIsShownOnlyWhenItsEdgesMoveAWholePixel) {
  test_support::open_scene(h, "Home");
  h.advance(2.0f);
  const engine::Vec2 button = h.screen_of("Canvas/BtnPlay");  // y up, as a finger gives it
  const auto button_y = static_cast<float>(h.engine().screen_height()) - button.y;
  auto play_button = [&] {  // the picture centred on it, not the background around it
    for (const engine::Quad& q : platform->renderer()->quads())
      if (std::hypot(q.dst.x + q.dst.w / 2 - button.x, q.dst.y + q.dst.h / 2 - button_y) < 2 &&
          q.dst.w < 400)
        return q.dst;
    ADD_FAILURE() << "no Play button drawn";
    return SDL_FRect{};
  };
  SDL_FRect last = play_button();
  int shown = 0;
  const int frames = 72;  // a whole pulse, out and back
  for (int i = 0; i < frames; ++i) {
    if (shown_over(1.0f / 60) == 0) continue;
    ++shown;
    const SDL_FRect now = play_button();
    for (float edge : {now.x - last.x, now.y - last.y, now.x + now.w - last.x - last.w,
                       now.y + now.h - last.y - last.h})
      EXPECT_LE(std::fabs(edge), 1.0f) << "a jump at frame " << i;
    EXPECT_EQ(now.x, std::floor(now.x));
    EXPECT_EQ(now.y, std::floor(now.y));
    last = now;
  }
  EXPECT_GT(shown, 10);  // it does pulse
  EXPECT_LT(shown, frames / 2);
}

TEST_F(StillScreenTest, OnlyScaledOrTurnedPicturesAreFiltered) {
  test_support::open_scene(h, "Home");
  h.advance(2.0f);
  int unfiltered = 0;
  for (const engine::Quad& q : platform->renderer()->quads()) {
    SDL_ScaleMode mode{};
    ASSERT_EQ(SDL_GetTextureScaleMode(q.tex, &mode), 0);
    EXPECT_EQ(mode == SDL_ScaleModeNearest, engine::unfiltered(q))
        << q.dst.x << "," << q.dst.y << " " << q.dst.w << "x" << q.dst.h << " turned " << q.angle;
    unfiltered += mode == SDL_ScaleModeNearest;
  }
  EXPECT_GT(unfiltered, 10);  // all but the turned broom and the pulsing Play button
}

TEST_F(StillScreenTest, WhatChangesIsDrawnOverACopyOfWhatStayedWithTheSamePixels) {
  test_support::open_scene(h, "Home");
  h.advance(2.0f);
  EXPECT_GT(shown_over(1.0f), 5u);  // the Play button pulses
  expect_kept_and_same_as_whole();
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 1200, 540);
  platform->pump_events();
  h.advance(1.0f);  // the background has rested and been made at its new size
  expect_kept_and_same_as_whole();

  test_support::start_room(h, 1);
  h.advance(2.1f);
  tap("Canvas/TopBar/BtnPause");
  h.advance(0.15f);  // the popup is opening over the still room
  expect_kept_and_same_as_whole();
}

}  // namespace
