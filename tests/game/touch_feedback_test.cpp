// What a child's finger meets in a real room: small items take a press a fingertip across, a tool
// in use leaves the finger clear and cleans under its head, and a refused drop or a wrong tool
// wiggles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/pointer_router.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/items/wiggle.h"
#include "support/game_support.h"

namespace {

using game::CleaningTool;
using game::Item;
using game::ItemActionType;
using test_support::drag_to;
using test_support::plays;

class TouchFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_room(h, 2);
    h.advance(2.1f);  // the room's start hold
  }
  CleaningTool& tool(int slot) { return test_support::tool(h, slot); }
  Item& dirt_of(int slot) {
    const auto found = test_support::dirt_of(h, slot);
    if (found.empty()) throw engine::ContentError("no dirt for tool " + std::to_string(slot));
    return *found.front();
  }
  // Whether `world` is covered by the tool's picture on screen.
  bool hidden_by(const CleaningTool& t, engine::Vec3 world) {
    const auto drawn = engine::pointer_router().drawn_at(h.world_to_screen(world));
    return std::any_of(drawn.begin(), drawn.end(), [&](engine::SceneObject* o) {
      return o == &t.object() || o->is_descendant_of(t.object());
    });
  }
  engine::Harness h{test_support::game_options()};
};

TEST_F(TouchFeedbackTest, ThePressAFingertipFromTheSmallestItemStillGrabsIt) {
  // The item whose picture is smallest, and a press just inside its fingertip area, off its shape.
  Item* smallest = nullptr;
  float smallest_radius = 1e9f;
  for (Item* i : h.engine().find_objects_of_type<Item>()) {
    auto* c = i->object().get_component<engine::CircleCollider2D>();
    if (!i->enabled() || !c || i->itemActionType != ItemActionType::move) continue;
    const float r = c->radius * std::abs(i->object().lossy_scale().x);
    if (r < smallest_radius) smallest = i, smallest_radius = r;
  }
  ASSERT_NE(smallest, nullptr);
  const float fingertip = engine::kMinTouchSize / 2 * engine::kWorldUnitsPerCanvasUnit;
  ASSERT_LT(smallest_radius, fingertip * 0.8f) << smallest->object().name();
  const engine::Vec3 centre = smallest->object().world_position();
  // Of eight ways round, one where no other item's centre is nearer to the press.
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 0.785398f;
    const engine::Vec3 press =
        centre + engine::Vec3{std::cos(a), std::sin(a), 0} * (fingertip * 0.95f);
    bool nearer_other = false;
    for (Item* i : h.engine().find_objects_of_type<Item>())
      if (i != smallest && i->enabled() &&
          engine::distance(i->object().world_position().xy(), press.xy()) < fingertip)
        nearer_other = true;
    if (nearer_other) continue;
    drag_to(h, press, press + engine::Vec3{0.5f, -0.5f, 0}, /*release=*/false);
    EXPECT_TRUE(smallest->bDrag) << smallest->object().name();
    EXPECT_NEAR(engine::distance(smallest->object().world_position(), centre), 0.707f, 0.05f);
    return;
  }
  FAIL() << "no free side around " << smallest->object().name();
}

