/*
 * Measures the peak memory of a bare SDL window by filling it, in a child process, with textures
 * of the given sizes and drawing them for a fixed number of frames.
 */
#include "bench/plain_window.h"

#include <SDL.h>

#include "bench/child_process.h"
#include "bench/peak_memory.h"

namespace bench {
namespace {

constexpr int kFrames = 30;

// Returns 0 if SDL, the window or the renderer fails. Nothing is destroyed at the end, as the
// child process exits right after.
double show_textures(int width, int height, const TextureSizes& sizes) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 0;
  // As the game opens its window, so the two share a renderer and its costs.
  SDL_Window* window =
      SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (!r) return 0;
  SDL_Texture* textures[TextureSizes::kMost] = {};
  for (int i = 0; i < sizes.count; ++i) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, sizes.w[i], sizes.h[i], 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed surface leaves its slot null, and the drawing loop passes over it.
    if (!s) continue;
    // The index varies the colour: texture 1 is filled with 0xff818283.
    SDL_FillRect(s, nullptr, 0xff808080u ^ static_cast<Uint32>(i * 0x010203));
    textures[i] = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
  }
  for (int f = 0; f < kFrames; ++f) {
    SDL_RenderClear(r);
    for (int i = 0; i < sizes.count; ++i) {
      const SDL_Rect dst{(i * 37) % width, (i * 53) % height, sizes.w[i], sizes.h[i]};
      if (textures[i]) SDL_RenderCopy(r, textures[i], nullptr, &dst);
    }
    SDL_RenderPresent(r);
  }
  return peak_rss_mb();
}

}  // namespace

double TextureSizes::megabytes() const {
  double bytes = 0;
  // Four bytes a pixel, so 1024 by 512 counts as 2 MB. Starting from 4.0 keeps the product out of
  // int arithmetic.
  for (int i = 0; i < count; ++i)
    bytes += 4.0 * w[i] * h[i];
  return bytes / (1024 * 1024);
}

double plain_window_peak_mb(int width, int height, const TextureSizes& textures) {
  return in_child<double>([&] { return show_textures(width, height, textures); });
}

}  // namespace bench
