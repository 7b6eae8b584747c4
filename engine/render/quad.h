#pragma once
// One texture placed on the screen, as SDL is asked to draw it, and which of a frame's quads can
// be seen at all.
#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Quad {
  SDL_Texture* tex = nullptr;
  SDL_Rect src{};
  bool whole = true;  // the whole texture, not `src`
  SDL_FRect dst{};
  double angle = 0;  // degrees, clockwise on the screen
  bool flip = false;
  bool upside_down = false;  // mirrored top to bottom as well: for targets stored that way
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool opaque = false;  // the texture has no see-through pixel
  SDL_Rect clip{};
  bool clipped = false;
};

// Where an upright picture of `tex_w` × `tex_h` texels asked to cover `d` lands on whole pixels.
// One made for about that size (within a pixel and a half, or 1%) is copied a texel to a pixel:
// sharp, and the same on every renderer. A scaled one keeps its centre on a pixel and grows by a
// pixel a side, so a slow pulse or glide changes the screen only when its edges move a whole
// pixel. One under two pixels stays as it was.
SDL_FRect on_whole_pixels(const SDL_FRect& d, int tex_w, int tex_h);

// Each pixel `q` paints takes one whole texel, so filtering changes nothing: a picture copied a
// texel to a pixel (upright, at its own size, on whole pixels), or one texel's colour over an
// upright rectangle on whole pixels.
bool unfiltered(const Quad& q);

// Drops, keeping the order, the quads that paint no pixel of a `w` × `h` screen: off it, or wholly
// behind one later opaque, upright quad. `whole_pixels`: the renderer cuts rectangles to whole
// pixels as SDL's software renderer does, so the test can be exact; otherwise it is exact for
// rectangles on whole pixels and keeps a pixel's margin for the others. True when one opaque quad
// covers the whole screen.
bool drop_unseen(std::vector<Quad>& quads, int w, int h, bool whole_pixels);

// An opaque picture drawn at full alpha replaces what is behind it: no blending needed.
inline bool needs_blending(const Quad& q) {
  return !(q.opaque && q.a == 255);
}

// The two quads paint the same pixels.
bool same_quad(const Quad& a, const Quad& b);
// The two lists paint the same pixels: the same textures, places, colours and clips in the same
// order.
bool same_quads(const std::vector<Quad>& a, const std::vector<Quad>& b);
// How many quads the two lists share from their start.
std::size_t shared_start(const std::vector<Quad>& a, const std::vector<Quad>& b);

// Copies one quad with its colour, alpha and blending, under the current clip.
void copy_quad(SDL_Renderer* r, const Quad& q);
// Copies the quads from `begin` up to `end`, each under its own clip; leaves no clip set.
void copy_quads(SDL_Renderer* r, const Quad* begin, const Quad* end);

}  // namespace engine
