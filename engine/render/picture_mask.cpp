/*
 * Tells whether a point on a drawn sprite hits something visible, by looking it up in a small grid
 * of shown and see-through cells. on_picture() turns the point into fractions of the picture's box
 * and picks the cell from them. mask_of() has make_mask() build the grid at the first question
 * about a file and keeps it in a static map. Because lookups go by fractions, sprites of different
 * sizes can share one file's grid.
 */
#include "engine/render/picture_mask.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// A fingertip is far wider than a cell of this map on any item's picture.
constexpr int kLongestSide = 64;
// Soft shadows and glows that barely show are not the thing.
constexpr Uint8 kShownAlpha = 96;

struct Mask {
  int w = 0, h = 0;
  std::vector<bool> shown;  // row by row from the top; empty: the whole box shows
};

Mask make_mask(const Sprite& sp) {
  Mask m;
  if (sp.width_px <= 0 || sp.height_px <= 0) return m;
  // Shrinks but never enlarges: 640 × 320 gives k = 0.1 and a 64 × 32 map, while 40 × 20 keeps its
  // size.
  const float k =
      std::min(1.0f, static_cast<float>(kLongestSide) / std::max(sp.width_px, sp.height_px));
  const int w = std::max(1, static_cast<int>(std::lround(sp.width_px * k)));
  const int h = std::max(1, static_cast<int>(std::lround(sp.height_px * k)));
  SDL_Surface* read = nullptr;
  if (sp.vector) {
    if (SDL_RWops* rw = SDL_RWFromFile(sp.file.c_str(), "rb")) {
      read = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    read = IMG_Load(sp.file.c_str());
  }
  SDL_Surface* s = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(read);
  if (!s || s->w <= 0 || s->h <= 0) {
    SDL_FreeSurface(s);
    return m;
  }
  m.w = w, m.h = h;
  m.shown.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    // A bitmap was loaded at its own size, so each cell samples one pixel: with 640 columns and 64
    // cells, cell 3 reads column 30.
    const auto* row = static_cast<const Uint8*>(s->pixels) + (y * s->h / h) * s->pitch;
    for (int x = 0; x < w; ++x) {
      Uint32 pixel = 0;
      SDL_memcpy(&pixel, row + (x * s->w / w) * 4, 4);
      m.shown[static_cast<std::size_t>(y * w + x)] = (pixel >> 24) >= kShownAlpha;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return m;
}

const Mask& mask_of(const Sprite& sp) {
  static std::unordered_map<std::string, Mask> masks;  // by file: sprites share pictures
  auto it = masks.find(sp.file.string());
  // A failed read is kept too, as an empty mask, so the file is not tried again.
  if (it == masks.end()) it = masks.emplace(sp.file.string(), make_mask(sp)).first;
  return it->second;
}

}  // namespace

bool on_picture(const SpriteRenderer& r, Vec2 local) {
  if (!r.sprite || !r.active_and_enabled() || r.color.a <= 0) return false;
  const Sprite& sp = *r.sprite;
  const Vec2 size = sp.size_units();
  if (size.x <= 0 || size.y <= 0) return false;
  // With size 2 × 1, pivot (0.5, 0.5) and no flip, local (0.5, 0.25) gives u = 0.75, v = 0.25.
  const float u = (r.flip_x ? -local.x : local.x) / size.x + sp.pivot.x;
  const float v = 1 - (local.y / size.y + sp.pivot.y);  // from the top, as the picture's rows
  if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
  const Mask& m = mask_of(sp);
  if (m.shown.empty()) return true;
  const int x = std::min(m.w - 1, static_cast<int>(u * static_cast<float>(m.w)));
  const int y = std::min(m.h - 1, static_cast<int>(v * static_cast<float>(m.h)));
  return m.shown[static_cast<std::size_t>(y * m.w + x)];
}

}  // namespace engine
