#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/font_files.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/svg_root.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kDimColor = 0.55f, kDimAlpha = 0.6f;
// Counted in drawn frames. Eviction runs every 60th frame only, so a texture can outlive its limit
// by up to 59 frames.
constexpr std::uint64_t kTextIdleFrames = 120, kVectorIdleFrames = 600, kEvictEvery = 60;
// A picture as large as a room's goes soon after it stops showing.
constexpr std::uint64_t kLargeIdleFrames = 60;
constexpr long kLargePixels = 512 * 512;

bool large(int w, int h) {
  return static_cast<long>(w) * h >= kLargePixels;
}

// SVGs are rasterised at a rounded-up size, so small changes of scale reuse a texture. A size a
// rounding error above a whole pixel is that pixel.
int size_bucket(float px) {
  // Steps of 32 up to 512 and of 128 above, capped at 4096: 33 gives 64, 513 gives 640, and 64.005
  // still gives 64.
  const int v = static_cast<int>(std::ceil(std::max(px, 1.0f) - 0.01f));
  if (v <= 32) return 32;
  if (v <= 512) return (v + 31) / 32 * 32;
  return std::min(4096, (v + 127) / 128 * 128);
}

// A picture made at the size it is drawn is told apart from the rounded-up ones by a key below
// zero, which no bucket is and which serves no other size.
int drawn_size_key(int w, int h) {
  return -(w * 8192 + h);
}

// A picture drawn at one size for this many frames rests there: it is made at that size.
constexpr std::uint64_t kRestFrames = 30;

