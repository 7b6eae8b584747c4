#include "engine/render/picture_bands.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Before the first band there is nothing to go by: this many rows of a room picture take a few
// milliseconds on a slow tablet.
constexpr int kFirstBandRows = 32;
constexpr int kFewestRows = 8;

double ms_since(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1e3 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::optional<PictureBands> PictureBands::start(const std::filesystem::path& file, int w, int h,
                                                const PicturePiece& area) {
  std::size_t size = 0;
  char* loaded = static_cast<char*>(SDL_LoadFile(file.c_str(), &size));
  if (!loaded) return std::nullopt;
  std::string text(loaded, size);
  SDL_free(loaded);
  const PicturePiece whole{0, 0, w, h};
  if (area.whole()) {
    const auto root = find_svg_root(text);
    int svg_w = 0, svg_h = 0;
    if (!root || !svg_size(*root, svg_w, svg_h) ||
        made_size(svg_w, svg_h, w, h) != std::array<int, 2>{w, h})
      return std::nullopt;
  }
  const PicturePiece cut = area.whole() ? whole : area;
  // A first band that cannot be cut says the root's form cannot be followed.
  if (!svg_piece(text, w, h, {cut.x, cut.y, cut.w, 1})) return std::nullopt;
  return PictureBands(std::move(text), w, h, cut);
}

PictureBands::PictureBands(PictureBands&& other) noexcept
    : text_(std::move(other.text_)),
      grid_w_(other.grid_w_),
      grid_h_(other.grid_h_),
      area_(other.area_),
      surface_(std::exchange(other.surface_, nullptr)),
      rows_done_(other.rows_done_),
      ms_per_row_(other.ms_per_row_) {}

PictureBands::~PictureBands() {
  if (surface_) SDL_FreeSurface(surface_);
}

bool PictureBands::work(double budget_ms) {
  const Uint64 start = SDL_GetPerformanceCounter();
  do {
    const double left_ms = budget_ms - ms_since(start);
    int rows = kFirstBandRows;
    if (ms_per_row_ > 0)
      rows = std::isinf(left_ms) ? area_.h : static_cast<int>(std::min(left_ms / ms_per_row_, 1e6));
    rows = std::clamp(rows, kFewestRows, area_.h - rows_done_);
    const Uint64 band_start = SDL_GetPerformanceCounter();
    if (!make_band(rows)) return false;
    ms_per_row_ = ms_since(band_start) / rows;
  } while (!done() && ms_since(start) < budget_ms);
  return true;
}

bool PictureBands::make_band(int rows) {
  const PicturePiece band{area_.x, area_.y + rows_done_, area_.w, rows};
  const std::optional<std::string> cut = svg_piece(text_, grid_w_, grid_h_, band);
  if (!cut) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(cut->data(), static_cast<int>(cut->size()));
  SDL_Surface* made = rw ? IMG_LoadSizedSVG_RW(rw, band.w, band.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!made) return false;
  if (!surface_)
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, made->format->format);
  bool copied = surface_ && made->w == band.w && made->h == band.h;
  if (copied) {
    SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_NONE);
    SDL_Rect at{0, rows_done_, band.w, band.h};
    copied = SDL_BlitSurface(made, nullptr, surface_, &at) == 0;
  }
  SDL_FreeSurface(made);
  if (copied) rows_done_ += rows;
  return copied;
}

SDL_Surface* PictureBands::take() {
  return done() ? std::exchange(surface_, nullptr) : nullptr;
}

}  // namespace engine
