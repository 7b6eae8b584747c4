#include "engine/render/driver_release.h"

#include <SDL.h>

namespace engine {

DriverRelease::~DriverRelease() {
  if (pixel_) SDL_DestroyTexture(pixel_);
}

void DriverRelease::now() {
  if (!pixel_ && SDL_RenderTargetSupported(r_))
    pixel_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!pixel_ || SDL_SetRenderTarget(r_, pixel_) != 0) return;
  SDL_RenderClear(r_);
  // Reading the pixel back makes the driver carry the clear out, and with it drop the last frame.
  Uint32 pixel = 0;
  SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_SetRenderTarget(r_, nullptr);
}

}  // namespace engine