Uint8 byte(float v) {
  // Clamped first, because a value outside 0 to 1 would wrap round in eight bits; 0.5 becomes 128.
  return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

// Rotation, scale and mirroring of a 2D matrix, as SDL draws them.
struct Decomposed {
  float sx, sy, angle_deg;
  bool flip;
};
Decomposed decompose(const Affine2& m) {
  // sx is the length of the transformed x axis, and the determinant divided by it gives sy. A
  // negative determinant means mirrored, always reported as a horizontal flip: scales of -2 and 3
  // give sx 2, sy 3, flip and no turn. Shear has no place in the result and is lost.
  const float sx = std::hypot(m.a, m.b);
  const float det = m.a * m.d - m.b * m.c;
  const bool flip = det < 0;
  const float rot = flip ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
  return {sx, sx > 0 ? std::fabs(det) / sx : 0, rot / kDegToRad, flip};
}

// The size of the picture of `sprite` made for `bucket`: the bucket is its longer side.
std::pair<int, int> pixel_size(const Sprite& sprite, int bucket) {
  // A 200 by 100 sprite at bucket 64 becomes 64 by 32. The short side never falls below one pixel.
  const bool wide = sprite.width_px >= sprite.height_px;
  const float aspect = static_cast<float>(sprite.width_px) / sprite.height_px;
  const int w = wide ? bucket : std::max(1, static_cast<int>(std::lround(bucket * aspect)));
  const int h = wide ? std::max(1, static_cast<int>(std::lround(bucket / aspect))) : bucket;
  return {w, h};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, PictureOptions pictures)
    : r_(target),
      kept_(target),
      driver_release_(target),
      options_(pictures),
      maker_(pictures.workers < 0 ? PictureMaker::default_workers() : pictures.workers) {
  if (!TTF_WasInit()) TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(w, nullptr, 0xffffffffu);
  white_ = make_texture(w);
  SDL_RendererInfo info{};
  whole_pixels_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  texts_.reserve(64);
}

// Textures must go while the SDL renderer that made them still exists, so that renderer has to
// outlive this object. It is not destroyed here.
Renderer::~Renderer() {
  for (SDL_Texture* t : retired_)
    SDL_DestroyTexture(t);
  for (auto* m : {&bitmaps_})
    for (auto& [k, t] : *m)
      SDL_DestroyTexture(t.tex);
  for (auto& [k, made] : vectors_)
    for (auto& t : made)
      SDL_DestroyTexture(t.tex);
  for (auto& [k, t] : texts_)
    SDL_DestroyTexture(t.tex);
  for (auto& [k, f] : fonts_)
    TTF_CloseFont(f);
  SDL_DestroyTexture(white_.tex);
}

Renderer::Tex Renderer::make_texture(SDL_Surface* s) {
  return make_texture(s, s && fully_opaque(s));
}

Renderer::Tex Renderer::make_texture(SDL_Surface* s, bool opaque) {
  if (!s) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  SDL_FreeSurface(s);
  return texture_of(t, opaque);
}

Renderer::Tex Renderer::texture_of(SDL_Texture* tex, bool opaque) {
  Tex t;
  t.tex = tex;
  t.opaque = opaque;
  if (t.tex) {
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    SDL_QueryTexture(t.tex, nullptr, nullptr, &t.w, &t.h);
  }
  return t;
}

PicturePiece Renderer::Seen::needed(int grid_w, int grid_h) const {
  const int x = std::clamp(static_cast<int>(std::floor(x0 * grid_w)), 0, grid_w);
  const int y = std::clamp(static_cast<int>(std::floor(y0 * grid_h)), 0, grid_h);
  const int right = std::clamp(static_cast<int>(std::ceil(x1 * grid_w)), x, grid_w);
  const int bottom = std::clamp(static_cast<int>(std::ceil(y1 * grid_h)), y, grid_h);
  if (x == 0 && y == 0 && right == grid_w && bottom == grid_h) return {};
  return {x, y, std::max(1, right - x), std::max(1, bottom - y)};
}

PicturePiece Renderer::Seen::asked(int grid_w, int grid_h) const {
  const Seen wider{x0 - margin_x, y0 - margin_y, x1 + margin_x, y1 + margin_y};
  const PicturePiece p = wider.needed(grid_w, grid_h);
  // Nearly all of it: the whole serves every pan, and is no dearer to make.
  constexpr double kWholeShare = 0.85;
  if (static_cast<double>(p.w) * p.h >= kWholeShare * grid_w * grid_h) return {};
  return p;
}

std::optional<Renderer::Seen> Renderer::seen(const Affine2& world, const Rect& box) const {
  const Decomposed d = decompose(world);
  if (d.flip || std::fabs(d.angle_deg) > 1e-3f) return std::nullopt;
  const float w = box.w * d.sx * view_.ppu, h = box.h * d.sy * view_.ppu;
  // Smaller pictures move about the screen: a part of one would soon be too little.
  if (w < view_.width && h < view_.height) return std::nullopt;
  const Vec2 c = view_.to_screen(world.apply({box.x + box.w / 2, box.y + box.h / 2}));
  const float left = c.x - w / 2, top = view_.height - c.y - h / 2;
  float sx0 = 0, sy0 = 0, sx1 = view_.width, sy1 = view_.height;
  if (clipped_) {
    sx0 = std::max(sx0, static_cast<float>(clip_.x));
    sy0 = std::max(sy0, static_cast<float>(clip_.y));
    sx1 = std::min(sx1, static_cast<float>(clip_.x + clip_.w));
    sy1 = std::min(sy1, static_cast<float>(clip_.y + clip_.h));
  }
  // Cut by less than a pixel on every side: all of it shows.
  if (left >= sx0 - 1 && top >= sy0 - 1 && left + w <= sx1 + 1 && top + h <= sy1 + 1)
    return std::nullopt;
  if (sx1 <= std::max(sx0, left) || sy1 <= std::max(sy0, top)) return std::nullopt;
  Seen s;
  s.x0 = std::max(0.0f, (sx0 - left) / w);
  s.y0 = std::max(0.0f, (sy0 - top) / h);
  s.x1 = std::min(1.0f, (sx1 - left) / w);
  s.y1 = std::min(1.0f, (sy1 - top) / h);
  if (away_from_home_) {
    constexpr float kPanReach = 0.25f;  // of the screen, each way
    s.margin_x = kPanReach * view_.width / w;
    s.margin_y = kPanReach * view_.height / h;
  }
  return s;
}

const Renderer::Tex* Renderer::picture(const SpriteRef& sprite, float px_w, float px_h,
                                       const Seen* seen) {
  if (!sprite->vector) {
    auto [it, fresh] = bitmaps_.try_emplace(sprite.get());
    Tex& t = it->second;
    if (fresh) {
      t = make_texture(IMG_Load(sprite->file.c_str()));
      t.sprite = sprite;
      if (!t.tex) log().write("picture " + sprite->path + " could not be read: " + IMG_GetError());
    }
    t.used = frame_;
    return t.tex ? &t : nullptr;
  }
  std::vector<Tex>& made = vectors_[sprite.get()];
  const int w = std::clamp(static_cast<int>(std::lround(px_w)), 1, 4096);
  const int h = std::clamp(static_cast<int>(std::lround(px_h)), 1, 4096);
  const int exact = drawn_size_key(w, h);
  const auto [gw, gh] = made_size(sprite->width_px, sprite->height_px, w, h);
  const PicturePiece shown = seen ? seen->needed(gw, gh) : PicturePiece{};
  for (Tex& t : made)
    if (t.bucket == exact && t.piece.contains(shown)) {
      t.used = frame_;
      return t.tex ? &t : nullptr;
    }
  // What a new scene shows first mostly stays at that size, and so does what rests. What grows or
  // shrinks while the scene waits is made once at a rounded-up size: the wait would otherwise make
  // it at every step, hold the scene until it stopped, and keep each of those pictures.
  const bool changing = asking_ && changing_while_held(sprite.get(), exact);
  if ((asking_ && !changing) ||
      (!asking_ && playing_ && resting(sprite.get(), w, h, shown.y * 4096 + shown.x)))
    maker_.request(sprite, exact, w, h, seen ? seen->asked(gw, gh) : PicturePiece{});
  if (asking_ && !changing) {
    ++missing_;
    return nullptr;
  }
  const int bucket = size_bucket(std::max(px_w, px_h));
  // A picture made for up to twice the size serves: scaled down by at most half it stays sharp,
  // and a growing or shrinking picture is not made again at every step. Scaled, only a whole
  // picture samples its pixels as before: a piece's edges would move the sampling.
  Tex* best = nullptr;
  for (Tex& t : made)
    if (t.bucket >= bucket && t.bucket <= 2 * bucket && t.piece.whole() &&
        (!best || t.bucket < best->bucket))
      best = &t;
  if (!best) {
    const auto [bw, bh] = pixel_size(*sprite, bucket);
    if (asking_) {  // made off the frame, as the rest of the waiting scene's pictures are
      maker_.request(sprite, bucket, bw, bh);
      ++missing_;
      return nullptr;
    }
    let_go_of_served(made, bucket);  // before the new one is made beside them
    maker_.make_now(sprite, bucket, bw, bh,
                    [&](PictureMaker::Made m) { best = install(std::move(m)); });
  }
  best->used = frame_;
  return best->tex ? best : nullptr;
}

bool Renderer::resting(const Sprite* sprite, int w, int h, int at) {
  Rest& r = rests_[sprite];
  if (r.w != w || r.h != h || r.at != at || r.last + 1 < frame_) r = {w, h, at, frame_, frame_};
  r.last = frame_;
  return frame_ - r.since >= kRestFrames;
}

bool Renderer::changing_while_held(const Sprite* sprite, int size_key) {
  auto [it, fresh] = held_.try_emplace(sprite);
  Held& h = it->second;
  if (!fresh && h.frame == frame_) {
    // Drawn more than once a frame: pictures in several places, not one changing size.
    h.several = h.several || h.size_key != size_key;
    return false;
  }
  const bool changed = !fresh && h.frame + 1 == frame_ && h.size_key != size_key && !h.several;
  h.size_key = size_key;
  h.frame = frame_;
  return changed;
}

void Renderer::let_go_of_served(std::vector<Tex>& made, int bucket) {
  std::erase_if(made, [&](const Tex& old) {
    if (old.bucket >= bucket || 2 * old.bucket < bucket) return false;
    const auto drawn_here = [&](const Quad& q) { return q.tex == old.tex; };
    if (std::any_of(fresh_.begin(), fresh_.end(), drawn_here)) {
      retired_.push_back(old.tex);  // this frame draws it in another place
    } else {
      destroy(old.tex);
      // The frame on the screen may have drawn it: the next one is drawn whole, not compared.
      stale_ = true;
    }
    return true;
  });
}

std::optional<Renderer::Tex> Renderer::send_band(PictureMaker::Made& m,
                                                 std::vector<Arriving>::iterator to) {
  // A picture that fails is kept as failed, as one that cannot be rasterised is: its later bands
  // find it made, and it is not tried again at every frame.
  const auto failed = [&](const char* what) {
    log().write("picture " + m.sprite->path + " could not " + what + ": " + SDL_GetError());
    return Tex{};
  };
  if (to == arriving_.end()) {
    std::optional<TextureBands> tex =
        m.first_row == 0 ? TextureBands::start(r_, m.surface, m.rows) : std::nullopt;
    if (!tex) {
      SDL_FreeSurface(m.surface);
      return failed("be given a texture");
    }
    to = arriving_.insert(arriving_.end(), Arriving{m.sprite, m.bucket, m.piece, std::move(*tex)});
  }
  const bool sent = to->tex.add(m.surface, m.first_row);
  SDL_FreeSurface(m.surface);
  if (!sent) {
    arriving_.erase(to);
    return failed("be sent to its texture");
  }
  if (!to->tex.done()) return std::nullopt;
  bool opaque = false;
  SDL_Texture* tex = to->tex.take(opaque);
  arriving_.erase(to);
  return texture_of(tex, opaque);
}

Renderer::Tex* Renderer::install(PictureMaker::Made m) {
  std::vector<Tex>& made = vectors_[m.sprite.get()];
  const PicturePiece piece = m.uncut ? PicturePiece{} : m.piece;
  const auto arriving = std::find_if(arriving_.begin(), arriving_.end(), [&](const Arriving& a) {
    return a.sprite == m.sprite && a.bucket == m.bucket && a.piece == m.piece;
  });
  for (Tex& t : made)
    if (t.bucket == m.bucket && t.piece == piece) {  // made meanwhile
      SDL_FreeSurface(m.surface);
      if (arriving != arriving_.end()) arriving_.erase(arriving);
      return &t;
    }
  std::optional<Tex> tex;
  if (m.band()) {
    if (!(tex = send_band(m, arriving))) return nullptr;
  } else {
    if (arriving != arriving_.end()) arriving_.erase(arriving);  // made whole: it replaces them
    if (!m.surface)
      log().write("picture " + m.sprite->path + " could not be rasterised: " + m.error);
    tex = make_texture(m.surface, m.opaque);
  }
  if (piece.whole()) let_go_of_served(made, m.bucket);
  Tex& t = made.emplace_back(*tex);
  t.sprite = std::move(m.sprite);
  t.bucket = m.bucket;
  t.piece = piece;
  const auto grid = made_size(t.sprite->width_px, t.sprite->height_px, m.w, m.h);
  t.grid_w = grid[0];
  t.grid_h = grid[1];
  t.used = frame_;
  if (t.tex) ++stats_.rasterised;
  if (t.tex && t.bucket < 0) replaced_.emplace_back(t.sprite.get(), frame_);
  return &t;
}

_TTF_Font* Renderer::font(int px, bool bold) {
  if (!fonts_looked_up_) {
    fonts_looked_up_ = true;
    font_files_[0] = find_font("Quicksand-Medium");
    font_files_[1] = find_font("Quicksand-Bold");
    if (font_files_[0].empty()) font_files_[0] = font_files_[1];
    if (font_files_[1].empty()) font_files_[1] = font_files_[0];
    if (font_files_[1].empty())
      log().write("text: no usable Quicksand font found; texts are not drawn");
  }
  const std::string& file = font_files_[bold ? 1 : 0];
  if (file.empty()) return nullptr;
  const int key = px * 2 + (bold ? 1 : 0);
  auto [it, fresh] = fonts_.try_emplace(key, nullptr);
  if (fresh) it->second = TTF_OpenFont(file.c_str(), px);
  return it->second;
}

const Renderer::Tex* Renderer::text_texture(const std::string& text, int px, int wrap_px, int align,
                                            bool bold) {
  // The key is the text, a zero byte and the raw bytes of the four numbers, so a change in any of
  // them gives another texture. Colour is left out because it is applied when drawing.
  key_.assign(text);
  key_.push_back('\0');
  const int parts[4] = {px, wrap_px, align, bold ? 1 : 0};
  key_.append(reinterpret_cast<const char*>(parts), sizeof parts);
  if (auto it = texts_.find(key_); it != texts_.end()) {
    it->second.used = frame_;
    return it->second.tex ? &it->second : nullptr;
  }
  _TTF_Font* f = font(px, bold);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align);
  // Drawn white and tinted by colour modulation, so a colour change needs no new texture.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrap_px)));
  Tex t = make_texture(s);
  t.used = frame_;
  ++stats_.rasterised;
  // A failed rendering is cached as well, so it is not repeated every frame.
  auto it = texts_.emplace(key_, t).first;
  return it->second.tex ? &it->second : nullptr;
}

