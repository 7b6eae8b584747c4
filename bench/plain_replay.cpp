/*
 * Trims a frame's recorded quads to what can be seen and copies them to an SDL renderer in list
 * order, clearing first only when they leave part of the screen uncovered.
 */
#include "bench/plain_replay.h"

#include <SDL.h>

namespace bench {

PlainFrame plain_frame(std::vector<engine::Quad> drawn, int w, int h) {
  PlainFrame f;
  f.covered = engine::drop_unseen(drawn, w, h, true);
  f.quads = std::move(drawn);
  return f;
}

void draw_plain(SDL_Renderer* r, const PlainFrame& frame, SDL_Color clear) {
  SDL_RenderSetClipRect(r, nullptr);
  if (!frame.covered) {
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r);
  }
  for (const engine::Quad& q : frame.quads) {
    // A null rectangle lifts the clip left by the quad before.
    SDL_RenderSetClipRect(r, q.clipped ? &q.clip : nullptr);
    engine::copy_quad(r, q);
  }
  SDL_RenderFlush(r);
}

}  // namespace bench
