#pragma once
// A texture filled a band of rows at a time as a large picture's bands are made, so that the
// picture's whole pixels and its texture are never in memory together.
#include <optional>

#include "engine/render/picture_opacity.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class TextureBands {
 public:
  // A texture `rows` rows high, as wide as `first` (the first band) and in its format; nothing
  // when the renderer cannot make one.
  static std::optional<TextureBands> start(SDL_Renderer* r, const SDL_Surface* first, int rows);
  TextureBands(TextureBands&& other) noexcept;
  TextureBands& operator=(TextureBands&& other) noexcept;
  TextureBands(const TextureBands&) = delete;
  ~TextureBands();

  // Sends `band`, the rows from `first_row` on; false when it is not the next band or cannot be
  // sent. The band stays the caller's.
  bool add(SDL_Surface* band, int first_row);
  bool done() const { return rows_done_ == h_; }
  // Once done: the texture, its see-through ring closed where the rest is opaque, and whether it
  // is opaque then. The caller owns it.
  SDL_Texture* take(bool& opaque);

 private:
  TextureBands(SDL_Texture* t, int w, int h) : tex_(t), w_(w), h_(h), opacity_(w, h) {}

  SDL_Texture* tex_;
  int w_, h_;
  int rows_done_ = 0;
  PictureOpacity opacity_;
};

}  // namespace engine
