// The bot on a small phone, where the room is zoomed: it finishes the room by panning as a child
// does, every press it makes is on the screen, and the arrow to the tasks out of view shows just
// when none is left in view.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay.h"
#include "engine/render/camera.h"
#include "support/game_support.h"

namespace {

constexpr int kW = 800, kH = 480;

engine::Harness::Options phone() {
  auto o = test_support::game_options();
  o.screen_w = kW, o.screen_h = kH, o.dpi = 233;
  return o;
}

bool open_task_in_view(engine::Harness& h) {
  const engine::Camera* cam = engine::Camera::main();
  constexpr float kControlsRow = 150.0f * kH / 1080;
  for (game::Item* it : h.engine().find_objects_of_type<game::Item>()) {
    if (!it->enabled() || it->bTaskCompleted || !it->object().active_in_hierarchy() ||
        it->object().name().rfind("HLP_", 0) == 0)
      continue;
    const engine::Vec2 s = cam->world_to_screen(it->object().world_position());
    if (s.x >= 0 && s.x <= kW && s.y >= 0 && s.y <= kH - kControlsRow) return true;
  }
  return false;
}

TEST(AutoplayZoomed, TheBotPansToEveryTaskAndTheArrowShowsOnlyWithNoTaskInView) {
  engine::Harness h{phone()};
  test_support::start_room(h, 3);
  h.advance(2.5f);
  ASSERT_GT(engine::Camera::main()->zoom, 1.5f);
  const engine::SceneObject& arrow = *h.get("Canvas").find_child("ViewArrow");
  int shown = 0;
  float left = 1e9f, right = -1e9f;
  app::Autoplay bot(h.engine(), [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      h.step();
      const float x = engine::Camera::main()->center().x;
      left = std::min(left, x), right = std::max(right, x);
      if (h.input().pointer_pressed_this_frame()) {
        const engine::Vec2 at = h.input().pointer_position();
        EXPECT_TRUE(at.x >= 0 && at.x < kW && at.y >= 0 && at.y < kH) << at.x << "," << at.y;
      }
      if (!arrow.active_self()) continue;
      ++shown;
      EXPECT_FALSE(open_task_in_view(h)) << "the arrow shows with a task in view";
    }
  });
  const app::AutoplayResult r = bot.finish_room();
  EXPECT_TRUE(r.completed) << app::describe(r);
  // The view went across the room: a fifth of the room's width each way from the middle.
  EXPECT_LT(left, -0.2f * 5 * kW / kH);
  EXPECT_GT(right, 0.2f * 5 * kW / kH);
  EXPECT_GT(shown, 0) << "no moment without a task in view";
}

}  // namespace
