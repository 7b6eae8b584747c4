// What the frame loop and look-ups keep between frames follows the tree as it changes: the main
// camera, found paths and scripts, each object's activity, and which components get per-frame
// calls in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/render/camera.h"
#include "support/test_support.h"

namespace {

std::vector<std::string> g_calls;

class Ticker : public engine::Script {
 public:
  void update() override { g_calls.push_back(object().name()); }
};

class Late : public engine::Script {
 public:
  void late_update() override { g_calls.push_back(object().name() + " late"); }
};

engine::Camera* add_camera(engine::Engine& e, const char* name, engine::SceneObject* parent) {
  engine::SceneObject* o = e.create_object(name, parent);
  o->set_tag("MainCamera");
  return o->add_component<engine::Camera>();
}

TEST(FrameCaches, MainCameraFollowsCamerasThatComeAndGo) {
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::SceneObject* rig = e.create_object("Rig");
  engine::Camera* first = add_camera(e, "First", rig);
  EXPECT_EQ(engine::Camera::main(), first);

  rig->set_active(false);  // through a parent
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::Camera* second = add_camera(e, "Second", nullptr);
  EXPECT_EQ(engine::Camera::main(), second);
  rig->set_active(true);  // earlier in the tree wins again
  EXPECT_EQ(engine::Camera::main(), first);

  first->object().set_tag("Untagged");
  EXPECT_EQ(engine::Camera::main(), second);
  first->object().set_tag("MainCamera");
  first->object().set_parent(nullptr);  // now after the second among the roots
  EXPECT_EQ(engine::Camera::main(), second);

  e.destroy(&second->object());
  EXPECT_EQ(engine::Camera::main(), second) << "still there until the frame ends";
  h.step();
  EXPECT_EQ(engine::Camera::main(), first);
  e.destroy(first);
  h.step();
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST(FrameCaches, FoundPathsAndScriptsFollowNamesActivityAndMoves) {
  engine::register_type<Ticker>("Ticker");
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* shelf = e.create_object("Shelf");
  engine::SceneObject* cup = e.create_object("Cup", shelf);
  EXPECT_EQ(e.find("Shelf/Cup"), cup);
  EXPECT_TRUE(e.find_objects_of_type<Ticker>().empty());
  auto* ticker = cup->add_component<Ticker>();
  EXPECT_EQ(e.find_objects_of_type<Ticker>(), std::vector<Ticker*>{ticker});

  cup->set_name("Mug");
  EXPECT_EQ(e.find("Shelf/Cup"), nullptr);
  EXPECT_EQ(e.find("Shelf/Mug"), cup);
  shelf->set_active(false);
  EXPECT_EQ(e.find("Mug"), nullptr);
  EXPECT_EQ(e.find_object_of_type<Ticker>(), nullptr);
  cup->set_parent(nullptr);
  EXPECT_EQ(e.find("Mug"), cup);
  EXPECT_EQ(e.find_object_of_type<Ticker>(), ticker);
  e.destroy(cup);
  EXPECT_EQ(e.find("Mug"), cup) << "still there until the frame ends";
  h.step();
  EXPECT_EQ(e.find("Mug"), nullptr);
  EXPECT_TRUE(e.find_objects_of_type<Ticker>().empty());
}

TEST(FrameCaches, ActivityFollowsFlagsAndMoves) {
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* top = e.create_object("Top");
  engine::SceneObject* mid = e.create_object("Mid", top);
  engine::SceneObject* leaf = e.create_object("Leaf", mid);
  engine::SceneObject* shelf = e.create_object("Shelf");
  shelf->set_active(false);

  mid->set_active(false);
  top->set_active(false);
  top->set_active(true);
  EXPECT_FALSE(leaf->active_in_hierarchy()) << "its parent is still off";
  leaf->set_parent(top);
  EXPECT_TRUE(leaf->active_in_hierarchy());
  leaf->set_parent(shelf);
  EXPECT_FALSE(leaf->active_in_hierarchy());
  shelf->set_active(true);
  EXPECT_TRUE(leaf->active_in_hierarchy());
  mid->set_parent(leaf);
  EXPECT_FALSE(mid->active_in_hierarchy()) << "its own flag is off";
  mid->set_active(true);
  EXPECT_TRUE(mid->active_in_hierarchy());
}

TEST(FrameCaches, PerFrameCallsFollowTheTreeOrder) {
  engine::register_type<Ticker>("Ticker");
  engine::register_type<Late>("Late");
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* a = e.create_object("A");
  engine::SceneObject* b = e.create_object("B");
  a->add_component<Ticker>();
  b->add_component<Ticker>();
  b->add_component<Late>();
  h.step();
  g_calls.clear();
  h.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "B late"}));

  a->set_parent(b);  // now below B: after it
  e.create_object("C", a)->add_component<Ticker>();
  g_calls.clear();
  h.step();  // C starts, then updates in this frame
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "A", "C", "B late"}));

  b->get_component<Ticker>()->set_enabled(false);
  a->set_active(false);
  g_calls.clear();
  h.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B late"}));
}

}  // namespace
