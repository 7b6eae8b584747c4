#include "engine/render/quad.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Half open: x1 and y1 lie just past the last pixel, so 0 to 10 is ten pixels.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
  Box cut(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// The pixels SDL's software renderer fills for an upright copy: it truncates the corner and the
// size, and fills at least one pixel.
Box whole_pixel_box(const SDL_FRect& r) {
  // A corner at 10.7 with width 5.9 fills pixels 10 to 14: both are truncated, not their sum.
  const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
  return {x, y, x + std::max(static_cast<int>(r.w), 1), y + std::max(static_cast<int>(r.h), 1)};
}

bool whole(float v) {
  return v == std::floor(v);
}

// The renderer fills exactly `whole_pixel_box(d)`: the software one always, any one when the
// rectangle's edges lie on whole pixels.
bool exact(const SDL_FRect& d, bool whole_pixels) {
  return whole_pixels || (whole(d.x) && whole(d.y) && whole(d.w) && whole(d.h));
}

Box clipped(Box b, const Quad& q, const Box& screen) {
  b = b.cut(screen);
  if (q.clipped) b = b.cut({q.clip.x, q.clip.y, q.clip.x + q.clip.w, q.clip.y + q.clip.h});
  return b;
}

// Every pixel `q` may paint.
Box painted(const Quad& q, const Box& screen, bool whole_pixels) {
  const SDL_FRect& d = q.dst;
  Box b;
  if (q.angle != 0) {
    const float half = std::hypot(d.w, d.h) / 2, cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    b = {static_cast<int>(std::floor(cx - half)) - 1, static_cast<int>(std::floor(cy - half)) - 1,
         static_cast<int>(std::ceil(cx + half)) + 1, static_cast<int>(std::ceil(cy + half)) + 1};
  } else if (exact(d, whole_pixels)) {
    b = whole_pixel_box(d);
  } else {
    b = {static_cast<int>(std::floor(d.x)) - 1, static_cast<int>(std::floor(d.y)) - 1,
         static_cast<int>(std::ceil(d.x + d.w)) + 1, static_cast<int>(std::ceil(d.y + d.h)) + 1};
  }
  return clipped(b, q, screen);
}

// Pixels `q` surely covers with opaque colour; empty when it covers none for sure.
Box covered(const Quad& q, const Box& screen, bool whole_pixels) {
  if (needs_blending(q) || q.angle != 0) return {};
  const SDL_FRect& d = q.dst;
  const Box b = exact(d, whole_pixels) ? whole_pixel_box(d)
                                       : Box{static_cast<int>(std::ceil(d.x)) + 1,
                                             static_cast<int>(std::ceil(d.y)) + 1,
                                             static_cast<int>(std::floor(d.x + d.w)) - 1,
                                             static_cast<int>(std::floor(d.y + d.h)) - 1};
  return clipped(b, q, screen);
}

}  // namespace

SDL_FRect on_whole_pixels(const SDL_FRect& d, int tex_w, int tex_h) {
  const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
  const auto tw = static_cast<float>(tex_w), th = static_cast<float>(tex_h);
  // A picture made to fit its drawn size may be a pixel or two short on its long side: made
  // for a height rounded to a whole pixel, its width took the rounding times its aspect.
  auto about = [](float drawn, float made) {
    return std::fabs(drawn - made) < std::max(1.5f, drawn / 100);
  };
  if (about(d.w, tw) && about(d.h, th))
    return {std::round(cx - tw / 2), std::round(cy - th / 2), tw, th};
  if (d.w < 2 || d.h < 2) return d;
  const float half_w = std::round(d.w / 2), half_h = std::round(d.h / 2);
  return {std::round(cx) - half_w, std::round(cy) - half_h, 2 * half_w, 2 * half_h};
}

bool unfiltered(const Quad& q) {
  int w = q.src.w, h = q.src.h;
  if (q.whole && SDL_QueryTexture(q.tex, nullptr, nullptr, &w, &h) != 0) return false;
  const SDL_FRect& d = q.dst;
  const bool one_texel = w == 1 && h == 1 && whole(d.w) && whole(d.h);
  const bool own_size = d.w == static_cast<float>(w) && d.h == static_cast<float>(h);
  return q.angle == 0 && (one_texel || own_size) && whole(d.x) && whole(d.y);
}

