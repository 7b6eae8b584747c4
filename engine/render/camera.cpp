#include "engine/render/camera.h"

#include "engine/core/engine.h"

namespace engine {

Camera* Camera::main() {
  // Asked many times a frame; the tree rarely changes in between. Anything going from the tree
  // changes the version, so the camera kept is still there while it stays the same.
  static std::uint64_t version = 0;
  static Camera* camera = nullptr;
  if (version != Engine::lookup_version()) {
    SceneObject* o = Engine::current().find_with_tag("MainCamera");
    camera = o ? o->get_component<Camera>() : nullptr;
    version = Engine::lookup_version();
  }
  return camera;
}

Vec2 Camera::center() const {
  return object().world_position().xy() + pan;
}

float Camera::pixels_per_unit() const {
  return static_cast<float>(Engine::current().screen_height()) / (2 * view_size());
}

float Camera::world_width() const {
  const Engine& e = Engine::current();
  return 2 * view_size() * static_cast<float>(e.screen_width()) /
         static_cast<float>(e.screen_height());
}

Vec3 Camera::screen_to_world(Vec2 px) const {
  const Engine& e = Engine::current();
  const float ppu = pixels_per_unit();
  const Vec2 c = center();
  return {c.x + (px.x - static_cast<float>(e.screen_width()) / 2) / ppu,
          c.y + (px.y - static_cast<float>(e.screen_height()) / 2) / ppu, 0};
}

Vec2 Camera::world_to_screen(Vec3 world) const {
  const Engine& e = Engine::current();
  const float ppu = pixels_per_unit();
  const Vec2 c = center();
  return {(world.x - c.x) * ppu + static_cast<float>(e.screen_width()) / 2,
          (world.y - c.y) * ppu + static_cast<float>(e.screen_height()) / 2};
}

}  // namespace engine
