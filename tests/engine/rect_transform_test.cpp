// UI rectangles: anchors, pivot, size delta and anchored position over the parent's rectangle;
// scene files place anchored objects once their parent is known; the canvas follows the screen.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "support/test_support.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Checks where rectangles end up, first with objects built in code under a 400 by 200 parent, then
// with the Anchors scene on two screen shapes and in a grid. The table test sets the layout values
// and reads back the rectangle, the local position and the anchored position. The scene tests step
// the engine after a screen change and before reading the grid.
class RectTransformTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::options()};
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeOverTheParentRect) {
  struct Case {
    const char* what;
    Vec2 parent_pivot, anchor_min, anchor_max, pivot, size_delta, anchored;
    // Measured from the child's own pivot, so the anchored position does not shift it; local is
    // where that pivot lies from the parent's pivot.
    Rect rect;
    Vec2 local;
  };
  // Top-right corner: the parent spans (-200, -100) to (200, 100) around its pivot, so anchor (1,
  // 1) is (200, 100) and the offset (-10, -10) gives local (190, 90). Between spread anchors the
  // size is their span plus the delta: 400 - 20 by 200 - 20 is 380 by 180.
  const Case cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 50},
       {10, 20},
       {-50, -25, 100, 50},
       {10, 20}},
      {"top-right corner",
       {.5f, .5f},
       {1, 1},
       {1, 1},
       {1, 1},
       {100, 50},
       {-10, -10},
       {-100, -50, 100, 50},
       {190, 90}},
      {"stretched with a margin",
       {.5f, .5f},
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-20, -20},
       {0, 0},
       {-190, -90, 380, 180},
       {0, 0}},
      {"bottom bar",
       {.5f, .5f},
       {0, 0},
       {1, 0},
       {.5f, 0},
       {0, 40},
       {0, 5},
       {-200, 0, 400, 40},
       {0, -95}},
      {"parent pivot at its corner",
       {0, 0},
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {10, 10},
       {0, 0},
       {-5, -5, 10, 10},
       {200, 100}},
  };
  for (const Case& c : cases) {
    engine::SceneObject* parent = h.engine().create_object("Parent");
    auto* prt = parent->add_component<RectTransform>();
    prt->size_delta = {400, 200};
    prt->pivot = c.parent_pivot;
    auto* rt = h.engine().create_object("Child", parent)->add_component<RectTransform>();
    rt->anchor_min = c.anchor_min;
    rt->anchor_max = c.anchor_max;
    rt->pivot = c.pivot;
    rt->size_delta = c.size_delta;
    rt->set_anchored_position(c.anchored);
    const Rect r = rt->rect();
    EXPECT_EQ((Vec2{r.x, r.y}), (Vec2{c.rect.x, c.rect.y})) << c.what;
    EXPECT_EQ((Vec2{r.w, r.h}), (Vec2{c.rect.w, c.rect.h})) << c.what;
    EXPECT_EQ(rt->object().local_position().xy(), c.local) << c.what;
    EXPECT_EQ(rt->anchored_position(), c.anchored) << c.what;
    // Destruction waits for the end of the frame, so the step clears parent and child before the
    // next case.
    h.engine().destroy(parent);
    h.step();
  }
}

TEST_F(RectTransformTest, SceneObjectsAnchorToTheScreenAndFollowItsShape) {
  h.load_scene("Anchors");
  EXPECT_EQ(h.screen_of("Canvas/Corner"), (Vec2{1900, 1070}));
  EXPECT_EQ(h.get("Canvas/Fill").get_component<RectTransform>()->size(), (Vec2{1920, 1080}));
  h.engine().set_screen_size(1440, 1080);  // 4:3
  h.step();
  // The margins hold: 20 short of the new width, 10 short of the height.
  EXPECT_EQ(h.screen_of("Canvas/Corner"), (Vec2{1420, 1070}));
  EXPECT_EQ(h.get("Canvas/Fill").get_component<RectTransform>()->size(), (Vec2{1440, 1080}));
}

TEST_F(RectTransformTest, GridLaysOutActiveChildrenRowByRowFromTheTopLeft) {
  h.load_scene("Anchors");
  h.step();
  auto at = [&](const char* name) {
    return h.get(std::string("Canvas/Grid/") + name).local_position().xy();
  };
  EXPECT_EQ(at("A"), (Vec2{-55, 55}));
  EXPECT_EQ(at("B"), (Vec2{55, 55}));  // the inactive one takes no cell
  EXPECT_EQ(at("C"), (Vec2{-105, -105}));
}

}  // namespace
