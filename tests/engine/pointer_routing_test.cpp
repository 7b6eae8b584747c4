// Pointer events reach the topmost target under the pointer, UI and colliders alike; presses,
// drags and clicks follow the pressed object; overlay groups block, fade and disable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_group.h"
#include "engine/ui/scroll_view.h"
#include "support/test_support.h"

namespace {

std::vector<std::string> g_events;

class Probe : public engine::Script,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerClickHandler,
              public engine::PointerExitHandler,
              public engine::BeginDragHandler,
              public engine::DragHandler,
              public engine::EndDragHandler {
 public:
  static void describe(engine::TypeBuilder<Probe>& t) { t.method("Hit", &Probe::Hit); }
  void Hit(int n) { note("hit " + std::to_string(n)); }
  void on_pointer_down(const engine::PointerEvent&) override { note("down"); }
  void on_pointer_up(const engine::PointerEvent&) override { note("up"); }
  void on_pointer_click(const engine::PointerEvent&) override { note("click"); }
  void on_pointer_exit(const engine::PointerEvent&) override { note("exit"); }
  void on_begin_drag(const engine::PointerEvent&) override { note("begin"); }
  void on_drag(const engine::PointerEvent&) override { note("drag"); }
  void on_end_drag(const engine::PointerEvent&) override { note("end"); }

 private:
  void note(const std::string& what) {
    if (g_events.empty() || g_events.back() != object().name() + ":" + what)
      g_events.push_back(object().name() + ":" + what);  // repeated drags count once
  }
};

// A collider of the tests' own: an axis-aligned box in its object's space.
class TestBox : public engine::Collider2D {
 public:
  engine::Vec2 size{1, 1};
  static void describe(engine::TypeBuilder<TestBox>& t) { t.field("size", &TestBox::size); }
  bool contains(engine::Vec2 world) const override {
    const engine::Vec2 p = object().world_to_local(world) - offset;
    return std::abs(p.x) <= size.x / 2 && std::abs(p.y) <= size.y / 2;
  }
  bool overlaps_circle(engine::Vec2, float) const override { return false; }
};

using V = engine::Vec2;
using Events = std::vector<std::string>;

class PointerRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::register_type<Probe>("Probe");
    engine::register_type<TestBox>("TestBox");
    g_events.clear();
    h.load_scene("Pointer");
    h.step();
  }
  Events tap(V at) {
    g_events.clear();
    h.tap(at);
    return g_events;
  }
  engine::Harness h{test_support::options()};
};

TEST_F(PointerRoutingTest, TopmostTargetWins) {
  struct Case {
    const char* what;
    V at;
    const char* receiver;  // empty: nobody
  };
  const Case cases[] = {
      {"collider alone", {528, 450}, "Crate"},
      {"higher sorting order beats earlier hierarchy", {528, 594}, "Lid"},
      {"UI above a collider", {1262, 560}, "Panel"},
      {"later sibling on top", {1400, 540}, "Front"},
      {"child without handlers passes to its parent", {1260, 540}, "Panel"},
      {"nothing there", {100, 100}, ""},
  };
  for (const Case& c : cases) {
    const Events got = tap(c.at);
    const std::string r = c.receiver;
    const Events want = r.empty() ? Events{} : Events{r + ":down", r + ":up", r + ":click"};
    EXPECT_EQ(got, want) << c.what;
  }
}

TEST_F(PointerRoutingTest, BlockingOverlaySwallowsWhatLiesBelowANonBlockingOneLetsItThrough) {
  engine::SceneObject& overlay = *h.get("Canvas").find_child("Overlay");
  overlay.set_active(true);
  EXPECT_EQ(tap({528, 450}), Events{});
  EXPECT_EQ(tap({1400, 540}), Events{});
  overlay.get_component<engine::OverlayGroup>()->blocks_input = false;
  EXPECT_EQ(tap({528, 450}), (Events{"Crate:down", "Crate:up", "Crate:click"}));
}