void Renderer::quad(const Tex& tex, const SDL_Rect* src, const Affine2& world, const Rect& box,
                    bool flip_x, Color color) {
  const Decomposed d = decompose(world);
  const float w = box.w * d.sx * view_.ppu, h = box.h * d.sy * view_.ppu;
  if (w < 0.05f || h < 0.05f) return;
  const Vec2 c = view_.to_screen(world.apply({box.x + box.w / 2, box.y + box.h / 2}));
  SDL_FRect dst{c.x - w / 2, view_.height - c.y - h / 2, w, h};
  if (!tex.piece.whole()) {
    // Placed on the screen from the whole picture's place, so its edges fall where the whole
    // picture's pixels would.
    const float ux = w / static_cast<float>(tex.grid_w), uy = h / static_cast<float>(tex.grid_h);
    const PicturePiece& p = tex.piece;
    dst = {dst.x + static_cast<float>(p.x) * ux, dst.y + static_cast<float>(p.y) * uy,
           static_cast<float>(p.w) * ux, static_cast<float>(p.h) * uy};
  }
  if (d.angle_deg == 0) dst = on_whole_pixels(dst, src ? src->w : tex.w, src ? src->h : tex.h);
  if (dst.x > view_.width || dst.y > view_.height || dst.x + dst.w < 0 || dst.y + dst.h < 0) {
    // Off screen, unless turned far enough to reach back in.
    const float reach = std::max(dst.w, dst.h);
    if (dst.x > view_.width + reach || dst.y > view_.height + reach || dst.x + dst.w < -reach ||
        dst.y + dst.h < -reach)
      return;
  }
  Quad& q = fresh_.emplace_back();
  q.tex = tex.tex;
  q.whole = !src;
  if (src) q.src = *src;
  q.dst = dst;
  // SDL turns clockwise on a y-down screen; the world turns counter-clockwise, y up.
  q.angle = -d.angle_deg;
  q.flip = d.flip != flip_x;
  q.r = byte(color.r), q.g = byte(color.g), q.b = byte(color.b), q.a = byte(color.a);
  q.opaque = tex.opaque;
  q.clip = clip_;
  q.clipped = clipped_;
}

