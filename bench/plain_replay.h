#pragma once
// The plain SDL2 loop a programmer would write by hand for one known picture: only what can be
// seen, opaque pictures copied without blending. It is fed what the engine drew in a frame.
#include <vector>

#include "engine/render/renderer.h"

namespace bench {

using Quad = engine::Renderer::Quad;

// The quads of `drawn` that show on a `w` × `h` screen: not off it, not hidden behind a later
// opaque, upright picture.
std::vector<Quad> visible_quads(const std::vector<Quad>& drawn, int w, int h);

// Clears and draws `quads` as plain SDL calls, leaving each texture's blend mode as it found it.
void draw_plain(SDL_Renderer* r, const std::vector<Quad>& quads, SDL_Color clear);

}  // namespace bench
