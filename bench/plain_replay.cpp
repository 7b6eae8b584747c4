#include "bench/plain_replay.h"

#include <SDL.h>

#include <algorithm>

namespace bench {
namespace {

// The screen area `q` may touch: its box, widened when turned, cut by its clip.
SDL_FRect reach(const Quad& q) {
  SDL_FRect r = q.dst;
  if (q.angle != 0) {
    const float grow = std::max(r.w, r.h) / 2;
    r = {r.x + r.w / 2 - grow, r.y + r.h / 2 - grow, 2 * grow, 2 * grow};
  }
  if (q.clipped) {
    const float x0 = std::max(r.x, static_cast<float>(q.clip.x));
    const float y0 = std::max(r.y, static_cast<float>(q.clip.y));
    const float x1 = std::min(r.x + r.w, static_cast<float>(q.clip.x + q.clip.w));
    const float y1 = std::min(r.y + r.h, static_cast<float>(q.clip.y + q.clip.h));
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return r;
}

bool hides(const Quad& front, const SDL_FRect& area) {
  if (!front.opaque || front.a != 255 || front.angle != 0 || front.clipped || !front.whole)
    return false;
  const SDL_FRect& f = front.dst;
  return f.x <= area.x && f.y <= area.y && f.x + f.w >= area.x + area.w &&
         f.y + f.h >= area.y + area.h;
}

}  // namespace

std::vector<Quad> visible_quads(const std::vector<Quad>& drawn, int w, int h) {
  std::vector<Quad> out;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SDL_FRect area = reach(drawn[i]);
    const float x0 = std::max(area.x, 0.0f), y0 = std::max(area.y, 0.0f);
    const float x1 = std::min(area.x + area.w, static_cast<float>(w));
    const float y1 = std::min(area.y + area.h, static_cast<float>(h));
    if (x1 <= x0 || y1 <= y0) continue;
    area = {x0, y0, x1 - x0, y1 - y0};
    bool hidden = false;
    for (std::size_t j = i + 1; j < drawn.size() && !hidden; ++j)
      hidden = hides(drawn[j], area);
    if (!hidden) out.push_back(drawn[i]);
  }
  return out;
}

void draw_plain(SDL_Renderer* r, const std::vector<Quad>& quads, SDL_Color clear) {
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderClear(r);
  for (const Quad& q : quads) {
    SDL_RenderSetClipRect(r, q.clipped ? &q.clip : nullptr);
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(q.tex, &was);
    SDL_SetTextureBlendMode(q.tex,
                            q.opaque && q.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    engine::copy_quad(r, q);
    SDL_SetTextureBlendMode(q.tex, was);
  }
  SDL_RenderFlush(r);
}

}  // namespace bench
