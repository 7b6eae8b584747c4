/*
 * Fills one texture from bands given in order from row 0. `start` makes it, `add` copies each band
 * in and notes its opacity, and `take` hands it over once all rows are in. Until then this object
 * owns the texture and destroys it.
 */
#include "engine/render/texture_bands.h"

#include <SDL.h>

#include <utility>

namespace engine {

std::optional<TextureBands> TextureBands::start(SDL_Renderer* r, const SDL_Surface* first,
                                                int rows) {
  SDL_Texture* t =
      SDL_CreateTexture(r, first->format->format, SDL_TEXTUREACCESS_STATIC, first->w, rows);
  if (!t) return std::nullopt;
  return TextureBands(t, first->w, rows);
}

TextureBands::TextureBands(TextureBands&& other) noexcept
    : tex_(std::exchange(other.tex_, nullptr)),
      w_(other.w_),
      h_(other.h_),
      rows_done_(other.rows_done_),
      opacity_(std::move(other.opacity_)) {}

TextureBands& TextureBands::operator=(TextureBands&& other) noexcept {
  // The old texture passes to `other`, whose destructor frees it.
  std::swap(tex_, other.tex_);
  w_ = other.w_;
  h_ = other.h_;
  rows_done_ = other.rows_done_;
  opacity_ = std::move(other.opacity_);
  return *this;
}

TextureBands::~TextureBands() {
  if (tex_) SDL_DestroyTexture(tex_);
}

bool TextureBands::add(SDL_Surface* band, int first_row) {
  // After 100 rows only a band starting at row 100 fits; a gap, repeat or overrun is refused.
  if (!tex_ || first_row != rows_done_ || band->w != w_ || rows_done_ + band->h > h_) return false;
  if (SDL_MUSTLOCK(band) && SDL_LockSurface(band) != 0) return false;
  const SDL_Rect rows{0, first_row, band->w, band->h};
  const bool sent = SDL_UpdateTexture(tex_, &rows, band->pixels, band->pitch) == 0;
  if (sent) opacity_.read(band, first_row);
  if (SDL_MUSTLOCK(band)) SDL_UnlockSurface(band);
  if (sent) rows_done_ += band->h;
  return sent;
}

SDL_Texture* TextureBands::take(bool& opaque) {
  if (!done()) return nullptr;
  opaque = opacity_.opaque();
  if (!opaque && opacity_.closable()) {
    opaque = true;
    opacity_.close([&](const SDL_Rect& strip, const Uint32* pixels) {
      // The update stands before `&&`, so later strips are still sent after one fails.
      opaque = SDL_UpdateTexture(tex_, &strip, pixels, strip.w * 4) == 0 && opaque;
    });
  }
  // Clearing the pointer keeps the destructor off the caller's texture.
  return std::exchange(tex_, nullptr);
}

}  // namespace engine
