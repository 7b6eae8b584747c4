// A headless screenshot draws the scene as the player sees it: sprites from PNG and SVG placed,
// turned and sized by their objects, UI faded by overlay groups, dimmed buttons, masks, text.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/platform/platform.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

struct Rgb {
  int r, g, b;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto o = test_support::options();
    o.screen_w = 960;
    o.screen_h = 540;
    h = std::make_unique<engine::Harness>(o);
    h->load_scene("Picture");
    h->step();
    platform = std::make_unique<engine::Platform>(h->engine(), engine::PlatformOptions{});
    file = h->data_dir() / "shots" / "frame.png";
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
  }
  void take() {
    ASSERT_TRUE(platform->save_screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  // The pixel at (x, y) with y up from the bottom, as the engine counts.
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
  }
  std::unique_ptr<engine::Harness> h;
  std::unique_ptr<engine::Platform> platform;
  std::filesystem::path file;
  SDL_Surface* shot = nullptr;
};

TEST_F(ScreenshotTest, DrawsTheSceneAtScreenSize) {
  take();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 960);
  EXPECT_EQ(shot->h, 540);
  // 54 pixels per world unit; the canvas is half a pixel per unit.
  struct Case {
    const char* what;
    int x, y;
    Rgb want;
  };
  const Case cases[] = {
      {"PNG sprite, 1 x 0.5 units", 480, 270, {255, 0, 0}},
      {"beside it", 480 + 35, 270, {255, 255, 255}},
      {"above it", 480, 270 + 20, {255, 255, 255}},
      {"turned a quarter: tall now", 264, 270 + 20, {255, 0, 0}},
      {"turned a quarter: narrow now", 264 + 20, 270, {255, 255, 255}},
      {"turned 30 degrees counter-clockwise: right end up", 175, 119, {255, 0, 0}},
      {"turned 30 degrees counter-clockwise: not down", 175, 97, {255, 255, 255}},
      {"SVG sprite", 696, 270, {0, 0, 255}},
      {"SVG sprite's edge, 0.64 units", 696 + 25, 270, {255, 255, 255}},
      {"black at half alpha", 480, 470, {128, 128, 128}},
      {"dimmed button", 180, 470, {186, 186, 186}},
      {"a quarter filled from the left", 440, 345, {0, 0, 255}},
      {"the rest of the bar", 470, 345, {255, 255, 255}},
      {"inside the mask", 780, 470, {0, 255, 0}},
      {"clipped right of the mask", 780 + 70, 470, {255, 255, 255}},
      {"clipped below the mask", 780, 470 - 70, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    const Rgb got = at(c.x, c.y);
    EXPECT_NEAR(got.r, c.want.r, 4) << c.what;
    EXPECT_NEAR(got.g, c.want.g, 4) << c.what;
    EXPECT_NEAR(got.b, c.want.b, 4) << c.what;
  }
  // Text: dark strokes within its rectangle (300 x 50 pixels around (480, 120)), none outside.
  int dark_inside = 0, dark_outside = 0;
  for (int y = 60; y < 180; ++y)
    for (int x = 300; x < 660; ++x) {
      const bool inside = x >= 330 && x < 630 && y >= 95 && y < 145;
      if (at(x, y).r < 100) ++(inside ? dark_inside : dark_outside);
    }
  EXPECT_GT(dark_inside, 200);
  EXPECT_EQ(dark_outside, 0);
}

// A damaged copy of the font among the resources (cut short at the head or in the glyphs) is
// named in the log, and texts are drawn with the system's copy of the same font.
TEST(DamagedFontTest, TextsAreDrawnWithTheSystemsCopy) {
  const std::filesystem::path system = "/usr/share/fonts/truetype/quicksand";
  if (!std::filesystem::exists(system / "Quicksand-Medium.ttf")) GTEST_SKIP() << "no system font";
  for (const double kept : {0.02, 0.6}) {
    SCOPED_TRACE(kept);
    engine::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Fonts");
    for (const char* name : {"Quicksand-Medium.ttf", "Quicksand-Bold.ttf"}) {
      std::ifstream in(system / name, std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), {}};
      bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * kept));
      std::ofstream(dir.path() / "Fonts" / name, std::ios::binary) << bytes;
    }
    auto o = test_support::options();
    o.resource_roots.insert(o.resource_roots.begin(), dir.path());
    o.screen_w = 960;
    o.screen_h = 540;
    engine::Harness h(o);
    h.load_scene("Picture");
    h.step();
    engine::Platform platform(h.engine(), engine::PlatformOptions{});
    const auto file = h.data_dir() / "frame.png";
    ASSERT_TRUE(platform.save_screenshot(file));
    EXPECT_TRUE(h.log().contains((dir.path() / "Fonts" / "Quicksand-Medium.ttf").string() +
                                 " cannot be used"));
    EXPECT_FALSE(h.log().contains("texts are not drawn"));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int dark = 0;  // the text's strokes, as in the whole font's picture
    for (int y = 95; y < 145; ++y)
      for (int x = 330; x < 630; ++x) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
        dark += ((reinterpret_cast<const Uint32*>(row)[x] >> 16) & 0xff) < 100;
      }
    SDL_FreeSurface(shot);
    EXPECT_GT(dark, 200);
  }
}

TEST_F(ScreenshotTest, FollowsTheSceneBetweenShots) {
  take();
  SDL_FreeSurface(shot);
  h->get("Red").set_local_position({2, 2, 0});
  h->step();
  take();
  EXPECT_EQ(at(480, 270).g, 255);            // gone from the centre…
  EXPECT_EQ(at(480 + 108, 270 + 108).g, 0);  // …to two units right and up
}

}  // namespace