TEST_F(PointerRoutingTest, SmallMovesStillClickLargerOnesDrag) {
  h.drag({1100, 540}, {1106, 540}, 3);  // under the threshold
  EXPECT_EQ(g_events, (Events{"Panel:down", "Panel:up", "Panel:click"}));
  g_events.clear();
  h.drag({1100, 540}, {1130, 540}, 3);
  EXPECT_EQ(g_events, (Events{"Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end"}));
}

TEST_F(PointerRoutingTest, ThePictureUnderTheFingerWinsOverANearerTouchArea) {
  // The quilt's picture is 1 by 0.5 units around a smaller box; the mud's box (0.2 across) lies
  // under its right end, drawn below it.
  struct Case {
    const char* what;
    float x;  // world units, on the line through both centres
    const char* receiver;
  };
  const Case cases[] = {
      {"on the quilt's box", -3.1f, "Quilt"},
      {"on the quilt's picture only, far from the mud", -3.4f, "Quilt"},
      {"on the quilt's picture over the mud's box", -2.55f, "Quilt"},
      {"past the quilt's picture, in the mud's touch area", -2.45f, "Mud"},
  };
  for (const Case& c : cases) {
    const std::string r = c.receiver;
    EXPECT_EQ(tap({960 + c.x * 108, 540 - 3 * 108}), (Events{r + ":down", r + ":up", r + ":click"}))
        << c.what;
  }
}

TEST_F(PointerRoutingTest, SmallTargetsTakePressesAFingertipAcrossAndTheNearerCentreWins) {
  // Pea and Bean are 0.2 units across, 0.6 apart; Bean draws on top. A fingertip is 96 canvas
  // units: 0.444 world units either side of a centre, 48 pixels here.
  struct Case {
    const char* what;
    V at;
    const char* receiver;
  };
  const Case cases[] = {
      {"on the picture", {204, 216}, "Pea"},
      {"at the edge of the touch area", {204, 216 + 46}, "Pea"},
      {"past the touch area", {204, 216 + 50}, ""},
      {"overlap nearer the lower one's centre", {204 + 27, 216}, "Pea"},
      {"overlap nearer the upper one's centre", {204 + 38, 216}, "Bean"},
  };
  for (const Case& c : cases) {
    const std::string r = c.receiver;
    const Events want = r.empty() ? Events{} : Events{r + ":down", r + ":up", r + ":click"};
    EXPECT_EQ(tap(c.at), want) << c.what;
  }
}

