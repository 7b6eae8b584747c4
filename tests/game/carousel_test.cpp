// The map's room carousel: it settles on the nearest room after a drag, steps one room per
// arrow press, greys its arrows at the ends and shrinks rooms away from the middle. And the list
// layout that sizes a rectangle to its children.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/navigation/scroll_rect_snap_controller.h"
#include "game/state/items_data.h"
#include "support/game_support.h"

namespace {

using game::ScrollRectSnapController;

constexpr const char* kContent = "Canvas/Carousel/Viewport/Content";

class CarouselTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::game_options()};
  ScrollRectSnapController* carousel = nullptr;

  void SetUp() override {
    game::GameData::OpenRoomsTo(game::ItemsData::kRoomCount);
    h.load_scene("Intro");
    h.step();
    h.load_scene("Map");
    h.step();
    carousel = h.get(kContent).get_component<ScrollRectSnapController>();
  }
  float ContentX() { return h.get(kContent).local_position().x; }
  float Pitch() { return carousel->cellSizeX + carousel->spacing; }
  float ScaleOf(int room) {
    return h.get(std::string(kContent) + "/Room" + std::to_string(room)).local_scale().x;
  }
  bool ArrowActive(const char* name) {
    engine::SceneObject& arrow = h.get(std::string("Canvas/Carousel/") + name);
    const bool on = arrow.get_component<engine::Button>()->interactable;
    EXPECT_FLOAT_EQ(arrow.get_component<engine::Image>()->color.a, on ? 1.0f : 0.3f) << name;
    return on;
  }
  // Screen pixels per canvas unit along x.
  float PixelsPerUnit() {
    return h.screen_of("Room2").x - h.screen_of("Room1").x;  // one pitch apart at rest
  }
};

TEST_F(CarouselTest, StartsCentredOnTheFirstRoomWithOnlyTheForwardArrowLit) {
  constexpr int kRooms = game::ItemsData::kRoomCount;
  ASSERT_EQ(carousel->snapPositions.size(), std::size_t{kRooms});
  EXPECT_FLOAT_EQ(carousel->snapPositions.front(), (kRooms - 1) / 2.0f * Pitch());
  EXPECT_FLOAT_EQ(carousel->snapPositions.back(), -(kRooms - 1) / 2.0f * Pitch());
  EXPECT_FLOAT_EQ(ContentX(), carousel->snapPositions.front());
  EXPECT_EQ(carousel->currentCharacter, 0);
  EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(2), carousel->unfocusedElementsScale);
  EXPECT_FALSE(ArrowActive("BtnPrevious"));
  EXPECT_TRUE(ArrowActive("BtnNext"));
}

TEST_F(CarouselTest, ArrowsStepOneRoomAtATimeAndIgnoreAQuickSecondPress) {
  h.tap(h.screen_of("Canvas/Carousel/BtnNext"));
  h.tap(h.screen_of("Canvas/Carousel/BtnNext"));  // within the 0.4 s after the first
  h.advance(1.0f);
  EXPECT_EQ(carousel->currentCharacter, 1);
  EXPECT_FLOAT_EQ(ContentX(), carousel->snapPositions[1]);
  EXPECT_FALSE(carousel->lerping);
  EXPECT_FLOAT_EQ(ScaleOf(2), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(1), carousel->unfocusedElementsScale);
  EXPECT_TRUE(ArrowActive("BtnPrevious"));

  h.tap(h.screen_of("Canvas/Carousel/BtnPrevious"));
  h.advance(1.0f);
  EXPECT_EQ(carousel->currentCharacter, 0);
  EXPECT_FLOAT_EQ(ContentX(), carousel->snapPositions[0]);
  EXPECT_FALSE(ArrowActive("BtnPrevious"));
}

TEST_F(CarouselTest, TheLastRoomGreysTheForwardArrowAndForwardDoesNothingThere) {
  constexpr int kLast = game::ItemsData::kRoomCount - 1;
  for (int i = 0; i <= kLast; ++i) {  // one press more than the rooms ahead
    h.tap(h.screen_of("Canvas/Carousel/BtnNext"));
    h.advance(0.6f);
  }
  h.advance(1.0f);
  EXPECT_EQ(carousel->currentCharacter, kLast);
  EXPECT_FLOAT_EQ(ContentX(), carousel->snapPositions[kLast]);
  EXPECT_FALSE(ArrowActive("BtnNext"));
  EXPECT_TRUE(ArrowActive("BtnPrevious"));
}

TEST_F(CarouselTest, ADragSettlesOnTheNearestRoomWithoutOpeningIt) {
  struct Case {
    float pitches;  // how far the finger moves, in pitches; negative is to the left
    int room;       // the element the carousel settles on
  };
  const float px = PixelsPerUnit() / Pitch();
  for (const Case c : {Case{-0.3f, 0}, Case{-0.7f, 1}, Case{-1.6f, 2}, Case{+0.8f, 0}}) {
    h.load_scene("Map");
    h.step();
    carousel = h.get(kContent).get_component<ScrollRectSnapController>();
    const engine::Vec2 from = h.screen_of("ButtonPlayRoom1");
    // Slowly, so the throw adds little.
    h.drag(from, from + engine::Vec2{c.pitches * Pitch() * px, 0}, 90);
    h.advance(3.0f);
    EXPECT_EQ(carousel->currentCharacter, c.room) << c.pitches;
    EXPECT_FLOAT_EQ(ContentX(), carousel->snapPositions[static_cast<std::size_t>(c.room)])
        << c.pitches;
    EXPECT_FALSE(carousel->lerping);
    EXPECT_EQ(h.engine().scene_name(), "Map");
  }
}

