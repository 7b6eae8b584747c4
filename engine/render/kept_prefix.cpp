#include "engine/render/kept_prefix.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

bool same_colour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

KeptPrefix::KeptPrefix(SDL_Renderer* r) : r_(r), supported_(SDL_RenderTargetSupported(r)) {}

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

std::size_t KeptPrefix::show(const std::vector<Quad>& quads, const std::vector<Quad>& previous,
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
  const auto differs =
      std::mismatch(quads.begin(), quads.end(), previous.begin(), previous.end(), same_quad);
  const auto same = static_cast<std::size_t>(differs.first - quads.begin());
  if (kept_.empty() && same == quads.size()) return 0;  // drawn again as it was: nothing to keep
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
    copy_quads(r_, quads.data() + kept_.size(), quads.data() + same);
    kept_.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(same));
    SDL_SetRenderTarget(r_, nullptr);
  }
  if (kept_.empty()) return 0;
  SDL_RenderCopy(r_, target_, nullptr, nullptr);
  return kept_.size();
}

}  // namespace engine
