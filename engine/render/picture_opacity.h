#pragma once
// Whether a picture lets anything behind it show through, worked out a band of rows at a time, so
// a large picture sent to its texture in bands is judged as one made whole. A picture that covers
// its whole box is opaque at every size: when every pixel but the outermost ring is opaque, the
// ring, which only the outline's rounding to pixels left see-through, is made opaque too.
#include <SDL_rect.h>
#include <SDL_stdinc.h>

#include <functional>
#include <vector>

struct SDL_Surface;

namespace engine {

class PictureOpacity {
 public:
  PictureOpacity(int w, int h) : w_(w), h_(h) {}

  // Reads the rows of `band`, the picture's rows from `first_row` on; bands come in order.
  void read(SDL_Surface* band, int first_row);
  // Once every row is read: no pixel lets anything through.
  bool opaque() const { return all_opaque_; }
  // ... or only pixels of the ring do, which close() makes opaque.
  bool closable() const { return ringed_ && inside_opaque_; }
  // Hands `write` the closed ring a strip at a time: a rectangle of the picture and its pixels,
  // one Uint32 each, row after row.
  void close(const std::function<void(const SDL_Rect&, const Uint32*)>& write) const;

 private:
  int w_, h_;
  Uint32 amask_ = 0;
  bool all_opaque_ = true, inside_opaque_ = true;
  bool ringed_ = false;  // large enough to close, and read in a format that can be
  bool read_any_ = false;
  // What closing needs: rows 0, 1, h-2 and h-1, and each row's columns 0, 1, w-2 and w-1.
  std::vector<Uint32> edge_rows_[4];
  std::vector<Uint32> edge_columns_;
};

// True when no pixel of `s` lets anything behind it show through.
bool fully_opaque(SDL_Surface* s);
// The same, once `s`'s ring is closed where the rest of it is opaque, which it then is.
bool opaque_once_closed(SDL_Surface* s);

}  // namespace engine