bool drop_unseen(std::vector<Quad>& quads, int w, int h, bool whole_pixels) {
  const Box screen{0, 0, w, h};
  // Each quad is tested against single boxes, so one hidden only by two fronts together is kept.
  std::array<Box, 8> fronts{};  // the largest opaque areas in front of the quad looked at
  bool full = false;
  std::size_t kept = quads.size();
  for (std::size_t i = quads.size(); i-- > 0;) {
    const Quad& q = quads[i];
    const Box area = painted(q, screen, whole_pixels);
    if (area.empty() ||
        std::any_of(fronts.begin(), fronts.end(), [&](const Box& f) { return f.contains(area); }))
      continue;
    const Box cover = covered(q, screen, whole_pixels);
    auto smallest = std::min_element(fronts.begin(), fronts.end(), [](const Box& a, const Box& b) {
      return a.area() < b.area();
    });
    // With all eight places in use, a new area pushes out the smallest if it is larger.
    if (cover.area() > smallest->area()) *smallest = cover;
    full = full || cover.contains(screen);
    // Survivors are packed towards the end. kept never falls below i, so no quad is overwritten
    // before it has been looked at.
    quads[--kept] = q;
  }
  quads.erase(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(kept));
  return full;
}

bool same_quad(const Quad& a, const Quad& b) {
  auto same_rect = [](const SDL_Rect& x, const SDL_Rect& y) { return SDL_RectEquals(&x, &y); };
  const bool same_dst =
      a.dst.x == b.dst.x && a.dst.y == b.dst.y && a.dst.w == b.dst.w && a.dst.h == b.dst.h;
  return a.tex == b.tex && a.whole == b.whole && (a.whole || same_rect(a.src, b.src)) && same_dst &&
         a.angle == b.angle && a.flip == b.flip && a.r == b.r && a.g == b.g && a.b == b.b &&
         a.a == b.a && a.opaque == b.opaque && a.clipped == b.clipped &&
         (!a.clipped || same_rect(a.clip, b.clip));
}

bool same_quads(const std::vector<Quad>& a, const std::vector<Quad>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_quad);
}

std::size_t shared_start(const std::vector<Quad>& a, const std::vector<Quad>& b) {
  const auto differs = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), same_quad);
  return static_cast<std::size_t>(differs.first - a.begin());
}

void copy_quad(SDL_Renderer* r, const Quad& q) {
  SDL_SetTextureBlendMode(q.tex, needs_blending(q) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(q.tex, q.r, q.g, q.b);
  SDL_SetTextureAlphaMod(q.tex, q.a);
  // Filtering would only cost (a quarter of the drawing under software OpenGL) and could round a
  // shade off.
  const SDL_ScaleMode mode = unfiltered(q) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode was = mode;
  if (SDL_GetTextureScaleMode(q.tex, &was) == 0 && was != mode) {
    SDL_RenderFlush(r);  // copies of it still queued were asked for with the mode they had
    SDL_SetTextureScaleMode(q.tex, mode);
  }
  const SDL_Rect* src = q.whole ? nullptr : &q.src;
  const int flip = (q.flip ? SDL_FLIP_HORIZONTAL : 0) | (q.upside_down ? SDL_FLIP_VERTICAL : 0);
  if (q.angle == 0 && flip == 0)
    SDL_RenderCopyF(r, q.tex, src, &q.dst);
  else
    SDL_RenderCopyExF(r, q.tex, src, &q.dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void copy_quads(SDL_Renderer* r, const Quad* begin, const Quad* end) {
  bool clipped = false;
  SDL_Rect clip{};
  SDL_RenderSetClipRect(r, nullptr);
  for (const Quad* q = begin; q != end; ++q) {
    if (q->clipped != clipped || (clipped && !SDL_RectEquals(&q->clip, &clip))) {
      clipped = q->clipped;
      clip = q->clip;
      SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    }
    copy_quad(r, *q);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
