#include "engine/render/kept_prefix.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

bool same_colour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

KeptPrefix::KeptPrefix(SDL_Renderer* r) : r_(r), supported_(SDL_RenderTargetSupported(r)) {
  SDL_RendererInfo info{};
  mirrored_ = SDL_GetRendererInfo(r, &info) == 0 && info.name &&
              std::string_view(info.name).starts_with("opengl");
}

KeptPrefix::~KeptPrefix() {
  if (target_) SDL_DestroyTexture(target_);
}

bool KeptPrefix::ensure_target(int w, int h) {
  if (target_ && w == w_ && h == h_) return true;
  kept_.clear();
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  w_ = w, h_ = h;
  if (!target_) {
    supported_ = false;  // drawn whole from now on
    return false;
  }
  // Copied pixel for pixel over the whole screen: what it holds replaces what is there.
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  return true;
}

std::size_t KeptPrefix::show(const std::vector<Quad>& quads, std::size_t shared,
                             SDL_Color background, int w, int h) {
  if (!supported_ || w <= 0 || h <= 0 || !ensure_target(w, h)) return 0;
  const bool still_kept = !kept_.empty() && same_colour(background, background_) &&
                          kept_.size() <= quads.size() &&
                          std::equal(kept_.begin(), kept_.end(), quads.begin(), same_quad);
  if (!still_kept && !kept_.empty()) {
    // What changed lies in what is kept: this frame is drawn whole, and the next one keeps what
    // stayed the same across both.
    kept_.clear();
    return 0;
  }
  if (kept_.empty() && shared == quads.size()) return 0;  // drawn again as it was: nothing to keep
  std::size_t same = shared;
  if (mirrored_) {
    // A picture copied a texel to a pixel or a solid colour comes out the same drawn mirrored; a
    // turned or scaled picture samples and rounds a little differently upside down, a shade off
    // here and there.
    const auto inexact = std::find_if_not(quads.begin(), quads.end(), unfiltered);
    same = std::min(same, static_cast<std::size_t>(inexact - quads.begin()));
  }
  if (same > kept_.size()) {
    if (SDL_SetRenderTarget(r_, target_) != 0) {
      kept_.clear();
      return 0;
    }
    if (kept_.empty()) {
      background_ = background;
      SDL_SetRenderDrawColor(r_, background.r, background.g, background.b, 255);
      SDL_RenderClear(r_);
    }
    composite(quads.data() + kept_.size(), quads.data() + same);
    kept_.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(same));
    SDL_SetRenderTarget(r_, nullptr);
  }
  if (kept_.empty()) return 0;
  if (mirrored_)
    SDL_RenderCopyEx(r_, target_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
  else
    SDL_RenderCopy(r_, target_, nullptr, nullptr);
  return kept_.size();
}

void KeptPrefix::composite(const Quad* begin, const Quad* end) {
  if (!mirrored_) {
    copy_quads(r_, begin, end);
    return;
  }
  upside_down_.assign(begin, end);
  const auto h = static_cast<float>(h_);
  for (Quad& q : upside_down_) {
    q.dst.y = h - q.dst.y - q.dst.h;
    q.angle = -q.angle;
    q.upside_down = true;
    q.clip.y = h_ - q.clip.y - q.clip.h;
  }
  copy_quads(r_, upside_down_.data(), upside_down_.data() + upside_down_.size());
}

}  // namespace engine
