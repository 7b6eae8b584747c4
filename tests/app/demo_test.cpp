// The demonstration scene played by hand: the star dragged into the gift box bursts and chimes,
// dropped elsewhere it flies home; the button opens a popup that nothing below reacts through
// while it opens, and its close button shuts it.
#include <gtest/gtest.h>

#include "app/demo.h"
#include "engine/animation/animator.h"
#include "support/test_support.h"

namespace {

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::register_demo_types();
    h.load_scene("Demo");
    h.step();
  }
  engine::ParticleEmitter& burst() {
    return *h.get("Burst").get_component<engine::ParticleEmitter>();
  }
  engine::AudioSource& chime() { return *h.get("Chime").get_component<engine::AudioSource>(); }
  engine::SceneObject& panel() { return *h.get("Canvas/PopupLayer").find_child("Panel"); }

  engine::Harness h{test_support::options()};
};

TEST_F(DemoTest, TheStarDroppedOnTheBoxBurstsAndChimesElsewhereItFliesHome) {
  const engine::Vec3 home = h.get("Star").world_position();
  h.drag(h.screen_of("Star"), h.screen_of("Canvas") + engine::Vec2{0, 300});
  EXPECT_NE(h.get("Star").world_position(), home);  // dropped where the finger let go
  h.advance(0.5f);
  EXPECT_EQ(h.get("Star").world_position(), home);
  EXPECT_EQ(chime().play_count(), 0);
  EXPECT_EQ(burst().alive(), 0u);

  h.drag(h.screen_of("Star"), h.screen_of("Basket"));
  for (int i = 0; i < 60 && chime().play_count() == 0; ++i)  // it glides in first
    h.step();
  EXPECT_TRUE(chime().is_playing());
  EXPECT_TRUE(burst().is_playing());
  EXPECT_GT(burst().alive(), 0u);
  h.advance(1);
  EXPECT_FALSE(burst().is_playing());
  EXPECT_EQ(h.get("Star").world_position(), home);  // back for another go
}

TEST_F(DemoTest, ThePopupOpensBehindABlockingOverlayAndCloses) {
  const engine::Vec3 home = h.get("Star").world_position();
  h.tap(h.screen_of("Canvas/BtnOpen"));
  EXPECT_TRUE(panel().active_self());
  // While it opens, a drag on the star goes nowhere.
  h.drag(h.screen_of("Star"), h.screen_of("Basket"), 4);
  EXPECT_EQ(h.get("Star").world_position(), home);
  h.advance(0.5f);
  EXPECT_EQ(h.get("Canvas/PopupLayer").get_component<engine::Animator>()->current_state(), "Open");
  h.tap(h.screen_of("Canvas/PopupLayer/Panel/BtnClose"));
  h.advance(0.5f);
  EXPECT_FALSE(panel().active_self());
}

}  // namespace
