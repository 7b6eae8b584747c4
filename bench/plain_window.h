#pragma once
// The memory a plain SDL2 program needs for the game's pictures: a window with the renderer SDL
// picks, holding textures of the sizes the game drew, each drawn every frame for a while.
namespace bench {

// The distinct textures of one frame, by size.
struct TextureSizes {
  static constexpr int kMost = 512;
  int count = 0;
  int w[kMost] = {}, h[kMost] = {};
  double megabytes() const;
};

// Peak RSS, in MB, of a child process showing `textures` in a `width` × `height` window; 0 when
// it failed.
double plain_window_peak_mb(int width, int height, const TextureSizes& textures);

}  // namespace bench
