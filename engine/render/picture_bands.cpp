#include "engine/render/picture_bands.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The first band is one row: what it takes is mostly reading the picture, which every band pays.
// The second, of this many rows, then says what a row takes.
constexpr int kSecondBandRows = 32;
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

int PictureBands::rows_within(double ms) const {
  const int left = area_.h - rows_done_;
  if (std::isinf(ms)) return left;
  if (rows_done_ == 0) return 1;
  if (ms_per_row_ <= 0) return std::min(kSecondBandRows, left);
  const double rows = (ms - reading_ms_) / ms_per_row_;
  return rows < left ? static_cast<int>(std::max(rows, 0.0)) : left;
}

bool PictureBands::work(double budget_ms, int most_rows,
                        const std::function<void(SDL_Surface*, int first_row)>& made) {
  const Uint64 start = SDL_GetPerformanceCounter();
  for (bool first = true; !done(); first = false) {
    const bool measuring = rows_done_ == 0 && !std::isinf(budget_ms);
    int rows = std::min(rows_within(budget_ms - ms_since(start)), std::max(most_rows, 1));
    // A band too thin to be worth reading the picture again waits for the next call.
    const int fewest = std::min(kFewestRows, area_.h - rows_done_);
    if (!measuring && rows < fewest) {
      if (!first) break;
      rows = fewest;
    }
    const Uint64 band_start = SDL_GetPerformanceCounter();
    SDL_Surface* band = make_band(rows);
    if (!band) return false;
    const double ms = ms_since(band_start);
    made(band, rows_done_);
    rows_done_ += rows;
    if (measuring)
      reading_ms_ = ms;
    else
      ms_per_row_ = std::max(ms - reading_ms_, 0.01 * ms) / rows;
  }
  return true;
}

SDL_Surface* PictureBands::make_band(int rows) {
  const PicturePiece band{area_.x, area_.y + rows_done_, area_.w, rows};
  const std::optional<std::string> cut = svg_piece(text_, grid_w_, grid_h_, band);
  if (!cut) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(cut->data(), static_cast<int>(cut->size()));
  SDL_Surface* made = rw ? IMG_LoadSizedSVG_RW(rw, band.w, band.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (made && (made->w != band.w || made->h != band.h)) {
    SDL_FreeSurface(made);
    return nullptr;
  }
  return made;
}

}  // namespace engine
