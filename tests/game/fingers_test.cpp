// A child's hands in the real room 1: a palm resting on the floor, two fingers at once, slips on
// things that only take taps, and flicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/picture_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::Item;
using test_support::item;
using test_support::plays;

class FingersTest : public ::testing::Test {
 protected:
  void start(int w = 1920, int h_px = 1080, float dpi = 0) {
    h.reset();  // the last run's room goes before the game's state is reset
    auto o = test_support::game_options();
    o.screen_w = w, o.screen_h = h_px, o.dpi = dpi;
    h.emplace(o);
    test_support::start_room(*h, 1);
    h->advance(2.1f);  // the room comes into play
  }
  engine::Vec2 at(const char* name) {
    return h->world_to_screen(item(*h, name).object().world_position());
  }
  // Drags `name` to its place with `finger`, the move taking `frames` frames.
  void carry_home(const char* name, int frames, int finger) {
    Item& it = item(*h, name);
    const engine::Vec2 to = h->world_to_screen(it.EndPosition->world_position());
    h->drag(at(name), to, frames, finger);
  }
  std::optional<engine::Harness> h;
};

TEST_F(FingersTest, APalmOnTheFloorBlocksNoOtherFinger) {
  start();
  const engine::Vec2 palm = test_support::bare_floor();
  h->pointer_down(palm, 0);
  h->step();
  Item& picture = item(*h, "Picture1");
  Item& palm_tree = item(*h, "PalmTree");
  h->tap(at("Picture1"), 1);
  EXPECT_TRUE(picture.bTaskCompleted);
  h->advance(1);
  carry_home("PalmTree", 12, 2);
  h->advance(1);
  EXPECT_TRUE(palm_tree.bTaskCompleted);
  h->pointer_move(palm + engine::Vec2{30, 0}, 0);
  h->pointer_up(palm + engine::Vec2{30, 0}, 0);
  h->step();
  EXPECT_EQ(GameData::CompletedTasks, 2);
}

TEST_F(FingersTest, EachFingerLiftsOnlyItsOwnGesture) {
  start();
  Item& picture = item(*h, "Picture1");
  Item& shade = item(*h, "LampShade_A");
  Item& blanket = item(*h, "Blanket_A");
  // A on the floor, B on a picture; A lifts first: B's tap still counts.
  const engine::Vec2 a = test_support::bare_floor();
  h->pointer_down(a, 0);
  h->step();
  h->pointer_down(at("Picture1"), 1);
  h->step();
  h->pointer_up(a, 0);
  h->step();
  EXPECT_FALSE(picture.bTaskCompleted);
  h->pointer_up(at("Picture1"), 1);
  h->step();
  EXPECT_TRUE(picture.bTaskCompleted);
  h->advance(1);

  // A on the lamp shade holds the gesture: B on the blanket waits, and lifting counts nothing.
  h->pointer_down(at("LampShade_A"), 0);
  h->step();
  h->pointer_down(at("Blanket_A"), 1);
  h->step();
  h->pointer_up(at("LampShade_A"), 0);
  h->step();
  h->pointer_up(at("Blanket_A"), 1);
  h->step();
  EXPECT_TRUE(shade.bTaskCompleted);
  EXPECT_FALSE(blanket.bTaskCompleted);
}

TEST_F(FingersTest, ASlipOfUpToSixMillimetresIsATapOnWhatOnlyTakesTaps) {
  struct Case {
    int w, h;
    float dpi;  // 0: unknown, a 1080-pixel side taken as 120 mm (9 px a millimetre)
    float slide_px;
    bool taps;
  };
  // 440 dpi: 17.3 px a millimetre. 320 dpi is a browser's pixel ratio 2: 8 and 14 CSS px.
  for (const Case c : {Case{1920, 1080, 0, 20, true}, Case{1920, 1080, 0, 30, true},
                       Case{1920, 1080, 0, 52, true}, Case{1920, 1080, 0, 60, false},
                       Case{2400, 1080, 440, 100, true}, Case{2400, 1080, 440, 110, false},
                       Case{2400, 1080, 320, 16, true}, Case{2400, 1080, 320, 28, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.dpi) +
                 " dpi, " + std::to_string(c.slide_px) + " px");
    start(c.w, c.h, c.dpi);
    const int clicks = plays(*h, "ToolClick");
    Item& picture = item(*h, "Picture1");
    const engine::Vec2 from = at("Picture1");
    h->drag(from, from + engine::Vec2{c.slide_px, -c.slide_px / 4}, 4);
    h->advance(0.5f);
    EXPECT_EQ(picture.bTaskCompleted, c.taps);
    // Either way the finger hears it: the tap's click, or the grab of what cannot move.
    EXPECT_EQ(plays(*h, "ToolClick"), clicks + 1);
  }
}

