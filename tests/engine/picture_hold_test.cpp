// A newly loaded scene shows once its pictures are made: until then, and for a bounded time, the
// window keeps the last frame, and presses made on it go nowhere. Pictures of the screen never
// wait: they make what is missing, and workers make the same pixels as this thread does.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/script.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "support/test_support.h"

namespace {

int g_clicks = 0;

class Tally : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<Tally>& t) { t.method("Count", &Tally::Count); }
  void Count() { ++g_clicks; }
};

// Swells a little every frame, as a button growing into place does.
class Grow : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<Grow>&) {}
  void update() override {
    const auto s = object().local_scale();
    object().set_local_scale({s.x * 1.01f, s.y * 1.01f, 1});
  }
};

// The old scene ("Picture") shows one SVG; "Gallery" needs three more, at sizes none of which
// serves another.
constexpr int kGalleryPictures = 3;
constexpr Uint32 kRed = 0xffff0000, kBlue = 0xff0000ff;

class PictureHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // no real window opens
    engine::register_type<Tally>("Tally");
    engine::register_type<Grow>("Grow");
    g_clicks = 0;
  }
  // A window whose pictures are made one a frame, on this thread: a hold lasts one frame for
  // each picture missing.
  void open(std::int64_t hold_limit_us = 10'000'000, int workers = 0) {
    engine::PlatformOptions o;
    o.headless = false;
    o.width = 640;
    o.height = 360;
    o.pictures = {
        .workers = workers, .hold_budget_ms = 0, .budget_ms = 0, .hold_limit_us = hold_limit_us};
    platform = std::make_unique<engine::Platform>(h.engine(), o);
  }
  void frame(std::initializer_list<SDL_Event> events = {}) {
    for (SDL_Event e : events)
      SDL_PushEvent(&e);
    platform->pump_events();
    h.engine().frame(16667);
  }
  // Shows "Picture", then loads "Gallery" at the end of a frame and runs its first frame.
  void switch_scenes() {
    h.load_scene("Picture");
    while (renderer().holding() || renderer().quads().empty())
      frame();
    h.engine().load_scene("Gallery");
    frame();
    ASSERT_EQ(h.engine().scene_name(), "Gallery");
    frame();
  }
  engine::Renderer& renderer() { return *platform->renderer(); }
  // The window's pixel at the centre: red in "Picture", blue in "Gallery".
  Uint32 centre() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; !window && id < 1000; ++id)
      window = SDL_GetWindowFromID(id);
    Uint32 pixel = 0;
    const SDL_Rect at{320, 180, 1, 1};
    EXPECT_EQ(
        SDL_RenderReadPixels(SDL_GetRenderer(window), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    return pixel;
  }
  SDL_Event mouse(Uint32 type) {
    const engine::Vec2 at = h.screen_of("Canvas/Ok");
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = 360 - static_cast<int>(at.y);
    return e;
  }
  SDL_Event finger(Uint32 type) {
    const engine::Vec2 at = h.screen_of("Canvas/Ok");
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = at.x / 640;
    e.tfinger.y = 1 - at.y / 360;
    return e;
  }

  engine::Harness h{test_support::options()};
  std::unique_ptr<engine::Platform> platform;
};

TEST_F(PictureHoldTest, TheLastFrameStaysUntilTheNewScenesPicturesAreMadeOrTheWaitIsOver) {
  struct Case {
    std::int64_t limit_us;
    int held;  // frames that show the old scene again
    bool exact;
  } const cases[] = {
      // The last picture's texture is made a frame before; the large one takes several frames,
      // made in bands.
      {10'000'000, kGalleryPictures + 2, false},
      {20'000, 2, true},
  };
  for (const Case& c : cases) {
    open(c.limit_us);
    switch_scenes();
    int held = 0;
    for (; renderer().holding() && held < 100; ++held) {
      EXPECT_EQ(centre(), kRed) << "held frame " << held;
      frame();
    }
    if (c.exact)
      EXPECT_EQ(held, c.held) << c.limit_us;
    else
      EXPECT_GE(held, c.held) << c.limit_us;
    EXPECT_LT(held, 100) << c.limit_us;
    // Then the whole new scene at once: three sprites and the button.
    EXPECT_EQ(renderer().quads().size(), 4u) << c.limit_us;
    EXPECT_EQ(centre(), kBlue);
    platform.reset();
  }
}

TEST_F(PictureHoldTest, APictureGrowingWhileItsSceneWaitsDoesNotHoldTheSceneUntilItStops) {
  open();
  h.load_scene("Growing");
  frame();
  ASSERT_TRUE(renderer().holding());
  int held = 0;
  for (; renderer().holding() && held < 100; ++held)
    frame();
  // Asked at its drawn size at first, then once at a rounded-up size that serves it as it grows.
  EXPECT_LE(held, 4);
  EXPECT_EQ(renderer().quads().size(), 1u);
}

TEST_F(PictureHoldTest, PressesOnTheOldFrameGoNowhereWithTheRestOfTheirGesture) {
  open();
  switch_scenes();
  ASSERT_TRUE(renderer().holding());
  frame({mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP)});  // a click
  frame({finger(SDL_FINGERDOWN)});
  ASSERT_TRUE(renderer().holding());
  frame({mouse(SDL_MOUSEBUTTONDOWN)});  // a press held on while the scene comes…
  while (renderer().holding())
    frame();
  EXPECT_FALSE(engine::input().pointer_held());
  frame({finger(SDL_FINGERUP), mouse(SDL_MOUSEMOTION), mouse(SDL_MOUSEBUTTONUP)});  // …ends
  EXPECT_FALSE(engine::input().pointer_released_this_frame());
  EXPECT_EQ(g_clicks, 0);
  frame({mouse(SDL_MOUSEBUTTONDOWN)});
  frame({mouse(SDL_MOUSEBUTTONUP)});
  EXPECT_EQ(g_clicks, 1) << "the new scene takes presses once it shows";
}

TEST_F(PictureHoldTest, APictureOfTheScreenHasEveryPictureAndWorkersMakeTheSamePixels) {
  auto shot = [&](const char* name) {
    const auto file = h.data_dir() / name;
    EXPECT_TRUE(platform->save_screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
  };
  open(10'000'000, 2);
  switch_scenes();
  SDL_Surface* threaded = shot("threaded.png");  // taken while the workers may still be busy
  EXPECT_FALSE(renderer().holding());
  // The same scene, every picture made on this thread.
  platform.reset();
  open();
  switch_scenes();
  SDL_Surface* at_once = shot("at-once.png");
  ASSERT_TRUE(threaded && at_once);
  ASSERT_EQ(threaded->h, at_once->h);
  ASSERT_EQ(threaded->pitch, at_once->pitch);
  EXPECT_EQ(std::memcmp(threaded->pixels, at_once->pixels,
                        static_cast<std::size_t>(threaded->pitch) * threaded->h),
            0);
  // The large picture is there.
  const auto* row = static_cast<const Uint8*>(threaded->pixels) + 180 * threaded->pitch;
  EXPECT_EQ(reinterpret_cast<const Uint32*>(row)[320], kBlue);
  SDL_FreeSurface(threaded);
  SDL_FreeSurface(at_once);
}

}  // namespace