void Renderer::submit(std::optional<std::size_t> shared_with_previous) {
  const SDL_Color background{byte(background_.r), byte(background_.g), byte(background_.b), 255};
  const std::size_t kept =
      shared_with_previous
          ? kept_.show(quads_, *shared_with_previous, background, static_cast<int>(view_.width),
                       static_cast<int>(view_.height))
          : 0;
  if (kept == 0 && !covered_) {
    SDL_SetRenderDrawColor(r_, background.r, background.g, background.b, 255);
    SDL_RenderClear(r_);
  }
  copy_quads(r_, quads_.data() + kept, quads_.data() + quads_.size());
  stats_.items = static_cast<int>(quads_.size());
  stats_.kept = static_cast<int>(kept);
  ++stats_.frames_drawn;
}

void Renderer::destroy(SDL_Texture* t) {
  kept_.forget();
  SDL_DestroyTexture(t);
}

void Renderer::draw_item(const DrawItem& item) {
  switch (item.kind) {
    case DrawKind::sprite: {
      const auto* s = static_cast<const SpriteRenderer*>(item.component);
      const Sprite& sp = *s->sprite;
      const Vec2 size = sp.size_units();
      Rect box{-sp.pivot.x * size.x, -sp.pivot.y * size.y, size.x, size.y};
      if (s->flip_x) box.x = -(box.x + box.w);
      const Decomposed d = decompose(item.world);
      const std::optional<Seen> part = s->flip_x ? std::nullopt : seen(item.world, box);
      const Tex* t = picture(s->sprite, size.x * d.sx * view_.ppu, size.y * d.sy * view_.ppu,
                             part ? &*part : nullptr);
      if (!t) return;
      Color c = s->color;
      c.a *= item.alpha;
      quad(*t, nullptr, item.world, box, s->flip_x, c);
      return;
    }
    case DrawKind::image: {
      const auto* img = static_cast<const Image*>(item.component);
      const auto* rt = item.object->get_component<RectTransform>();
      Rect box = rt->rect();
      Color c = img->color;
      c.a *= item.alpha;
      if (item.dimmed) c = {c.r * kDimColor, c.g * kDimColor, c.b * kDimColor, c.a * kDimAlpha};
      if (c.a <= 0) return;
      const float fill = clamp01(img->fill_amount);
      if (fill <= 0) return;
      if (!img->sprite) {
        box.w *= fill;
        quad(white_, nullptr, item.world, box, false, c);
        return;
      }
      box = img->drawn(box);
      const Decomposed d = decompose(item.world);
      const std::optional<Seen> part = fill >= 1 ? seen(item.world, box) : std::nullopt;
      const Tex* t = picture(img->sprite, box.w * d.sx * view_.ppu, box.h * d.sy * view_.ppu,
                             part ? &*part : nullptr);
      if (!t) return;
      if (fill >= 1) {
        quad(*t, nullptr, item.world, box, false, c);
      } else {
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(t->w * fill))), t->h};
        box.w *= fill;
        quad(*t, &src, item.world, box, false, c);
      }
      return;
    }
    case DrawKind::text: {
      const auto* tx = static_cast<const Text*>(item.component);
      if (tx->text.empty()) return;
      const auto* rt = item.object->get_component<RectTransform>();
      const Rect area = rt->rect();
      const Decomposed d = decompose(item.world);
      const float ux = d.sx * view_.ppu, uy = d.sy * view_.ppu;  // pixels per local unit
      const int px = static_cast<int>(std::lround(tx->font_size * uy));
      if (px < 2 || ux <= 0) return;
      const int align = tx->alignment == TextAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                        : tx->alignment == TextAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER;
      const int wrap = static_cast<int>(area.w * ux);
      const Tex* t = text_texture(tx->text, std::min(px, 600), wrap, align, tx->bold);
      if (!t) return;
      const float w = t->w / ux, h = t->h / uy;
      const float x = tx->alignment == TextAlign::left    ? area.x
                      : tx->alignment == TextAlign::right ? area.x + area.w - w
                                                          : area.x + (area.w - w) / 2;
      Color c = tx->color;
      c.a *= item.alpha;
      quad(*t, nullptr, item.world, {x, area.y + (area.h - h) / 2, w, h}, false, c);
      return;
    }
    case DrawKind::particles: {
      const auto* e = static_cast<const ParticleEmitter*>(item.component);
      const float aspect = e->sprite && e->sprite->height_px > 0
                               ? static_cast<float>(e->sprite->width_px) / e->sprite->height_px
                               : 1.0f;
      // Made once at the largest particle's size; smaller ones scale it down.
      const Tex* tex = &white_;
      if (e->sprite) {
        const float largest = std::max(e->size_start, e->size_end) * view_.ppu;
        tex = picture(e->sprite, largest * aspect, largest);
        if (!tex) return;
      }
      for (const Particle& p : e->particles()) {
        Color c = p.color;
        c.a *= item.alpha;
        if (c.a <= 0 || p.size <= 0) continue;
        const float h = p.size, w = p.size * aspect;
        quad(*tex, nullptr, Affine2::trs(p.position.xy(), p.rotation, {1, 1}),
             {-w / 2, -h / 2, w, h}, false, c);
      }
      return;
    }
    case DrawKind::collider:
      return;
  }
}