TEST_F(FingersTest, WhatCanBeDraggedStillDragsAfterThreeMillimetres) {
  start();
  Item& palm = item(*h, "PalmTree");
  const engine::Vec3 home = palm.object().world_position();
  h->pointer_down(at("PalmTree"));
  h->step();
  h->pointer_move(at("PalmTree") + engine::Vec2{30, 0});
  h->step();
  EXPECT_TRUE(palm.bDrag);
  EXPECT_GT(palm.object().world_position().x, home.x);
}

TEST_F(FingersTest, AFlickLandsWhereTheFingerLifts) {
  for (const int frames : {1, 3, 5}) {
    SCOPED_TRACE(std::to_string(frames) + " frames");
    start();
    Item& palm = item(*h, "PalmTree");
    carry_home("PalmTree", frames, 0);
    h->advance(1);
    EXPECT_TRUE(palm.bTaskCompleted);
    EXPECT_EQ(plays(*h, "Error"), 0);
  }
}

}  // namespace

namespace {

// Room 4's blanket lies over mud: wherever the blanket shows, the finger gets the blanket, and the
// mud takes presses again once the blanket has gone from over it.
TEST_F(FingersTest, DirtUnderAnItemCannotBePressedUntilItMoves) {
  auto o = test_support::game_options();
  o.screen_w = 2048, o.screen_h = 1536, o.seed = 777;
  h.emplace(o);
  test_support::start_room(*h, 4);
  h->advance(2.1f);
  Item& blanket = item(*h, "Blanket_A");
  const auto* quilt = blanket.object().get_component<engine::SpriteRenderer>();
  const engine::Affine2 to_blanket = blanket.object().world_matrix().inverse();
  // Where the blanket's frill shows over the mud's touch area, nearer the mud's centre.
  const float reach = engine::kMinTouchSize / 2 * engine::kWorldUnitsPerCanvasUnit;
  std::optional<engine::Vec2> frill;
  for (Item* dirt : h->engine().find_objects_of_type<Item>()) {
    if (dirt->object().name() != "Dirt" || frill) continue;
    const engine::Vec2 mud = dirt->object().world_position().xy();
    const engine::Vec2 toward = blanket.object().world_position().xy() - mud;
    for (float t = 0; t * engine::distance(toward, {}) < reach; t += 0.01f)
      if (engine::on_picture(*quilt, to_blanket.apply(mud + toward * t))) {
        frill = mud + toward * t;
        break;
      }
  }
  ASSERT_TRUE(frill) << "no mud under the blanket's edge any more";
  const engine::Vec2 press = h->world_to_screen({frill->x, frill->y, 0});
  const engine::Vec2 home = h->world_to_screen(blanket.object().world_position());
  const engine::Vec2 place = h->world_to_screen(blanket.EndPosition->world_position());
  const int ticks = plays(*h, "Tick");
  const int done = GameData::CompletedTasks;
  h->drag(press, press + (place - home), 6);
  h->advance(1);
  // The blanket's task counted (the item itself may be gone, swapped for its finished look).
  EXPECT_EQ(GameData::CompletedTasks, done + 1);
  h->tap(press);
  EXPECT_EQ(plays(*h, "Tick"), ticks + 1);  // the mud now, which a finger only touches
}

}  // namespace
