// The room on a 6-inch phone: zoomed in after the whole room has shown, panned by a finger on
// nothing and by holding something near an edge, never past the room, zoomed out for a hint,
// and an arrow to the tasks out of view. A tablet's view never moves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "support/game_support.h"

namespace {

constexpr int kPhoneW = 2400, kPhoneH = 1080;

class RoomViewTest : public ::testing::Test {
 protected:
  void open(int room, int w = kPhoneW, int h = kPhoneH, float dpi = 440, bool returning = true) {
    harness.reset();
    auto options = test_support::game_options();
    options.screen_w = w, options.screen_h = h, options.dpi = dpi;
    harness = std::make_unique<engine::Harness>(options);
    test_support::start_room(*harness, room, returning);
  }
  engine::Camera& cam() { return *engine::Camera::main(); }
  // The world point under a screen point.
  engine::Vec2 under(engine::Vec2 screen) { return cam().screen_to_world(screen).xy(); }
  // A point in the middle band of the screen where a press reaches nothing.
  std::optional<engine::Vec2> empty_spot() {
    for (float y = 0.3f; y <= 0.7f; y += 0.05f)
      for (float x = 0.2f; x <= 0.8f; x += 0.02f) {
        const engine::Vec2 p{kPhoneW * x, kPhoneH * y};
        if (!engine::pointer_router().hit(p)) return p;
      }
    return std::nullopt;
  }
  // The visible room in world units stays inside the room and its bands.
  void expect_view_on_room() {
    const engine::Vec2 low = under({0, 0}), high = under({float(kPhoneW), float(kPhoneH)});
    const float half_w = 5.0f * kPhoneW / kPhoneH;
    EXPECT_GE(low.x, -half_w - 0.01f);
    EXPECT_LE(high.x, half_w + 0.01f);
    // Beyond the picture only by the controls' row above and the home strip below.
    EXPECT_GE(low.y, -5 - 1.0f);
    EXPECT_LE(high.y, 5 + 1.6f);
  }
  std::unique_ptr<engine::Harness> harness;
};

TEST_F(RoomViewTest, ThePhoneSeesTheWholeRoomFirstThenAZoomedViewWhileTheControlsStayPut) {
  open(8);
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(cam().zoom, 1);
  const engine::Vec2 pause = harness->screen_of("Canvas/TopBar/BtnPause");
  const engine::Vec2 counter = harness->screen_of("Canvas/TopBar/TaskPlate");
  harness->advance(2.0f);
  EXPECT_GT(cam().zoom, 1.4f);
  EXPECT_LT(cam().zoom, 2.5f);
  EXPECT_NEAR(distance(harness->screen_of("Canvas/TopBar/BtnPause"), pause), 0, 1);
  EXPECT_NEAR(distance(harness->screen_of("Canvas/TopBar/TaskPlate"), counter), 0, 1);
  expect_view_on_room();
}

TEST_F(RoomViewTest, AFingerOnNothingDragsTheRoomAlongAndNeverPastItsEdges) {
  open(8);
  harness->advance(3.5f);
  const auto spot = empty_spot();
  ASSERT_TRUE(spot);
  const engine::Vec2 grabbed = under(*spot);
  const engine::Vec2 to = *spot + engine::Vec2{-150, -80};
  harness->drag(*spot, to, 10);
  // The same part of the room is under the finger where it lifted.
  EXPECT_NEAR(distance(under(to), grabbed), 0, 0.05f);
  // Flung far in every direction, the view stops at the room's edges.
  for (const engine::Vec2 d : {engine::Vec2{2000, 0}, engine::Vec2{-2000, 0}, engine::Vec2{0, 2000},
                               engine::Vec2{0, -2000}}) {
    const auto from = empty_spot();
    ASSERT_TRUE(from);
    harness->drag(*from, *from + d * 0.25f, 10);
    harness->drag(*from, *from + d * 0.25f, 10);
    expect_view_on_room();
  }
}

TEST_F(RoomViewTest, HoldingAnItemNearAnEdgePansThatWayAndTheItemStaysUnderTheFinger) {
  open(8);
  harness->advance(3.5f);
  // The lowest item in view, carried to the right edge and held there.
  game::Item* lowest = nullptr;
  float lowest_y = 1e9f;
  for (game::Item* i : harness->engine().find_objects_of_type<game::Item>()) {
    if (!i->enabled() || i->itemActionType != game::ItemActionType::move) continue;
    const engine::Vec2 s = cam().world_to_screen(i->object().world_position());
    if (s.x > 300 && s.x < kPhoneW - 300 && s.y > 150 && s.y < lowest_y) lowest = i, lowest_y = s.y;
  }
  ASSERT_NE(lowest, nullptr);
  const engine::Vec2 from = cam().world_to_screen(lowest->object().world_position());
  const engine::Vec2 edge{kPhoneW - 20.0f, from.y};
  const float pan_before = cam().pan.x;
  harness->pointer_down(from);
  harness->step();
  for (int i = 1; i <= 10; ++i) {
    harness->pointer_move(from + (edge - from) * (static_cast<float>(i) / 10));
    harness->step();
  }
  harness->advance(0.5f);
  EXPECT_GT(cam().pan.x, pan_before + 0.5f);
  const engine::Vec2 held = cam().world_to_screen(lowest->object().world_position());
  EXPECT_NEAR(held.x, edge.x, 120);  // the grab offset at most
  harness->pointer_up(edge);
  harness->step();
  expect_view_on_room();
}

// The tool tray lies along the top edge: taking a tool out does not send the view up, bringing it
// back up there does.
TEST_F(RoomViewTest, ATakenToolPansTheViewOnlyOnceItHasBeenAwayFromTheEdge) {
  open(8);
  harness->advance(3.5f);
  const engine::Vec2 tray = harness->screen_of("Canvas/ToolTray/ToolSlot1/Tool01Mask");
  const float y_before = cam().pan.y;
  harness->pointer_down(tray);
  harness->step();
  for (int i = 1; i <= 4; ++i) {
    harness->pointer_move(tray + engine::Vec2{0, -20.0f * i});
    harness->step();
  }
  harness->advance(0.5f);
  EXPECT_FLOAT_EQ(cam().pan.y, y_before);
  const engine::Vec2 room{tray.x + 400, kPhoneH / 2.0f};
  for (const engine::Vec2 to : {room, engine::Vec2{room.x, kPhoneH - 20.0f}}) {
    harness->pointer_move(to);
    harness->step();
  }
  harness->advance(0.5f);
  EXPECT_GT(cam().pan.y, y_before + 0.3f);
  harness->pointer_up({room.x, kPhoneH - 20.0f});
  harness->step();
}

TEST_F(RoomViewTest, AHintShowsTheWholeRoomThenTheViewComesBack) {
  open(8);
  harness->advance(3.5f);
  const engine::Vec2 centre = cam().center();
  harness->tap(harness->screen_of("Canvas/TopBar/BtnHint"));
  harness->advance(1.0f);
  EXPECT_NEAR(cam().zoom, 1, 0.02f);
  harness->advance(6.0f);
  EXPECT_GT(cam().zoom, 1.4f);
  EXPECT_NEAR(distance(cam().center(), centre), 0, 0.05f);
}

// Every view of a fresh room has a task in it; the arrow's other half shows in the bot's runs.
TEST_F(RoomViewTest, TheArrowStaysAwayWhileAnOpenTaskIsInView) {
  open(1);
  harness->advance(3.5f);
  const engine::SceneObject& arrow = *harness->get("Canvas").find_child("ViewArrow");
  EXPECT_FALSE(arrow.active_self());  // the view starts where the tasks are
  for (const engine::Vec2 d : {engine::Vec2{600, -400}, engine::Vec2{-600, -400}}) {
    for (int i = 0; i < 3; ++i)
      if (const auto from = empty_spot()) harness->drag(*from, *from + d, 10);
    bool open_in_view = false;
    for (game::Item* it : harness->engine().find_objects_of_type<game::Item>()) {
      if (!it->enabled() || it->bTaskCompleted || it->object().name().rfind("HLP_", 0) == 0)
        continue;
      const engine::Vec2 s = cam().world_to_screen(it->object().world_position());
      open_in_view |= s.x >= 0 && s.x <= kPhoneW && s.y >= 0 && s.y <= kPhoneH - 150;
    }
    EXPECT_EQ(arrow.active_self(), !open_in_view);
  }
}

// A new player's first room: the view goes where the tutorial's hand points, the cobweb high on
// the wall first.
TEST_F(RoomViewTest, TheTutorialsPlaceIsInView) {
  open(1, kPhoneW, kPhoneH, 440, false);
  harness->advance(4.5f);
  ASSERT_TRUE(game::Tutorial::Guiding());
  ASSERT_GT(cam().zoom, 1.4f);
  const engine::Vec2 p = harness->screen_of("RoomCanvas/ImageBG/Room1/A2");
  EXPECT_TRUE(p.x > 0 && p.x < kPhoneW && p.y > 0 && p.y < kPhoneH - 150) << p.x << "," << p.y;
}

TEST_F(RoomViewTest, ATabletsViewNeverMoves) {
  open(8, 2048, 1536, 264);
  harness->advance(3.5f);
  const auto spot = empty_spot();
  if (spot) harness->drag(*spot, *spot + engine::Vec2{-300, 200}, 10);
  EXPECT_FLOAT_EQ(cam().zoom, 1);
  EXPECT_FLOAT_EQ(cam().pan.x, 0);
  EXPECT_FLOAT_EQ(cam().pan.y, 0);
}

}  // namespace
