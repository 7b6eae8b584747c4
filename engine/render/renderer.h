#pragma once
// Draws the scene through SDL's renderer: one sorted list of sprites, UI graphics and particles.
// Pictures are cached as textures: PNGs once, SVGs per size bucket, texts per string and size.
// A newly loaded scene is shown once its SVG pictures are made (off the frame where there are
// worker threads); until then, for a bounded time, the last frame stays on the screen.
// Platform code only; scripts never see it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/driver_release.h"
#include "engine/render/kept_prefix.h"
#include "engine/render/picture_maker.h"
#include "engine/render/picture_options.h"
#include "engine/render/quad.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_bands.h"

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
  explicit Renderer(SDL_Renderer* target, PictureOptions pictures = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to the main camera's background and draws the scene at the engine's screen size.
  // While a new scene's pictures are being made, or when the frame would be the one drawn last,
  // it draws nothing and says so (false): the target keeps the last frame, which is to stay on
  // the screen.
  bool draw(const Engine& engine);
  // The target lost what it showed (the window was uncovered, resized): the next frame draws.
  void redraw() {
    stale_ = true;
    kept_.forget();  // a lost device takes its render targets with it
  }
  // Draws the scene with every picture it needs, waiting for them: for pictures of the screen.
  void draw_complete(const Engine& engine);
  // The frame on the screen is an older scene's, kept while the current one's pictures are made.
  bool holding() const { return holding_; }

  struct Stats {
    int items = 0;       // drawn last frame
    int kept = 0;        // of those, copied at once from the kept start of the frame
    int textures = 0;    // in the caches
    int rasterised = 0;  // SVG and text textures made since start
    std::uint64_t frames_drawn = 0;
  };
  const Stats& stats() const { return stats_; }

  using Quad = engine::Quad;
  // What the last frame drew, back to front (nothing while a new scene waits for its pictures);
  // its textures live until the next frame is drawn.
  const std::vector<Quad>& quads() const { return quads_; }

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
    int bucket = 0;  // the size an SVG was rasterised for; below zero: its drawn size
    bool opaque = false;
    SpriteRef sprite;    // keeps the key's address from being reused
    PicturePiece piece;  // what it holds of the picture made `grid_w` × `grid_h`
    int grid_w = 0, grid_h = 0;
  };
  // The share of a large upright picture's box that the screen shows, when it shows only part:
  // fractions of its width and height from its top left, and how far past them a pan may soon
  // reach.
  struct Seen {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    float margin_x = 0, margin_y = 0;
    // The pixels of the picture made `grid_w` × `grid_h` that the screen shows.
    PicturePiece needed(int grid_w, int grid_h) const;
    // What to make of it: those and the margin, or all of it where that is nearly all.
    PicturePiece asked(int grid_w, int grid_h) const;
  };
  // The texture of `sprite` fit to be drawn `px_w` × `px_h` pixels; null when it cannot load.
  // With `seen`, a texture of only the part shown (and a margin) serves.
  // While asking, a missing SVG is asked of the picture maker and counted, not made.
  const Tex* picture(const SpriteRef& sprite, float px_w, float px_h, const Seen* seen = nullptr);
  // How much of `box` placed by `world` the screen shows, when only a part of a picture at least
  // as large as the screen one way.
  std::optional<Seen> seen(const Affine2& world, const Rect& box) const;
  // Whether `sprite` has been drawn `w` × `h` pixels, showing the same part from `at`, for a
  // while; called once a draw.
  bool resting(const Sprite* sprite, int w, int h, int at);
  // While a new scene waits for its pictures: whether `sprite`, drawn at `size_key` now, was
  // drawn at another size the frame before. Called once a draw.
  bool changing_while_held(const Sprite* sprite, int size_key);
  // Lets go of `made`'s pictures that one made for `bucket` serves for, as soon as it is to be
  // made: a growing picture would otherwise hold its last size beside the new one. One the quads
  // being collected draw already, in another place, waits until the frame is shown (before a
  // frame is collected they are the last one's, and waiting is only the safe side).
  void let_go_of_served(std::vector<Tex>& made, int bucket);
  // Turns a made picture into a texture in the cache; a band only once it is the last.
  Tex* install(PictureMaker::Made made);
  // A large picture arriving in bands, sent to its texture as each comes.
  struct Arriving {
    SpriteRef sprite;
    int bucket = 0;
    PicturePiece piece;
    TextureBands tex;
  };
  // Sends a band of `made` to the texture it arrives in; the texture once the last is sent, or
  // none (a failed one) when it cannot be sent.
  std::optional<Tex> send_band(PictureMaker::Made& made, std::vector<Arriving>::iterator to);
  const Tex* text_texture(const std::string& text, int px, int wrap_px, int align, bool bold);
  _TTF_Font* font(int px, bool bold);
  Tex make_texture(SDL_Surface* s);
  Tex make_texture(SDL_Surface* s, bool opaque);
  Tex texture_of(SDL_Texture* t, bool opaque);
  // Queues `src` of `tex` over the local box `box` placed by `world`.
  void quad(const Tex& tex, const SDL_Rect* src, const Affine2& world, const Rect& box, bool flip_x,
            Color color);
  bool draw_frame(const Engine& engine, bool complete);
  // Collects the scene's quads into `fresh_`.
  void collect(const Engine& engine);
  void draw_item(const DrawItem& item);
  // Shows `quads_`: clears where no picture covers the screen, then copies the quads.
  // `shared_with_previous`: how many quads start it as they started the frame shown before, which
  // may be kept to copy at once; none for pictures of the screen, which are drawn whole.
  void submit(std::optional<std::size_t> shared_with_previous);
  // Every texture the renderer made goes through here, so none stays kept by address.
  void destroy(SDL_Texture* t);
  // A new scene is collected: what the screen showed goes, with the SVG pictures the new scene
  // does not show.
  void let_go_of_left_behind();
  // The shown frame drew `replaced_`'s new pictures: the pictures they replace go.
  void let_go_of_replaced();
  void evict();

  SDL_Renderer* r_;
  DrawList list_;
  View view_;
  std::uint64_t frame_ = 0;
  Tex white_;
  bool whole_pixels_ = false;  // the renderer rounds rectangles to whole pixels (software)
  std::vector<Quad> quads_, fresh_;
  KeptPrefix kept_;
  DriverRelease driver_release_;
  bool covered_ = false;  // one picture of `quads_` covers the screen
  Color background_{0, 0, 0, 1};
  SDL_Rect clip_{};
  bool clipped_ = false;
  bool away_from_home_ = false;  // the camera is zoomed or panned: the view may move
  std::unordered_map<const Sprite*, Tex> bitmaps_;
  // SVG pictures of each sprite, at the sizes it has been drawn, few of them.
  std::unordered_map<const Sprite*, std::vector<Tex>> vectors_;
  std::vector<Arriving> arriving_;
  // Each SVG sprite's last drawn size and since when it has been drawn at it.
  struct Rest {
    int w = 0, h = 0, at = 0;
    std::uint64_t since = 0, last = 0;
  };
  std::unordered_map<const Sprite*, Rest> rests_;
  // Each SVG sprite's drawn size in the frames of the current wait for a new scene's pictures.
  struct Held {
    int size_key = 0;
    std::uint64_t frame = 0;
    bool several = false;  // drawn at two sizes in one frame
  };
  std::unordered_map<const Sprite*, Held> held_;
  // Replaced, but in the shown frame's quads; they go once a frame without them is shown.
  std::vector<SDL_Texture*> retired_;
  // Sprites whose picture at their drawn size was made, and when: once it is on the screen, the
  // sprite's other pictures that nothing drew go.
  std::vector<std::pair<const Sprite*, std::uint64_t>> replaced_;
  PictureOptions options_;
  PictureMaker maker_;
  std::uint64_t scene_loads_ = 0;  // the engine's count when the shown scene was loaded
  bool holding_ = false, asking_ = false;
  // Frames of play, not pictures of the screen: those stay as they were however many are taken.
  bool playing_ = false;
  bool shown_any_ = false;
  bool stale_ = false;
  std::int64_t hold_since_us_ = 0;
  int missing_ = 0;  // pictures asked for while collecting
  std::unordered_map<std::string, Tex> texts_;
  std::unordered_map<int, _TTF_Font*> fonts_;
  std::string font_files_[2];  // regular, bold; empty when none was found
  bool fonts_looked_up_ = false;
  std::string key_;  // reused for text look-ups
  Stats stats_;
};

}  // namespace engine