TEST_F(CarouselTest, RoomsShrinkWithTheirDistanceFromTheMiddle) {
  const float px = PixelsPerUnit() / Pitch();
  const float f = carousel->focusedElementScale, u = carousel->unfocusedElementsScale;
  const engine::Vec2 from = h.screen_of("ButtonPlayRoom1");
  h.pointer_down(from);
  h.step();
  // Hold half a pitch to the left: rooms 1 and 2 are equally far from the middle.
  for (int i = 1; i <= 10; ++i) {
    h.pointer_move(from + engine::Vec2{-0.05f * static_cast<float>(i) * Pitch() * px, 0});
    h.step();
  }
  h.step(3);
  const float half = (f + u) / 2;
  EXPECT_NEAR(ScaleOf(1), half, 0.01f);
  EXPECT_NEAR(ScaleOf(2), half, 0.01f);
  EXPECT_FLOAT_EQ(ScaleOf(3), u);
  h.pointer_up(from + engine::Vec2{-0.5f * Pitch() * px, 0});
  h.advance(2.0f);
  EXPECT_FLOAT_EQ(ScaleOf(carousel->currentCharacter + 1), f);
}

// Three elements in a column: snap point i centres element 2 - i, so the first element sits at
// the lowest snap point and the arrows swap their ends.
TEST(ColumnCarouselTest, StepsDownTheColumnAndGreysTheArrowAtEachEnd) {
  engine::Harness h{test_support::game_options()};
  h.load_scene("ColumnCarousel");
  h.step();
  auto& content = h.get("Canvas/Viewport/Content");
  auto* carousel = content.get_component<ScrollRectSnapController>();
  auto lit = [&](const char* name) {
    return h.get(std::string("Canvas/") + name).get_component<engine::Button>()->interactable;
  };
  auto scale_of = [&](int e) {
    return h.get("Canvas/Viewport/Content/E" + std::to_string(e)).local_scale().x;
  };
  ASSERT_EQ(carousel->snapPositions, (std::vector<float>{450, 0, -450}));
  EXPECT_FLOAT_EQ(carousel->currentCharCheckTemp, 225);
  auto* view = h.get("Canvas/Viewport").get_component<engine::ScrollView>();
  EXPECT_FALSE(view->horizontal);
  EXPECT_TRUE(view->vertical);

  struct Stop {
    int element;
    float y;
    bool up_lit, down_lit;
  };
  auto expect_at = [&](const Stop& s) {
    EXPECT_EQ(carousel->currentCharacter, s.element);
    EXPECT_FLOAT_EQ(content.local_position().y, s.y) << s.element;
    EXPECT_EQ(lit("BtnUp"), s.up_lit) << s.element;
    EXPECT_EQ(lit("BtnDown"), s.down_lit) << s.element;
    for (int e = 0; e < 3; ++e)
      EXPECT_FLOAT_EQ(scale_of(e), e == s.element ? 1.0f : 0.7f) << e << " at " << s.element;
  };
  h.step();
  expect_at({0, -450, false, true});
  for (const Stop s : {Stop{1, 0, true, true}, Stop{2, 450, true, false}}) {
    h.tap(h.screen_of("Canvas/BtnDown"));
    h.advance(0.6f);
    expect_at(s);
  }
  h.tap(h.screen_of("Canvas/BtnDown"));  // already at the end
  h.advance(0.6f);
  expect_at({2, 450, true, false});
  h.tap(h.screen_of("Canvas/BtnUp"));
  h.advance(0.6f);
  expect_at({1, 0, true, true});
}

// A button bound to three lists: a column, a row and one without children.
TEST(DynamicContentSizeTest, ButtonLaysChildrenOutInOneLineAndSizesTheListToThem) {
  engine::Harness h{test_support::game_options()};
  h.load_scene("ContentSize");
  h.step();
  auto size_of = [&](const std::string& path) {
    return h.get(path).get_component<engine::RectTransform>()->size();
  };
  const engine::Vec2 empty_before = size_of("Canvas/Empty");
  h.tap(h.screen_of("Canvas/BtnLayout"));

  // Column, spacing 10, child 0 100 high: every child 100 high and as wide as the list, child 0
  // at the top, scales reset.
  EXPECT_EQ(size_of("Canvas/Column"), (engine::Vec2{300, 340}));
  const float column_y[] = {110, 0, -110};
  for (int i = 0; i < 3; ++i) {
    const std::string child = std::string("Canvas/Column/") + static_cast<char>('A' + i);
    EXPECT_EQ(h.get(child).local_position(), (engine::Vec3{0, column_y[i], 0})) << child;
    EXPECT_EQ(h.get(child).local_scale(), (engine::Vec3{1, 1, 1})) << child;
    EXPECT_EQ(size_of(child), (engine::Vec2{300, 100})) << child;
  }
  // Row, spacing 20, child 0 150 wide: width 3 * 20 + 2 * 150, child 0 at the right end.
  EXPECT_EQ(size_of("Canvas/Row"), (engine::Vec2{360, 120}));
  EXPECT_EQ(h.get("Canvas/Row/A").local_position(), (engine::Vec3{85, 0, 0}));
  EXPECT_EQ(h.get("Canvas/Row/B").local_position(), (engine::Vec3{-85, 0, 0}));
  EXPECT_EQ(size_of("Canvas/Row/B"), (engine::Vec2{150, 120}));
  // Nothing to lay out: the list keeps its size.
  EXPECT_EQ(size_of("Canvas/Empty"), empty_before);
}

}  // namespace
