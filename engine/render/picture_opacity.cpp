/*
 * Judges a picture's opacity by testing alpha bits as its rows go by, keeping two answers: one for
 * all pixels and one for those inside the outer ring. read() also copies the two outermost rows
 * and columns on each side, so close() can work after the bands themselves are gone. The first
 * band fixes the alpha mask that later ones must match. The two free functions run the same steps
 * on one whole surface.
 */
#include "engine/render/picture_opacity.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {

Uint32* row_of(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
}

}  // namespace

void PictureOpacity::read(SDL_Surface* s, int first_row) {
  if (!read_any_) {
    read_any_ = true;
    amask_ = s->format->Amask;
    // Small pictures cost little to blend.
    ringed_ = amask_ && s->format->BytesPerPixel == 4 && w_ >= 64 && h_ >= 64;
    inside_opaque_ = ringed_;
    if (ringed_) {
      for (std::vector<Uint32>& r : edge_rows_)
        r.resize(static_cast<std::size_t>(w_));
      edge_columns_.resize(4 * static_cast<std::size_t>(h_));
    }
  }
  // Without an alpha channel nothing can show through, so all_opaque_ stays true; a later band
  // that does have alpha fails the next test instead.
  if (!amask_ && !s->format->Amask) return;
  if (s->format->BytesPerPixel != 4 || s->w != w_ || s->format->Amask != amask_) {
    all_opaque_ = inside_opaque_ = false;
    return;
  }
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    all_opaque_ = inside_opaque_ = false;
    return;
  }
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = row_of(s, y);
    const int at = first_row + y;
    const bool inner_row = at >= 1 && at < h_ - 1;
    // Rows that can no longer change either answer are skipped, such as a ring row once
    // all_opaque_ is false.
    if (all_opaque_ || (inside_opaque_ && inner_row))
      for (int x = 0; x < w_; ++x)
        if ((row[x] & amask_) != amask_) {
          all_opaque_ = false;
          // A see-through ring pixel does not end the row while the inside still counts as opaque,
          // since an inner pixel further along may yet settle that.
          if (!inside_opaque_ || (inner_row && x >= 1 && x < w_ - 1)) {
            inside_opaque_ = false;
            break;
          }
        }
    if (!ringed_ || at < 0 || at >= h_) continue;
    const std::array<int, 4> rows{0, 1, h_ - 2, h_ - 1};
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (at == rows[k]) std::copy(row, row + w_, edge_rows_[k].begin());
    const std::array<int, 4> columns{0, 1, w_ - 2, w_ - 1};
    for (std::size_t k = 0; k < columns.size(); ++k)
      edge_columns_[4 * static_cast<std::size_t>(at) + k] = row[columns[k]];
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void PictureOpacity::close(const std::function<void(const SDL_Rect&, const Uint32*)>& write) const {
  // A pixel the outline leaves uncovered takes the colour next to it.
  const auto closed = [this](Uint32 p, Uint32 beside) {
    // With an alpha mask of 0xFF000000, 0x80204060 keeps its colour and becomes 0xFF204060, while
    // 0x00000000 beside 0xFF102030 becomes 0xFF102030.
    return ((p & amask_) == 0 ? beside : p) | amask_;
  };
  const auto column = [this](int y, int k) {
    return edge_columns_[4 * static_cast<std::size_t>(y) + static_cast<std::size_t>(k)];
  };
  std::vector<Uint32> strip(static_cast<std::size_t>(std::max(w_, h_)));
  for (const auto [edge, beside, y] : {std::array{0, 1, 0}, std::array{3, 2, h_ - 1}}) {
    // The clamp keeps neighbours off the ring: the top left corner borrows from column 1 of row 1.
    for (int x = 0; x < w_; ++x)
      strip[x] = closed(edge_rows_[edge][x], edge_rows_[beside][std::clamp(x, 1, w_ - 2)]);
    write(SDL_Rect{0, y, w_, 1}, strip.data());
  }
  for (const auto [edge, beside, x] : {std::array{0, 1, 0}, std::array{3, 2, w_ - 1}}) {
    // Corners were written with the rows, so columns run from row 1 to h_ - 2.
    for (int y = 1; y < h_ - 1; ++y)
      strip[y - 1] = closed(column(y, edge), column(y, beside));
    write(SDL_Rect{x, 1, 1, h_ - 2}, strip.data());
  }
}

bool fully_opaque(SDL_Surface* s) {
  PictureOpacity o(s->w, s->h);
  o.read(s, 0);
  return o.opaque();
}

bool opaque_once_closed(SDL_Surface* s) {
  PictureOpacity o(s->w, s->h);
  o.read(s, 0);
  if (o.opaque()) return true;
  if (!o.closable() || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return false;
  // Overwrites the ring in `s` itself; close() reads its saved copies, so these writes cannot
  // disturb later strips.
  o.close([s](const SDL_Rect& r, const Uint32* pixels) {
    for (int y = 0; y < r.h; ++y)
      std::copy(pixels + static_cast<std::ptrdiff_t>(y) * r.w,
                pixels + static_cast<std::ptrdiff_t>(y + 1) * r.w, row_of(s, r.y + y) + r.x);
  });
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace engine
