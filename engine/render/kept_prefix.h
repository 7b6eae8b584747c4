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

  // Puts on the `w` × `h` screen the start of `quads` over `background` that it keeps, or that
  // the frame before, `previous`, shared; returns how many quads that is, which the caller does
  // not draw. Zero: nothing was drawn, not even the background.
  std::size_t show(const std::vector<Quad>& quads, const std::vector<Quad>& previous,
                   SDL_Color background, int w, int h);
  // A texture it may keep has been destroyed: its address could come back as another one's.
  void forget() { kept_.clear(); }

 private:
  bool ensure_target(int w, int h);

  SDL_Renderer* r_;
  bool supported_;
  SDL_Texture* target_ = nullptr;
  int w_ = 0, h_ = 0;
  SDL_Color background_{};
  std::vector<Quad> kept_;
};

}  // namespace engine