bool Renderer::draw(const Engine& engine) {
  return draw_frame(engine, false);
}

void Renderer::draw_complete(const Engine& engine) {
  draw_frame(engine, true);
}

void Renderer::collect(const Engine& engine) {
  fresh_.clear();
  missing_ = 0;
  const Camera* cam = Camera::main();
  if (!cam) return;
  view_ = View::of(*cam, static_cast<float>(engine.screen_width()),
                   static_cast<float>(engine.screen_height()));
  away_from_home_ = cam->zoom != 1 || cam->pan.x != 0 || cam->pan.y != 0;
  list_.build(engine, view_, false);
  for (const DrawItem& item : list_.items()) {
    if (!item.draw) continue;
    clipped_ = item.clip >= 0;
    if (clipped_) {
      const ClipRect& c = list_.clips()[static_cast<std::size_t>(item.clip)];
      if (c.empty()) continue;
      const int x0 = static_cast<int>(std::floor(c.x0));
      const int y0 = static_cast<int>(std::floor(view_.height - c.y1));
      clip_ = {x0, y0, static_cast<int>(std::ceil(c.x1)) - x0,
               static_cast<int>(std::ceil(view_.height - c.y0)) - y0};
    }
    draw_item(item);
  }
}

bool Renderer::draw_frame(const Engine& engine, bool complete) {
  ++frame_;
  const std::int64_t now = engine.clock().unscaled_us;
  const bool new_scene = engine.scene_loads() != scene_loads_;
  if (new_scene) {
    scene_loads_ = engine.scene_loads();
    holding_ = true;
    hold_since_us_ = now;
    held_.clear();
    stale_ = true;  // even a scene that shows nothing replaces the last one's frame
  }
  std::vector<PictureMaker::Made> arrived = complete ? maker_.finish() : maker_.take();
  for (PictureMaker::Made& m : arrived)
    install(std::move(m));
  asking_ = holding_ && !complete;
  playing_ = !complete;
  collect(engine);
  asking_ = false;
  if (new_scene) {
    let_go_of_left_behind();
    driver_release_.now();  // before the new scene's pictures come in
#ifdef __GLIBC__
    // The old scene is let go of whole: the heap's free pages go back to the system too, rather
    // than stand beside the new scene's pictures.
    malloc_trim(0);
#endif
  }
  if (holding_) {
    // Textures made from what arrived are this frame's work; the scene shows on the next.
    if (!complete && (missing_ > 0 || !arrived.empty()) &&
        now - hold_since_us_ < options_.hold_limit_us) {
      maker_.work(options_.hold_budget_ms);
      if (shown_any_) return false;  // the window keeps showing the last frame
      submit(std::nullopt);          // a clear screen, as a window opens
      return true;
    }
    holding_ = false;
    maker_.drop_queued();  // asked for sizes the scene has since left
    if (missing_ > 0) collect(engine);
  }
  const Camera* cam = Camera::main();
  const Color background = cam ? cam->background : Color{0, 0, 0, 1};
  const bool covered = drop_unseen(fresh_, static_cast<int>(view_.width),
                                   static_cast<int>(view_.height), whole_pixels_);
  // A still screen costs nothing: the window keeps showing the frame that is already there.
  const std::size_t shared = shared_start(fresh_, quads_);
  const bool still = !complete && !stale_ && shown_any_ && background == background_ &&
                     shared == fresh_.size() && shared == quads_.size();
  if (!still) {
    quads_.swap(fresh_);
    background_ = background;
    covered_ = covered;
    stale_ = false;
    submit(complete ? std::nullopt : std::optional<std::size_t>(shared));
    shown_any_ = true;
    // The frame before is off the screen now, and with it what was replaced, even during this
    // frame: only a picture this frame still draws (in several places, one drawn before a larger
    // copy replaced it) waits for the next.
    std::erase_if(retired_, [this](SDL_Texture* t) {
      const bool drawn =
          std::any_of(quads_.begin(), quads_.end(), [t](const Quad& q) { return q.tex == t; });
      if (!drawn) destroy(t);
      return !drawn;
    });
  }
  // Even on a still screen what stopped showing goes: the shown frame's pictures were just used.
  if (!complete) let_go_of_replaced();
  if (frame_ % kEvictEvery == 0) evict();
  maker_.work(options_.budget_ms);  // without workers: what rests at a new size
  std::size_t vector_textures = 0;
  for (const auto& [k, made] : vectors_)
    vector_textures += made.size();
  stats_.textures = static_cast<int>(bitmaps_.size() + vector_textures + texts_.size());
  return !still;
}

