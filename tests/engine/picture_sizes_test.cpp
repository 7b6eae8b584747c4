// An SVG picture is rasterised again only when it is drawn larger than before, or much smaller:
// a picture that shrinks or pulses reuses what was made for its largest size. A picture as large
// as a room's is let go soon after it stops showing.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_support.h"

namespace {

TEST(PictureSizes, AShrinkingPictureIsMadeOncePerHalvingAndALargeOneGoesSoonAfterShowing) {
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* cam = e.create_object("Main Camera");
  cam->set_tag("MainCamera");
  cam->add_component<engine::Camera>();
  engine::SceneObject* o = e.create_object("Picture");
  o->add_component<engine::SpriteRenderer>()->sprite = engine::load_sprite("Pictures/Blue");
  h.step();

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    engine::Renderer renderer(sdl);
    auto made_while = [&](float from, float to) {
      const int before = renderer.stats().rasterised;
      for (int i = 0; i <= 40; ++i) {
        const float s = from + (to - from) * static_cast<float>(i) / 40;
        o->set_local_scale({s, s, 1});
        renderer.draw(e);
      }
      return renderer.stats().rasterised - before;
    };
    EXPECT_EQ(made_while(4, 2), 1) << "once, at the largest size";
    EXPECT_EQ(made_while(2, 4), 0);
    EXPECT_EQ(made_while(4, 0.25f), 2) << "again below half the size, so it stays smooth";
    EXPECT_EQ(made_while(0.25f, 4), 0);

    o->set_local_scale({10, 10, 1});
    renderer.draw(e);
    const int with_large = renderer.stats().textures;
    o->set_active(false);
    for (int i = 0; i < 150; ++i)
      renderer.draw(e);
    EXPECT_EQ(renderer.stats().textures, with_large - 1) << "only the large one goes this soon";
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

}  // namespace
