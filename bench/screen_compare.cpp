/*
 * Decodes each PNG of one folder and its namesake in the other, compares them channel by channel,
 * prints a line for each and then a total. The second picture of a pair is overwritten with the
 * map of differences while it is compared, so that surface can be saved as it stands. The result
 * is 0 or 1.
 */
#include "bench/screen_compare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace bench {
namespace {

constexpr int kTolerance = 8;  // of 255: rounding in scaling and blending, not a changed picture

SDL_Surface* load_argb(const std::filesystem::path& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return nullptr;
  // One 32-bit layout on both sides lets the comparison read a pixel as a Uint32 whatever format
  // the PNG had.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

struct Difference {
  long pixels = 0;  // beyond the tolerance
  int largest = 0;
};

// Compares `a` with `b`, which it turns into a map of the differences: the picture faded, with
// every pixel beyond the tolerance red.
Difference compare_and_mark(const SDL_Surface* a, SDL_Surface* b) {
  Difference d;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * a->pitch);
    auto* rb = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      int most = 0;
      // Alpha counts like the colours. Blue 0x30 against 0x2a differs by 6 and passes; a
      // difference of 9 in one channel is enough to mark the pixel.
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((ra[x] >> shift) & 0xff) -
                                       static_cast<int>((rb[x] >> shift) & 0xff)));
      d.largest = std::max(d.largest, most);
      if (most > kTolerance) ++d.pixels;
      // Fading quarters each channel and adds 191, so 0 becomes 191 and 255 becomes 254. The mask
      // drops bits shifted in from the neighbouring channel, and no sum carries into the next.
      rb[x] =
          most > kTolerance ? 0xffff0000u : 0xff000000u | (((rb[x] >> 2) & 0x3f3f3fu) + 0xbfbfbfu);
    }
  }
  return d;
}

}  // namespace

int compare_screens(const std::filesystem::path& before, const std::filesystem::path& after,
                    const std::filesystem::path& marks) {
  std::set<std::filesystem::path> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec instead of throwing, leaves the set empty and so
  // returns 1 below.
  for (const auto& e : std::filesystem::directory_iterator(before, ec))
    if (e.path().extension() == ".png") names.insert(e.path().filename());
  if (names.empty()) {
    std::printf("no pictures in %s\n", before.c_str());
    return 1;
  }
  int failed = 0;
  for (const auto& name : names) {
    SDL_Surface* a = load_argb(before / name);
    SDL_Surface* b = load_argb(after / name);
    if (!a || !b || a->w != b->w || a->h != b->h) {
      std::printf("%s: missing or of another size\n", name.c_str());
      ++failed;
    } else {
      const Difference d = compare_and_mark(a, b);
      if (!marks.empty() && d.pixels > 0) {
        std::filesystem::create_directories(marks, ec);
        IMG_SavePNG(b, (marks / name).c_str());
      }
      std::printf("%s: %ld pixels differ by more than %d (largest difference %d)\n", name.c_str(),
                  d.pixels, kTolerance, d.largest);
      failed += d.pixels > 0 ? 1 : 0;
    }
    // Either pointer may be null here, which SDL_FreeSurface accepts.
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
  std::printf("%zu pictures, %d differ\n", names.size(), failed);
  return failed ? 1 : 0;
}

}  // namespace bench
