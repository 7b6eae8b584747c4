#pragma once
// Everything drawable or hittable in the scene, in draw order (back to front): sorting layer rank,
// then sorting order, then hierarchy order. Rendering and pointer routing share it, so what is
// drawn on top is what the pointer hits first.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Component;
class Engine;
class SceneObject;

// The camera's view of the world: world units to screen pixels (origin bottom-left).
struct View {
  float ppu = 108;  // pixels per world unit
  Vec2 center{};    // camera position
  float width = 1920, height = 1080;

  static View of(const Camera& cam, float width, float height);
  Vec2 to_screen(Vec2 w) const {
    return {(w.x - center.x) * ppu + width / 2, (w.y - center.y) * ppu + height / 2};
  }
  Vec2 to_world(Vec2 s) const {
    return {center.x + (s.x - width / 2) / ppu, center.y + (s.y - height / 2) / ppu};
  }
};

// A clip rectangle in screen pixels (origin bottom-left).
struct ClipRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

enum class DrawKind : std::uint8_t { sprite, image, text, particles, collider };

struct DrawItem {
  std::uint64_t key = 0;  // sorting layer rank, sorting order, hierarchy sequence
  DrawKind kind = DrawKind::sprite;
  bool draw = false;    // visible: to be drawn
  bool hit = false;     // takes pointer hits
  bool dimmed = false;  // a button that cannot be clicked
  int clip = -1;        // index into clips(), or none
  float alpha = 1;      // overlay groups above
  Component* component = nullptr;
  SceneObject* object = nullptr;
  Affine2 world;  // the object's world matrix, with a pressed button's press look
};

// Sort key of a sorting layer rank, order and sequence number.
std::uint64_t draw_key(int rank, int order, std::uint32_t sequence);

class DrawList {
 public:
  DrawList();
  // Collects the active scene seen through `view`: what is visible, or with `with_hits` what
  // pointer questions need: UI graphics, visible or hittable, and enabled colliders (sprites and
  // particles, which no press reaches, are left out).
  void build(const Engine& engine, const View& view, bool with_hits);
  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<ClipRect>& clips() const { return clips_; }

 private:
  struct Context;
  void visit(SceneObject& o, const Context& parent);

  std::vector<DrawItem> items_;
  std::vector<ClipRect> clips_;
  const View* view_ = nullptr;
  bool with_hits_ = false;
  std::uint32_t sequence_ = 0;
};

}  // namespace engine