TEST_F(TouchFeedbackTest, AToolInUseSitsAboveAndBesideTheFingerAndCleansUnderItsHead) {
  CleaningTool& duster = tool(1);
  Item& cobweb = dirt_of(1);
  const engine::Vec3 spot = cobweb.object().world_position();
  test_support::clean_with(h, duster.object(), spot, /*release=*/false);
  const engine::Vec3 finger =
      engine::Camera::main()->screen_to_world(engine::input().pointer_position());
  EXPECT_GT(std::abs(duster.object().world_position().x - finger.x), 0.5f);
  EXPECT_FALSE(hidden_by(duster, finger));
  EXPECT_GT(engine::distance(finger, spot), 0.9f);
  EXPECT_LT(engine::distance(duster.HeadPosition(), spot), 0.3f);
  h.pointer_up(engine::input().pointer_position());
  h.step();
  EXPECT_FALSE(cobweb.object().get_component<engine::Collider2D>()->enabled());  // being wiped
  h.advance(0.3f);  // on the spot now, in its cleaning motion
  EXPECT_LT(engine::distance(duster.HeadPosition(), spot), 0.5f);

  // In the top right corner it keeps to the screen, still clear of the finger.
  h.advance(3);
  CleaningTool& brush = tool(2);
  const engine::Vec2 corner{1920 - 30, 1080 - 30};
  drag_to(h, brush.object().world_position(), engine::Camera::main()->screen_to_world(corner),
          /*release=*/false);
  const engine::Vec2 seen = h.world_to_screen(brush.object().world_position());
  EXPECT_GT(seen.x, 0);
  EXPECT_LT(seen.x, 1920 - 50);
  EXPECT_LE(seen.y, 1080 - 50);
  EXPECT_FALSE(hidden_by(
      brush, engine::Camera::main()->screen_to_world(engine::input().pointer_position())));
  h.pointer_up(engine::input().pointer_position());
  h.step();
}

TEST_F(TouchFeedbackTest, AWrongToolOrAWrongPlaceWigglesAsTheErrorSounds) {
  struct Case {
    const char* what;
    engine::SceneObject* moved;
    engine::Vec3 to;
  };
  Item* carried = nullptr;
  for (Item* i : h.engine().find_objects_of_type<Item>())
    if (i->enabled() && i->itemActionType == ItemActionType::move && !i->bTaskCompleted)
      carried = i;
  ASSERT_NE(carried, nullptr);
  const engine::Vec3 away = carried->object().world_position() + engine::Vec3{0, -2.5f, 0};
  for (const Case& c :
       {Case{"the sponge on a cobweb", &tool(3).object(), dirt_of(1).object().world_position()},
        Case{"an item far from its place", &carried->object(), away}}) {
    SCOPED_TRACE(c.what);
    h.advance(1);
    const float rest = c.moved->local_rotation();
    const int errors = plays(h, "Error");
    drag_to(h, c.moved->world_position(), c.to);
    EXPECT_EQ(plays(h, "Error"), errors + 1);
    float widest = 0;
    for (float t = 0; t < game::kWiggleSeconds + 0.1f; t += 1.0f / 60) {
      widest = std::max(widest, std::abs(c.moved->local_rotation() - rest));
      h.step();
    }
    EXPECT_GT(widest, 3.0f);
    EXPECT_LE(widest, game::kWiggleDegrees);
    EXPECT_EQ(c.moved->local_rotation(), rest);
  }
}

}  // namespace

// On a fast screen the item is home before its shake is over, and a quick child drops it wrong
// again at once: the new shake starts from where the item rests, not from the middle of a swing.
TEST(TouchFeedback, AShakeStartedDuringAnotherStillSettlesAtTheRestRotation) {
  auto options = test_support::game_options();
  options.step_us = 6944;  // 144 frames a second
  engine::Harness h{options};
  test_support::start_room(h, 1);
  h.advance(2.1f);
  Item& palm = test_support::item(h, "PalmTree");
  const float rest = palm.object().local_rotation();
  const engine::Vec2 home = h.world_to_screen(palm.object().world_position());
  const engine::Vec2 slip{engine::drag_threshold_px() + 20, 0};
  float widest = 0;
  for (int drop = 0; drop < 3; ++drop) {
    h.pointer_down(home);
    h.step();
    h.pointer_move(home + slip);
    h.step();
    h.pointer_up(home + slip);  // nowhere near its place
    h.step();
    while (palm.bMovingBack) {
      widest = std::max(widest, std::abs(palm.object().local_rotation() - rest));
      h.step();
    }
  }
  h.advance(game::kWiggleSeconds + 0.1f);
  EXPECT_LE(widest, game::kWiggleDegrees + 1e-3f);
  EXPECT_EQ(palm.object().local_rotation(), rest);
}
