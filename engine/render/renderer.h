#pragma once
// Draws the scene through SDL's renderer: one sorted list of sprites, UI graphics and particles.
// Pictures are cached as textures: PNGs once, SVGs per size bucket, texts per string and size.
// Platform code only; scripts never see it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/quad.h"
#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

class Engine;
struct Rect;

class Renderer {
 public:
  // Draws into `target`, which it does not own; the textures it makes die with this object.
  explicit Renderer(SDL_Renderer* target);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to the main camera's background and draws the scene at the engine's screen size.
  void draw(const Engine& engine);

  struct Stats {
    int items = 0;       // drawn last frame
    int textures = 0;    // in the caches
    int rasterised = 0;  // SVG and text textures made since start
  };
  const Stats& stats() const { return stats_; }

  using Quad = engine::Quad;
  // What the last frame drew, back to front; its textures live until the next draw.
  const std::vector<Quad>& quads() const { return quads_; }

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
    int bucket = 0;  // the size an SVG was rasterised for
    bool opaque = false;
    SpriteRef sprite;  // keeps the key's address from being reused
  };
  // The texture of `sprite` fit to be drawn `px_w` × `px_h` pixels; null when it cannot load.
  const Tex* picture(const SpriteRef& sprite, float px_w, float px_h);
  Tex rasterise(const SpriteRef& sprite, int bucket);
  const Tex* text_texture(const std::string& text, int px, int wrap_px, int align, bool bold);
  _TTF_Font* font(int px, bool bold);
  Tex make_texture(SDL_Surface* s);
  // Queues `src` of `tex` over the local box `box` placed by `world`.
  void quad(const Tex& tex, const SDL_Rect* src, const Affine2& world, const Rect& box, bool flip_x,
            Color color);
  void draw_item(const DrawItem& item);
  void submit();
  void evict();

  SDL_Renderer* r_;
  DrawList list_;
  View view_;
  std::uint64_t frame_ = 0;
  Tex white_;
  bool whole_pixels_ = false;  // the renderer rounds rectangles to whole pixels (software)
  std::vector<Quad> quads_;
  SDL_Rect clip_{};
  bool clipped_ = false;
  std::unordered_map<const Sprite*, Tex> bitmaps_;
  // SVG pictures of each sprite, at the sizes it has been drawn, few of them.
  std::unordered_map<const Sprite*, std::vector<Tex>> vectors_;
  // Replaced, but in the last frame's quads; they go when the next frame is drawn.
  std::vector<SDL_Texture*> retired_;
  std::unordered_map<std::string, Tex> texts_;
  std::unordered_map<int, _TTF_Font*> fonts_;
  std::string font_files_[2];  // regular, bold; empty when none was found
  bool fonts_looked_up_ = false;
  std::string key_;  // reused for text look-ups
  Stats stats_;
};

}  // namespace engine