TEST_F(PointerRoutingTest, OnASmallDisplayTouchAreasGrowToTenMillimetresWhereNothingElseReaches) {
  // Pea and Bean as above. At 400 dpi the minimum, 48 pixels either side, is 6 mm across; the
  // grown area reaches 79 pixels either side. Unknown density keeps the minimum.
  struct Case {
    float dpi;
    V at;
    const char* receiver;
  };
  const Case cases[] = {
      {400, {204, 216 + 70}, "Pea"},
      {400, {204, 216 - 76}, "Pea"},
      {400, {204, 216 + 84}, ""},
      {400, {204 + 38, 216 + 60}, "Bean"},  // both grown areas reach; the nearer centre wins
      {400, {204 + 27, 216}, "Pea"},
      {0, {204, 216 + 70}, ""},
      {96, {204, 216 + 70}, ""},  // the minimum is already over 10 mm
  };
  for (const Case& c : cases) {
    h.display().set_override_dpi(c.dpi);
    const std::string r = c.receiver;
    const Events want = r.empty() ? Events{} : Events{r + ":down", r + ":up", r + ":click"};
    EXPECT_EQ(tap(c.at), want) << c.dpi << " dpi at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(PointerRoutingTest, AWobbleOfAboutThreeMillimetresStaysATap) {
  struct Case {
    float dpi;  // 0: unknown, as headless
    float wobble_px;
    bool drags;
  };
  // Unknown density: 2.5% of the shorter side, 27 pixels of this 1080-pixel-high screen.
  for (const Case c : {Case{0, 20, false}, Case{0, 34, true}, Case{400, 40, false},
                       Case{400, 55, true}, Case{96, 15, true}}) {
    h.display().set_override_dpi(c.dpi);
    g_events.clear();
    h.drag({1100, 540}, {1100 + c.wobble_px, 540}, 3);
    const Events want =
        c.drags ? Events{"Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end"}
                : Events{"Panel:down", "Panel:up", "Panel:click"};
    EXPECT_EQ(g_events, want) << c.dpi << " dpi, " << c.wobble_px << " px";
  }
}

TEST_F(PointerRoutingTest, DragStaysWithThePressedObjectWherever) {
  // From the crate over the panel and beyond: the crate keeps the drag and the release.
  h.drag({528, 450}, {1200, 540}, 8);
  EXPECT_EQ(g_events, (Events{"Crate:down", "Crate:begin", "Crate:drag", "Crate:exit", "Crate:drag",
                              "Crate:up", "Crate:end"}));
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedObject) {
  auto* ok = h.get("Canvas/Ok").get_component<engine::Button>();
  // A button has no drag handlers: moving does not cancel a click, leaving it does.
  g_events.clear();
  h.pointer_down({900, 140});
  h.step();
  EXPECT_TRUE(ok->pressed());
  h.pointer_move({1040, 150});
  h.step();
  h.pointer_up({1040, 150});
  h.step();
  EXPECT_EQ(g_events, Events{"Receiver:hit 7"});
  g_events.clear();
  h.pointer_down({900, 140});
  h.step();
  h.pointer_move({1300, 140});  // off the button, onto nothing that handles clicks
  h.step();
  EXPECT_FALSE(ok->pressed());  // the exit ended the press look
  h.pointer_up({1300, 140});
  h.step();
  EXPECT_EQ(g_events, Events{});
  // Released over another clickable object: neither clicks.
  h.drag({1100, 540}, {528, 450}, 4);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Crate:click"), 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Panel:click"), 0);
}

TEST_F(PointerRoutingTest, ButtonUnderANonInteractableGroupDoesNotClick) {
  engine::SceneObject& popup = *h.get("Canvas").find_child("Popup");
  popup.set_active(true);
  auto* ok = popup.find_child("Ok")->get_component<engine::Button>();
  EXPECT_FALSE(ok->can_click());
  // The popup's button is on top and takes the tap, so the one below gets nothing either.
  EXPECT_EQ(tap({960, 140}), Events{});
  popup.get_component<engine::OverlayGroup>()->interactable = true;
  EXPECT_EQ(tap({960, 140}), Events{"Receiver:hit 9"});
}

TEST_F(PointerRoutingTest, HandlersMayDestroyTheirObjectMidPress) {
  h.pointer_down({528, 450});
  h.step();
  h.engine().destroy(h.find("Crate"));
  h.step();
  h.pointer_move({600, 450});
  h.pointer_up({600, 450});
  h.step();
  EXPECT_EQ(g_events, Events{"Crate:down"});
  EXPECT_EQ(tap({528, 594}), (Events{"Lid:down", "Lid:up", "Lid:click"}));
}

TEST_F(PointerRoutingTest, OverlayAlphaMultipliesDownTheTree) {
  engine::SceneObject& overlay = *h.get("Canvas").find_child("Overlay");
  overlay.get_component<engine::OverlayGroup>()->alpha = 0.5f;
  h.get("Canvas").add_component<engine::OverlayGroup>()->alpha = 0.4f;
  auto* img = overlay.get_component<engine::Image>();
  EXPECT_FLOAT_EQ(img->effective_alpha(), 0.5f * 0.5f * 0.4f);
  overlay.get_component<engine::OverlayGroup>()->set_enabled(false);
  EXPECT_FLOAT_EQ(img->effective_alpha(), 0.5f * 0.4f);
}

