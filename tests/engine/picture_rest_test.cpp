// A picture that rests at one size is made at that size; one that keeps changing size is not made
// again at every step. A picture that covers its box is opaque at every size it is made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/software_screen.h"
#include "support/test_support.h"

namespace {

class PictureRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine& e = h.engine();
    engine::SceneObject* cam = e.create_object("Main Camera");
    cam->set_tag("MainCamera");
    cam->add_component<engine::Camera>();
    h.step();
  }
  engine::SceneObject* show(const char* sprite, float scale) {
    engine::SceneObject* o = h.engine().create_object(sprite);
    o->add_component<engine::SpriteRenderer>()->sprite = engine::load_sprite(sprite);
    o->set_local_scale({scale, scale, 1});
    return o;
  }
  void draw(int frames) {
    for (int i = 0; i < frames; ++i)
      renderer->draw(h.engine());
  }
  // SVGs keep their shape: a side may come out a pixel short of the size asked.
  static bool made_at_drawn_size(const engine::Quad& q) {
    int w = 0, hh = 0;
    SDL_QueryTexture(q.tex, nullptr, nullptr, &w, &hh);
    return std::fabs(static_cast<float>(w) - q.dst.w) <= 1 &&
           std::fabs(static_cast<float>(hh) - q.dst.h) <= 1;
  }

  engine::Harness h{test_support::options()};
  test_support::SoftwareScreen screen{1920, 1080};
  std::unique_ptr<engine::Renderer>& renderer = screen.renderer;
};

TEST_F(PictureRestTest, ARestingPictureIsMadeAtItsDrawnSizeAndAPulsingOneIsNotMadeAtEachStep) {
  engine::SceneObject* o = show("Pictures/Blue", 3.3f);
  draw(1);
  EXPECT_FALSE(made_at_drawn_size(screen.only_quad())) << "first a rounded-up picture";
  draw(40);
  EXPECT_TRUE(made_at_drawn_size(screen.only_quad()));

  const int before = renderer->stats().rasterised;
  for (int i = 0; i < 120; ++i) {
    const float s = 3.0f + 0.3f * std::sin(static_cast<float>(i) * 0.2f);
    o->set_local_scale({s, s, 1});
    draw(1);
  }
  // Its rounded-up picture went once the drawn-size one showed: made again as it grows, once or
  // twice, then it serves every step.
  EXPECT_LE(renderer->stats().rasterised - before, 2);
}

TEST_F(PictureRestTest, APictureCoveringItsBoxIsOpaqueAtEverySizeAndARoundedOneIsNot) {
  for (float scale : {1.003f, 1.37f, 2.41f, 3.333f, 5.77f}) {
    engine::SceneObject* wide = show("Pictures/Wide", scale);
    draw(1);
    EXPECT_TRUE(screen.only_quad().opaque) << "rounded-up, at scale " << scale;
    draw(40);
    EXPECT_TRUE(made_at_drawn_size(screen.only_quad())) << scale;
    EXPECT_TRUE(screen.only_quad().opaque) << "at its drawn size, at scale " << scale;
    h.engine().destroy(wide);
    h.step();
  }
  show("Pictures/Blue", 3.3f);
  draw(41);
  EXPECT_FALSE(screen.only_quad().opaque);
}

TEST_F(PictureRestTest, ARestingPictureLetsGoOfItsRoundedUpOneUnlessSomethingElseDrawsIt) {
  engine::SceneObject* resting = show("Pictures/Blue", 3.3f);
  draw(1);
  ASSERT_EQ(renderer->stats().textures, 1);
  draw(40);
  ASSERT_TRUE(made_at_drawn_size(screen.only_quad()));
  EXPECT_EQ(renderer->stats().textures, 1) << "the rounded-up picture went";
  h.engine().destroy(resting);
  h.step();

  show("Pictures/Blue", 3.3f);
  engine::SceneObject* pulsing = show("Pictures/Blue", 3.2f);
  const int made_before = renderer->stats().rasterised;
  for (int i = 0; i < 60; ++i) {
    const float s = 3.2f + 0.1f * std::sin(static_cast<float>(i) * 0.3f);
    pulsing->set_local_scale({s, s, 1});
    draw(1);
  }
  ASSERT_TRUE(made_at_drawn_size(renderer->quads().front()));
  EXPECT_FALSE(made_at_drawn_size(renderer->quads().back()));
  // The first one's drawn-size picture serves again; the pulsing one's rounded-up picture stays.
  EXPECT_EQ(renderer->stats().textures, 2);
  EXPECT_LE(renderer->stats().rasterised - made_before, 2);
}

TEST_F(PictureRestTest, AGrowingPictureLetsGoOfItsSmallerCopyOnlyOnceNoPlaceDrawsIt) {
  show("Pictures/Blue", 3.0f);  // drawn first: it may draw the copy that a later place replaces
  engine::SceneObject* growing = show("Pictures/Blue", 3.0f);
  for (int i = 0; i < 40; ++i) {
    const float s = 3.0f + 0.1f * static_cast<float>(i);
    growing->set_local_scale({s, s, 1});
    draw(1);
    ASSERT_EQ(renderer->quads().size(), 2u);
    for (const engine::Quad& q : renderer->quads())
      ASSERT_EQ(SDL_QueryTexture(q.tex, nullptr, nullptr, nullptr, nullptr), 0)
          << "frame " << i << " shows a texture already let go";
  }
}

}  // namespace