void Renderer::let_go_of_left_behind() {
  // The frame on the screen is never drawn again: a new one replaces it. What the new scene
  // does not show at once it mostly never shows, and is quick to make again where it does.
  quads_.clear();
  for (auto& [k, made] : vectors_)
    std::erase_if(made, [this](const Tex& t) {
      const bool gone = t.used != frame_;
      if (gone) destroy(t.tex);
      return gone;
    });
}

void Renderer::let_go_of_replaced() {
  std::erase_if(replaced_, [this](const auto& entry) {
    const auto [sprite, made] = entry;
    auto it = vectors_.find(sprite);
    if (it == vectors_.end()) return true;
    std::vector<Tex>& pictures = it->second;
    const bool shown = std::any_of(pictures.begin(), pictures.end(), [this](const Tex& t) {
      return t.bucket < 0 && t.used == frame_;
    });
    // Not shown yet: the sprite may have moved on before it arrived; it is asked again if so.
    if (!shown) return frame_ - made > kRestFrames;
    std::erase_if(pictures, [this](const Tex& t) {
      const bool unused = t.used != frame_;
      if (unused) destroy(t.tex);
      return unused;
    });
    return true;
  });
}

void Renderer::evict() {
  auto drop = [this](auto& map, std::uint64_t idle) {
    for (auto it = map.begin(); it != map.end();) {
      if (frame_ - it->second.used > idle) {
        destroy(it->second.tex);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  drop(texts_, kTextIdleFrames);
  for (auto it = vectors_.begin(); it != vectors_.end();) {
    std::erase_if(it->second, [this](const Tex& t) {
      const bool idle = frame_ - t.used > (large(t.w, t.h) ? kLargeIdleFrames : kVectorIdleFrames);
      if (idle) destroy(t.tex);
      return idle;
    });
    it = it->second.empty() ? vectors_.erase(it) : std::next(it);
  }
  std::erase_if(rests_, [this](const auto& r) { return frame_ - r.second.last > kRestFrames; });
}

}  // namespace engine
