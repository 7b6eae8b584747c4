#pragma once
// Delivers the frame's pointer input to scene objects: the topmost hittable UI graphic or enabled
// 2D collider under the pointer (in reverse draw order), walking up to the nearest ancestor whose
// components handle the event. Press, drag and click follow the rules in pointer_events.h.
#include <vector>

#include "engine/core/refs.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/draw_list.h"

namespace engine {

class Engine;
class SceneObject;

class PointerRouter {
 public:
  void route(const std::vector<PointerInput>& events);
  // The topmost object under `screen` (pixels, origin bottom-left) that takes pointer hits.
  SceneObject* hit(Vec2 screen);
  bool dragging() const { return dragging_; }
  void reset() { *this = PointerRouter{}; }

 private:
  void down(Vec2 at);
  void move(Vec2 at);
  void up(Vec2 at);
  PointerEvent event(Vec2 at) const;

  DrawList list_;
  bool held_ = false, dragging_ = false, inside_ = false;
  ObjRef pressed_;  // the object hit by the press
  ObjRef target_;   // the object that took the press (its handler), or the one hit
  ObjRef drag_;     // the nearest drag handler of the pressed object
  Vec2 press_{}, last_{};
};

// Makes the engine's input phase take the queued input and route it.
void install_pointer_routing(Engine& engine);
// The router installed by install_pointer_routing (for tools that ask what lies under a point).
PointerRouter& pointer_router();

}  // namespace engine
