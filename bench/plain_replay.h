#pragma once
// The plain SDL2 loop a programmer would write by hand for one known picture: only what can be
// seen, opaque pictures copied without blending. It is fed what the engine drew in a frame.
#include <vector>

#include "engine/render/quad.h"

struct SDL_Color;

namespace bench {

// A frame's picture as the plain loop draws it: what can be seen of it, worked out beforehand.
struct PlainFrame {
  std::vector<engine::Quad> quads;
  bool covered = false;  // the quads cover the screen: no clearing
};
PlainFrame plain_frame(std::vector<engine::Quad> drawn, int w, int h);

void draw_plain(SDL_Renderer* r, const PlainFrame& frame, SDL_Color clear);

}  // namespace bench
