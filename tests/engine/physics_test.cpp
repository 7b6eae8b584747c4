// Collider shapes in world space and the circle query with its layer filter.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "support/test_support.h"

namespace {

using engine::Vec2;

class PhysicsTest : public ::testing::Test {
 protected:
  template <class C>
  C& make(const char* name, Vec2 at = {}, engine::SceneObject* parent = nullptr) {
    auto* o = h.engine().create_object(name, parent);
    o->set_local_position({at.x, at.y, 0});
    return *o->add_component<C>();
  }
  engine::Harness h{test_support::options()};
};

struct Probe {
  Vec2 center;
  float radius;
  bool hit;
};

void expect_probes(const engine::Collider2D& c, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(c.overlaps_circle(p.center, p.radius), p.hit)
        << c.object().name() << " at (" << p.center.x << ", " << p.center.y << ") r " << p.radius;
}

TEST_F(PhysicsTest, CircleQueryAgainstEachShape) {
  auto& box = make<engine::BoxCollider2D>("box");
  box.size = {2, 1};
  expect_probes(box, {{{1.4f, 0}, 0.5f, true},
                      {{1.6f, 0}, 0.5f, false},
                      {{0, 0}, 0.01f, true},         // centre inside
                      {{1.25f, 0.75f}, 0.4f, true},  // near a corner
                      {{1.4f, 0.9f}, 0.4f, false}});

  auto& circle = make<engine::CircleCollider2D>("circle", {5, 0});
  circle.radius = 1;
  expect_probes(circle, {{{6.4f, 0}, 0.5f, true}, {{6.6f, 0}, 0.5f, false}});

  // A right triangle; the query near its long edge measures the distance to that edge (0.707).
  auto& tri = make<engine::PolygonCollider2D>("triangle", {-5, 0});
  tri.points = {{0, 0}, {2, 0}, {0, 2}};
  expect_probes(
      tri,
      {{{-4.5f, 0.5f}, 0.01f, true}, {{-3.5f, 1.5f}, 0.75f, true}, {{-3.5f, 1.5f}, 0.65f, false}});
  EXPECT_TRUE(tri.contains({-4.5f, 0.5f}));
  EXPECT_FALSE(tri.contains({-3.5f, 1.5f}));
}

TEST_F(PhysicsTest, ConcavePolygonLeavesItsNotchOut) {
  auto& l = make<engine::PolygonCollider2D>("L");
  l.points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  EXPECT_TRUE(l.contains({0.5f, 2.5f}));
  EXPECT_TRUE(l.contains({2.5f, 0.5f}));
  EXPECT_FALSE(l.contains({2, 2}));
  EXPECT_FALSE(l.overlaps_circle({2.2f, 2.2f}, 0.5f));
}

TEST_F(PhysicsTest, ShapesFollowRotationScaleAndOffset) {
  // A parent stretched along x with a child turned a quarter: the child's local y axis lies along
  // world x and carries the parent's stretch.
  auto* parent = h.engine().create_object("parent");
  parent->set_local_scale({2, 1, 1});
  auto& box = make<engine::BoxCollider2D>("box", {}, parent);
  box.object().set_local_rotation(90);
  EXPECT_TRUE(box.contains({0.9f, 0}));
  EXPECT_FALSE(box.contains({0, 0.6f}));

  // Offset is in local space: turned with the object and scaled with it.
  auto& turned = make<engine::BoxCollider2D>("turned", {10, 0});
  turned.object().set_local_rotation(90);
  turned.object().set_local_scale({2, 2, 1});
  turned.offset = {1, 0};
  turned.size = {0.5f, 0.5f};
  EXPECT_TRUE(turned.contains({10, 2}));
  EXPECT_FALSE(turned.contains({12, 0}));

  // A circle takes the larger axis scale.
  auto& circle = make<engine::CircleCollider2D>("circle", {-10, 0});
  circle.object().set_local_scale({1, 3, 1});
  circle.offset = {0, 1};
  EXPECT_TRUE(circle.contains({-8.6f, 3}));
  EXPECT_FALSE(circle.contains({-10, 4.6f}));

  // Rotated box against a circle: a 45° square reaches √2/2 along the axes.
  auto& diamond = make<engine::BoxCollider2D>("diamond", {0, 10});
  diamond.object().set_local_rotation(45);
  expect_probes(diamond, {{{0.9f, 10}, 0.2f, true}, {{0.6f, 10.6f}, 0.2f, false}});
}

TEST_F(PhysicsTest, OverlapAllFiltersByLayerActivityAndEnabled) {
  auto& e = h.engine();
  const int trash = e.layer_index("Trash"), tool = e.layer_index("Tool1Interact");
  auto& a = make<engine::CircleCollider2D>("a");
  a.object().set_layer(trash);
  auto& b = make<engine::BoxCollider2D>("b");
  b.object().set_layer(tool);
  auto& child = make<engine::CircleCollider2D>("child", {0.2f, 0}, &a.object());
  child.object().set_layer(trash);
  auto& disabled = make<engine::CircleCollider2D>("disabled");
  disabled.object().set_layer(trash);
  disabled.set_enabled(false);
  auto& hidden = make<engine::CircleCollider2D>("hidden", {}, &a.object());
  hidden.object().set_layer(trash);
  hidden.object().set_active(false);
  auto& far = make<engine::CircleCollider2D>("far", {9, 9});
  far.object().set_layer(trash);

  using Hits = std::vector<engine::Collider2D*>;
  EXPECT_EQ(engine::overlap_circle_all({0, 0}, 0.5f), (Hits{&a, &child, &b}));
  EXPECT_EQ(engine::overlap_circle_all({0, 0}, 0.5f, engine::layer_mask({"Trash"})),
            (Hits{&a, &child}));
  EXPECT_EQ(engine::overlap_circle_all({0, 0}, 0.5f, engine::layer_mask({"Tool1Interact"})),
            (Hits{&b}));
  EXPECT_EQ(engine::overlap_circle_all({0, 0}, 0.5f, engine::layer_mask({"Nobody"})), Hits{});
  EXPECT_EQ(engine::layer_mask({"Trash", "Tool1Interact"}), (1 << trash) | (1 << tool));
}

}  // namespace
