#pragma once
// The start of a frame's quads that stayed as it was, kept composited in one screen-sized
// texture: a frame where only the end changes (a pulsing button over a still screen) copies that
// texture and draws the rest, instead of every picture below again.
#include <SDL_pixels.h>

#include <cstddef>
#include <vector>

#include "engine/render/quad.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class KeptPrefix {
 public:
  explicit KeptPrefix(SDL_Renderer* r);
  ~KeptPrefix();
  KeptPrefix(const KeptPrefix&) = delete;
  KeptPrefix& operator=(const KeptPrefix&) = delete;

  // Puts on the `w` × `h` screen the start of `quads` over `background` that it keeps, or the
  // first `shared` of them, which the frame before started with too; returns how many quads that
  // is, which the caller does not draw. Zero: nothing was drawn, not even the background.
  std::size_t show(const std::vector<Quad>& quads, std::size_t shared, SDL_Color background, int w,
                   int h);
  // A texture it may keep has been destroyed: its address could come back as another one's.
  void forget() { kept_.clear(); }

 private:
  bool ensure_target(int w, int h);

  // Draws `quads` into the target so that each pixel comes out as it would on the screen.
  void composite(const Quad* begin, const Quad* end);

  SDL_Renderer* r_;
  bool supported_;
  // OpenGL keeps a target's rows bottom up: drawn there as they are, edges that fall between
  // pixels round to other rows than on the screen. Drawn mirrored and copied back mirrored, every
  // pixel is made exactly as the screen would make it.
  bool mirrored_ = false;
  std::vector<Quad> upside_down_;
  SDL_Texture* target_ = nullptr;
  int w_ = 0, h_ = 0;
  SDL_Color background_{};
  std::vector<Quad> kept_;
};

}  // namespace engine
