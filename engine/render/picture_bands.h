#pragma once
// A large SVG picture made a band of rows at a time: so that its whole pixels and its texture are
// never in memory together, and so that a thread without workers need not spend a whole room
// picture's time in one frame. Each band is a piece of the same picture (svg_piece), so together
// they have the pixels of one made at once, but for a few levels of smoothing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/svg_root.h"

struct SDL_Surface;

namespace engine {

class PictureBands {
 public:
  // `area` of the picture made `w` × `h` (all of it when whole), to be made in bands; nothing when
  // it cannot be cut so (a root of a form svg_piece cannot follow, or a whole picture that would
  // not come out `w` × `h`, which pieces could not match).
  static std::optional<PictureBands> start(const std::filesystem::path& file, int w, int h,
                                           const PicturePiece& area);
  PictureBands(PictureBands&&) noexcept = default;
  PictureBands& operator=(PictureBands&&) = delete;
  PictureBands(const PictureBands&) = delete;

  // Makes bands of at most `most_rows` rows within about `budget_ms`, at least one, and hands
  // each to `made` with its first row; the taker owns it. False when one could not be made.
  bool work(double budget_ms, int most_rows,
            const std::function<void(SDL_Surface*, int first_row)>& made);
  bool done() const { return rows_done_ == area_.h; }

 private:
  PictureBands(std::string text, int w, int h, const PicturePiece& area)
      : text_(std::move(text)), grid_w_(w), grid_h_(h), area_(area) {}
  // The rows a band may have to take about `ms`.
  int rows_within(double ms) const;
  SDL_Surface* make_band(int rows);

  std::string text_;
  int grid_w_, grid_h_;
  PicturePiece area_;
  int rows_done_ = 0;
  double reading_ms_ = 0;  // what a band takes whatever its size: reading the picture
  double ms_per_row_ = 0;  // and what each of its rows adds, as the last band took
};

}  // namespace engine
