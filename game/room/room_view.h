#pragma once
// The view of the room on a small screen. Where the room's picture would show under about 100 mm
// tall, the camera zooms in just enough that every touch area is 8 mm and every item 5 mm
// across, and the child pans: a drag that starts on nothing that takes presses moves the view,
// and holding an item or a tool near an edge moves it that way. The whole room shows at the
// start and during a hint; an arrow points to the tasks out of view once none is left in view.
// The controls stay put, on their own canvas. On larger screens the view never moves.
#include <optional>

#include "engine/core/script.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace game {

// How much the room is drawn larger on a screen of `screen_h` pixels at `px_per_mm`, whose room
// picture is `picture_scale` of the screen's height tall: 1 where it is about 100 mm or more.
float RoomPlayZoom(int screen_h, float picture_scale, float px_per_mm);

class RoomView : public engine::Script {
 public:
  engine::Ref<engine::Image> arrow;  // filled by the scene

  static void describe(engine::TypeBuilder<RoomView>& t) { t.field("arrow", &RoomView::arrow); }
  void awake() override;
  void update() override;

 private:
  // The zoom the room wants now: the whole room while it starts and during a hint.
  float wanted_zoom() const;
  bool in_play() const;
  engine::Vec2 tasks_centre(const engine::Camera& cam) const;
  // Where the tutorial's hand points in the room now, while it guides.
  std::optional<engine::Vec2> guided_place() const;
  void follow_finger(engine::Camera& cam);
  void pan_at_edges(engine::Camera& cam, float dt);
  // Keeps the view on the room: its picture, its side bands, and past them only as far as the
  // safe areas and the controls' row need, so nothing a task needs hides under them.
  void keep_on_room(engine::Camera& cam) const;
  void point_to_tasks_out_of_view(const engine::Camera& cam);

  engine::Camera* camera_ = nullptr;
  float play_zoom_ = 1;
  float started_s_ = 0;
  // Where the view goes back to as it zooms in again.
  std::optional<engine::Vec2> focus_;
  bool pressed_on_nothing_ = false, panning_ = false;
  bool edge_armed_ = false;  // the held finger has been away from the edges since the drag began
  std::optional<engine::Vec2> held_from_;  // where the finger was as the drag began
  engine::Vec2 press_{}, last_{};
};

}  // namespace game
