#pragma once
// Delivers the frame's pointer input to scene objects: the hittable UI graphic or enabled 2D
// collider under the pointer that pointer_events.h describes, walking up to the nearest ancestor
// whose components handle the event. Press, drag and click follow the rules there too.
#include <cstdint>
#include <vector>

#include "engine/core/refs.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Engine;
class SceneObject;
class SpriteRenderer;

class PointerRouter {
 public:
  void route(const std::vector<PointerInput>& events);
  // The object under `screen` (pixels, origin bottom-left) that a press there reaches.
  SceneObject* hit(Vec2 screen);
  // The objects whose visible UI graphics (images, texts) cover `screen`, topmost first.
  std::vector<SceneObject*> drawn_at(Vec2 screen);
  bool dragging() const { return dragging_; }
  void reset();

  // While one is alive, hit() and drawn_at() share one collected scene for as long as no frame
  // runs and the tree stays the same: for callers that only look at the scene between frames and
  // ask about many points. Press routing always collects afresh. Surveys may nest.
  class Survey {
   public:
    explicit Survey(PointerRouter& router) : router_(router) { ++router_.surveys_; }
    ~Survey();
    Survey(const Survey&) = delete;
    Survey& operator=(const Survey&) = delete;

   private:
    PointerRouter& router_;
  };

 private:
  // False when nothing under `at` takes presses: the touch claims no gesture.
  bool down(Vec2 at);
  void move(Vec2 at);
  void up(Vec2 at);
  PointerEvent event(Vec2 at) const;

  // What a hittable item offers a finger, whatever the point: worked out when first asked.
  struct Target {
    bool known = false;
    std::int8_t takes_presses = -1;  // unknown until asked
    bool has_rect = false;           // a graphic's rectangle (colliders answer for themselves)
    Rect rect;
    Affine2 to_local;
    Vec2 centre;
    const SpriteRenderer* sprite = nullptr;  // a collider's picture
  };
  struct Collected {
    DrawList list;
    std::vector<Target> targets;  // one per item of the list
    View view;
    bool valid = false;
    std::uint64_t frame = 0, lookup = 0;
    const Camera* camera = nullptr;
  };
  // The scene collected for `screen` (and `world` set), or null without a main camera.
  Collected* collect(Vec2 screen, Vec2& world);
  // Where item `i` is for a finger: its centre, whether `world` lies on its shape (a graphic's
  // rectangle, a collider), and whether on what it shows (the rectangle, a collider's picture).
  struct Reach {
    Vec2 centre;
    bool on_shape = false, shown = false;
  };
  Reach reach(Collected& c, std::size_t i, Vec2 world);
  const Target& target(Collected& c, std::size_t i);
  bool takes_presses(Collected& c, std::size_t i);
  Collected collected_;
  int surveys_ = 0;
  bool held_ = false, dragging_ = false, inside_ = false;
  int finger_ = 0;  // the finger holding the gesture
  ObjRef pressed_;  // the object hit by the press
  ObjRef target_;   // the object that took the press (its handler), or the one hit
  ObjRef drag_;     // the nearest drag handler of the pressed object
  Vec2 press_{}, last_{};
  float slip_px_ = 0;  // how far a tap-only target's press may slip and still be its tap
};

// Makes the engine's input phase take the queued input and route it.
void install_pointer_routing(Engine& engine);
// The router installed by install_pointer_routing (for tools that ask what lies under a point).
PointerRouter& pointer_router();

// Movement in pixels before a press becomes a drag: about 3 mm on the display (display_size.h),
// so that a small wobble of a finger stays a tap on any screen density.
float drag_threshold_px();

}  // namespace engine
