// Rubbing in the real first room: a held tool fades the dirt of its kind under its head, a few
// strokes across take a spot away and count its task, lifting keeps what was rubbed, and a drop
// on a spot still cleans it at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "support/game_support.h"

namespace {

using game::CleaningTool;
using game::GameData;
using game::Item;
using game::RoomScene;
using test_support::plays;

class RubbingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_room(h, 1);
    h.advance(2.1f);  // the room's start hold
  }
  CleaningTool& tool(int slot) { return test_support::tool(h, slot); }
  std::vector<Item*> dirt_of(int slot) { return test_support::dirt_of(h, slot); }
  static float alpha(const Item& i) {
    return i.object().get_component<engine::SpriteRenderer>()->color.a;
  }
  static bool wiped(const Item& i) {
    return !i.object().get_component<engine::Collider2D>()->enabled();
  }
  engine::AudioSource& scrub() {
    return *h.get("SoundManager/Scrub").get_component<engine::AudioSource>();
  }

  // A finger takes the tool out of its tray, past the drag threshold.
  void take(CleaningTool& t) {
    held = &t;
    finger = h.world_to_screen(t.object().world_position());
    h.pointer_down(finger);
    h.step();
    move_finger(finger + engine::Vec2{engine::drag_threshold_px() + 2, 0}, 1);
  }
  void move_finger(engine::Vec2 to, int frames) {
    const engine::Vec2 from = finger;
    for (int i = 1; i <= frames; ++i) {
      finger = from + (to - from) * (static_cast<float>(i) / frames);
      h.pointer_move(finger);
      h.step();
    }
  }
  // Moves the finger so that the held tool's head ends on `head`.
  void head_to(engine::Vec3 head, int frames = 10) {
    move_finger(h.world_to_screen(held->FingerFor(head)), frames);
  }
  // Strokes straight across `spot` and past it, there and back `times` times.
  void strokes_across(const Item& spot, int times) {
    const engine::Vec3 c = spot.object().world_position(), aside{1.3f, 0, 0};
    head_to(c - aside);
    for (int i = 0; i < times; ++i)
      head_to(i % 2 ? c - aside : c + aside);
  }
  void lift() {
    h.pointer_up(finger);
    h.step();
  }

  engine::Harness h{test_support::game_options()};
  CleaningTool* held = nullptr;
  engine::Vec2 finger{};
};

TEST_F(RubbingTest, StrokesAcrossFadeTheSpotAndAFewTakeItAwayAndCountItsTask) {
  CleaningTool& duster = tool(1);
  const std::vector<Item*> webs = dirt_of(1);
  ASSERT_EQ(webs.size(), 2u);
  Item& web = *webs[0];
  const std::string web_path = web.object().path();
  take(duster);
  head_to(web.object().world_position() + engine::Vec3{-1.3f, 0, 0});
  EXPECT_FALSE(scrub().is_playing()) << "nothing was rubbed yet";

  strokes_across(web, 1);
  EXPECT_LT(alpha(web), 0.8f);
  EXPECT_GT(alpha(web), 0.4f);
  EXPECT_TRUE(scrub().is_playing());
  h.advance(0.5f);  // the hand rests: nothing is cleaned, so nothing scrubs
  EXPECT_FALSE(scrub().is_playing());

  strokes_across(web, 3);
  EXPECT_TRUE(wiped(web));
  h.advance(0.1f);
  EXPECT_EQ(GameData::CompletedTasks, 1);
  EXPECT_EQ(RoomScene::ToolActionsLeft[0], 1);
  EXPECT_EQ(CleaningTool::activeToolNo, 1) << "still in the hand";

  lift();  // away from any dirt: no mistake after a good rub
  EXPECT_EQ(plays(h, "Error"), 0);
  h.advance(1.5f);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
  EXPECT_EQ(h.find(web_path), nullptr);
  EXPECT_FALSE(scrub().is_playing());
}

TEST_F(RubbingTest, LiftingKeepsWhatWasRubbedAndADropOnTheSpotCleansTheRestAtOnce) {
  Item& web = *dirt_of(1)[0];
  take(tool(1));
  strokes_across(web, 1);
  lift();
  h.advance(1.5f);  // home again
  const float rubbed = alpha(web);
  EXPECT_LT(rubbed, 0.8f);
  EXPECT_FALSE(wiped(web));
  EXPECT_EQ(GameData::CompletedTasks, 0);
  EXPECT_EQ(plays(h, "Error"), 0);
  ASSERT_EQ(CleaningTool::activeToolNo, 0);

  take(tool(1));
  head_to(web.object().world_position());
  EXPECT_FALSE(wiped(web));
  lift();
  EXPECT_TRUE(wiped(web));
  EXPECT_EQ(RoomScene::ToolActionsLeft[0], 1);
  h.advance(1.2f);  // what was left fades sooner than a whole spot
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

TEST_F(RubbingTest, RubbingTheLastSpotAwayUsesTheToolUpOnceItIsHome) {
  take(tool(1));
  for (Item* web : dirt_of(1))
    strokes_across(*web, 4);
  EXPECT_TRUE(tool(1).bIskoriscen);
  EXPECT_EQ(RoomScene::ToolActionsLeft[0], 0);
  const engine::Vec2 before = h.world_to_screen(tool(1).object().world_position());
  move_finger(finger + engine::Vec2{-200, -100}, 5);
  EXPECT_NEAR(h.world_to_screen(tool(1).object().world_position()).x, before.x - 200, 1)
      << "a used-up tool stays in the hand until the finger lifts";
  auto* inactive = h.get("Canvas/ToolTray/ToolSlot1/toolInactive").get_component<engine::Image>();
  EXPECT_FALSE(inactive->enabled());
  lift();
  h.advance(1.5f);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
  EXPECT_TRUE(inactive->enabled());
  EXPECT_EQ(GameData::CompletedTasks, 2);
}

TEST_F(RubbingTest, AToolRubsOnlyDirtOfItsOwnKind) {
  Item& web = *dirt_of(1)[0];
  take(tool(3));  // the sponge
  strokes_across(web, 4);
  EXPECT_EQ(alpha(web), 1.0f);
  EXPECT_FALSE(scrub().is_playing());
  lift();
  EXPECT_EQ(plays(h, "Error"), 1);
}

}  // namespace
