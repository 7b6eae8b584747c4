#pragma once
// A renderer drawing into a surface of its own through SDL's software renderer, making pictures
// on the test's thread.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/renderer.h"

namespace test_support {

struct SoftwareScreen {
  SoftwareScreen(int w, int h)
      : target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(SDL_CreateSoftwareRenderer(target)),
        renderer(std::make_unique<engine::Renderer>(sdl, engine::PictureOptions{0})) {}
  ~SoftwareScreen() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  // The last frame's only quad.
  const engine::Quad& only_quad() const {
    EXPECT_EQ(renderer->quads().size(), 1u);
    return renderer->quads().front();
  }

  SDL_Surface* target;
  SDL_Renderer* sdl;
  std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace test_support
