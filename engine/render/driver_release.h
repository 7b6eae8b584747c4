#pragma once
// A driver may keep what its last frame drew until it draws again: Mesa's software OpenGL keeps
// that frame's textures alive with it. Nothing is drawn while a new scene's pictures are made, so
// the old scene's textures, though destroyed, would stay in memory beside the new scene's.
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DriverRelease {
 public:
  explicit DriverRelease(SDL_Renderer* r) : r_(r) {}
  ~DriverRelease();
  DriverRelease(const DriverRelease&) = delete;
  DriverRelease& operator=(const DriverRelease&) = delete;

  // Has the driver let go of the textures destroyed since it last drew, without touching the
  // screen: one clear of a one-pixel target of its own, read back.
  void now();

 private:
  SDL_Renderer* r_;
  SDL_Texture* pixel_ = nullptr;
};

}  // namespace engine