TEST_F(PointerRoutingTest, ScrollKeepsGoingAfterReleaseSlowsAndStops) {
  engine::SceneObject& content = *h.find("Canvas/Scroller/Content");
  const engine::Vec3 start = content.local_position();
  h.drag({300, 890}, {540, 900}, 6);
  const float released_at = content.local_position().x;
  EXPECT_GT(released_at, start.x + 200);
  EXPECT_EQ(content.local_position().y, start.y);  // vertical movement is off
  std::vector<float> steps;
  float last = released_at;
  for (int i = 0; i < 240; ++i) {
    h.step();
    steps.push_back(content.local_position().x - last);
    last = content.local_position().x;
  }
  EXPECT_GT(steps.front(), 0);
  for (std::size_t i = 1; i < steps.size(); ++i)
    EXPECT_LE(steps[i], steps[i - 1]) << "frame " << i;
  EXPECT_EQ(steps.back(), 0);
  EXPECT_EQ(h.get("Canvas/Scroller").get_component<engine::ScrollView>()->velocity.x, 0);
}

TEST_F(PointerRoutingTest, ScrollHeldStillBeforeReleaseDoesNotCoast) {
  engine::SceneObject& content = *h.find("Canvas/Scroller/Content");
  const auto* view = h.get("Canvas/Scroller").get_component<engine::ScrollView>();
  h.pointer_down({300, 890});
  h.step();
  for (float x : {360.0f, 420.0f, 480.0f, 540.0f}) {
    h.pointer_move({x, 890});
    h.step();
  }
  EXPECT_GT(view->velocity.x, 1000);  // a fast move
  h.advance(0.5f);                    // then the finger rests
  EXPECT_LT(std::abs(view->velocity.x), 20);
  h.pointer_up({540, 890});
  h.step();
  const float released_at = content.local_position().x;
  h.advance(1);
  EXPECT_NEAR(content.local_position().x, released_at, 5);  // a fast throw goes hundreds
}

}  // namespace

// A survey may answer many points from one look at the scene, but never from before a frame.
TEST_F(PointerRoutingTest, ASurveySeesWhatChangedInTheFramesBetweenItsQuestions) {
  engine::PointerRouter& router = engine::pointer_router();
  const engine::PointerRouter::Survey survey(router);
  engine::SceneObject& crate = h.get("Crate");
  ASSERT_EQ(router.hit({528, 450}), &crate);
  EXPECT_EQ(router.hit({100, 100}), nullptr);
  // Moved by (-428, -350) pixels: its old spot is empty, the empty corner is now the crate.
  crate.set_local_position(crate.local_position() + engine::Vec3{-428 / 108.0f, -350 / 108.0f, 0});
  h.step();
  EXPECT_EQ(router.hit({528, 450}), nullptr);
  EXPECT_EQ(router.hit({100, 100}), &crate);
}

// A survey answers from one collected list for both kinds of question; its answers are those the
// router gives point by point without one, under an overlay and without one.
TEST_F(PointerRoutingTest, ASurveyAnswersAsSingleQuestionsDo) {
  engine::PointerRouter& router = engine::pointer_router();
  const V points[] = {{528, 450},  {528, 594}, {1262, 560}, {1400, 540},
                      {1260, 540}, {100, 100}, {204, 216},  {204, 262}};
  engine::SceneObject& overlay = *h.get("Canvas").find_child("Overlay");
  for (const bool covered : {false, true}) {
    overlay.set_active(covered);
    h.step();
    std::vector<std::vector<engine::SceneObject*>> drawn;
    std::vector<engine::SceneObject*> hits;
    for (V p : points) {
      drawn.push_back(router.drawn_at(p));
      hits.push_back(router.hit(p));
    }
    const engine::PointerRouter::Survey survey(router);
    for (std::size_t i = 0; i < std::size(points); ++i) {
      EXPECT_EQ(router.hit(points[i]), hits[i]) << "point " << i << (covered ? ", covered" : "");
      EXPECT_EQ(router.drawn_at(points[i]), drawn[i]) << "point " << i;
    }
  }
}
