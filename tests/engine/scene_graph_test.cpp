// The scene graph as scripts rely on it: look-ups, deferred destruction, messages, scene loads,
// templates and re-parenting.
#include <gtest/gtest.h>

#include "engine/core/content_error.h"
#include "engine/core/field_codec.h"
#include "engine/core/script.h"
#include "support/test_support.h"

namespace {

struct Counts {
  int awake = 0, start = 0, destroy = 0, loaded = 0, quit = 0;
  std::vector<engine::Vec3> hits;
};
Counts g;

class Recorder : public engine::Script {
 public:
  engine::ObjRef target;
  static void describe(engine::TypeBuilder<Recorder>& t) {
    t.field("target", &Recorder::target).method("Hit", &Recorder::Hit);
  }
  void awake() override { ++g.awake; }
  void start() override { ++g.start; }
  void on_destroy() override { ++g.destroy; }
  void on_scene_loaded(const std::string&) override { ++g.loaded; }
  void on_application_quit() override { ++g.quit; }
  void Hit(engine::Vec3 at) { g.hits.push_back(at); }
};

// Leaves its parent in its first wake, as a script that lives for the whole run does.
class Survivor : public engine::Script {
 public:
  void awake() override { engine::Engine::current().dont_destroy_on_load(&object()); }
};

// Takes its partner with it.
class Partner : public engine::Script {
 public:
  engine::ObjRef partner;
  void on_destroy() override { engine::destroy(partner.get()); }
};

class SceneGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::register_type<Recorder>("Recorder");
    engine::register_type<Survivor>("Survivor");
    engine::register_type<Partner>("Partner");
    g = {};
    h.load_scene("First");
  }
  engine::Harness h{test_support::options()};
};

TEST_F(SceneGraphTest, LookUpsSeeActiveObjectsOnly) {
  EXPECT_NE(h.find("Canvas/Panel"), nullptr);
  EXPECT_NE(h.find("Panel"), nullptr);
  EXPECT_EQ(h.find("Canvas/Panel/Hidden"), nullptr);
  EXPECT_EQ(h.find("Hidden"), nullptr);
  // A child look-up from an object still sees inactive children.
  EXPECT_NE(h.find("Panel")->find_child("Hidden"), nullptr);
  EXPECT_EQ(h.engine().find_all_with_tag("ANCHOR").size(), 1u);
  h.find("Panel")->find_child("Hidden")->set_active(true);
  EXPECT_EQ(h.engine().find_all_with_tag("ANCHOR").size(), 2u);
  // An inactive namesake earlier on the path does not hide the active one.
  for (const char* path : {"Canvas/Twin/Leaf", "Twin/Leaf", "Canvas/./Twin//Leaf"}) {
    ASSERT_NE(h.find(path), nullptr) << path;
    EXPECT_EQ(h.find(path)->tag(), "Found") << path;
  }
  h.find("Canvas")->set_active(false);
  EXPECT_EQ(h.find("Spot"), nullptr);
  EXPECT_EQ(h.find("Twin/Leaf"), nullptr);
}

TEST_F(SceneGraphTest, ScriptsHearOfTheApplicationQuittingOnce) {
  h.engine().notify_application_quit();  // the window closes…
  h.engine().notify_application_quit();  // …and the program shuts down
  EXPECT_EQ(g.quit, 2);                  // once for each of the two scripts
}

TEST_F(SceneGraphTest, FieldsReferToObjectsByPath) {
  auto* rec = h.get("Main Camera").get_component<Recorder>();
  ASSERT_TRUE(rec->target);
  EXPECT_EQ(rec->target->name(), "Panel");
}

TEST_F(SceneGraphTest, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
  engine::SceneObject* panel = h.find("Panel");
  engine::ObjRef hidden = panel->find_child("Hidden");
  auto* rec = h.get("Main Camera").get_component<Recorder>();
  h.engine().destroy(panel);
  EXPECT_EQ(h.find("Panel"), panel);  // still there, still found
  h.step();
  EXPECT_EQ(h.find("Panel"), nullptr);
  EXPECT_FALSE(hidden);
  EXPECT_FALSE(rec->target);  // references turn null, never dangle

  // What goes in a destruction goes in the same frame.
  auto* a = h.engine().create_object("A")->add_component<Partner>();
  engine::ObjRef b = h.engine().create_object("B");
  a->partner = b.get();
  h.engine().destroy(&a->object());
  h.step();
  EXPECT_FALSE(b);
}

TEST_F(SceneGraphTest, MessagesReachEveryReceiverAndAreIgnoredElsewhere) {
  EXPECT_EQ(h.get("Keeper").send_message("Hit", engine::Vec3{1, 2, 3}), 1);
  EXPECT_EQ(h.get("Keeper").send_message("NoSuchMethod"), 0);
  EXPECT_EQ(h.get("Spot").send_message("Hit", engine::Vec3{}), 0);
  EXPECT_FALSE(h.log().contains("has no receiver"));
  ASSERT_EQ(g.hits.size(), 1u);
  EXPECT_EQ(g.hits[0], (engine::Vec3{1, 2, 3}));

  // A receiver that cannot take the argument is not called, and says so in one line.
  h.expect_error("cannot take");
  auto* rec = h.get("Keeper").get_component<Recorder>();
  h.get("Keeper").send_message("Hit", std::string("sock"));
  rec->invoke("Hit", 0);
  h.step();
  EXPECT_EQ(g.hits.size(), 1u);
  EXPECT_TRUE(h.log().contains("Keeper: Recorder.Hit cannot take a text; not called"));
  EXPECT_TRUE(h.log().contains("Keeper: Recorder.Hit cannot take nothing; not called"));

  // One that must be heard says so when nobody hears it.
  EXPECT_EQ(h.get("Keeper").send_required_message("Hit", engine::Vec3{}), 1);
  h.expect_error("has no receiver");
  EXPECT_EQ(h.get("Spot").send_required_message("Hit", engine::Vec3{}), 0);
  EXPECT_TRUE(h.log().contains("message Hit to " + h.get("Spot").path() + " has no receiver"));
}

TEST_F(SceneGraphTest, MarkedObjectsSurviveSceneLoads) {
  h.step();
  EXPECT_EQ(g.start, 2);
  h.engine().dont_destroy_on_load(h.find("Keeper"));
  g.loaded = 0;
  h.engine().load_scene("Second");
  EXPECT_NE(h.find("Canvas"), nullptr);  // the switch waits for the end of the frame
  h.step();
  EXPECT_EQ(h.engine().scene_name(), "Second");
  EXPECT_EQ(h.find("Canvas"), nullptr);
  EXPECT_NE(h.find("Keeper"), nullptr);
  EXPECT_NE(h.find("Fresh"), nullptr);
  EXPECT_EQ(g.destroy, 1);
  EXPECT_EQ(g.loaded, 2);  // the survivor and the new scene's script hear of the load
  h.step();
  EXPECT_EQ(g.start, 3);
}

TEST_F(SceneGraphTest, TemplatesInstantiateWithInternalReferences) {
  engine::SceneObject* spot = h.find("Spot");
  engine::SceneObject* pair = h.engine().instantiate("Prefabs/Pair", spot);
  EXPECT_EQ(pair->parent(), spot);
  auto* rec = pair->get_component<Recorder>();
  ASSERT_TRUE(rec->target);
  EXPECT_EQ(rec->target->name(), "Right");
  EXPECT_FLOAT_EQ(pair->find_child("Right")->world_position().x, 2.0f);
  EXPECT_THROW(h.engine().instantiate("Prefabs/Missing"), engine::ContentError);
}

TEST_F(SceneGraphTest, AChildThatLeavesForTheRootOnWakingDoesNotSkipItsSibling) {
  const int before = g.awake;
  engine::SceneObject* holder = h.engine().instantiate("Prefabs/Survivors");
  EXPECT_EQ(g.awake, before + 1);
  EXPECT_EQ(holder->child_count(), 1u);
  EXPECT_EQ(h.get("Lasting").parent(), nullptr);
}

TEST_F(SceneGraphTest, ReparentingKeepsWorldPlacement) {
  engine::SceneObject* panel = h.find("Panel");
  engine::SceneObject* spot = h.find("Spot");
  panel->set_local_rotation(90);
  panel->set_local_scale({2, 2, 1});
  spot->set_world_position({5, 5, 0});
  spot->set_local_rotation(30);
  spot->set_parent(panel, true);
  EXPECT_NEAR(spot->world_position().x, 5, 1e-4);
  EXPECT_NEAR(spot->world_position().y, 5, 1e-4);
  EXPECT_NEAR(spot->world_rotation(), 30, 1e-4);
  EXPECT_NEAR(spot->lossy_scale().x, 1, 1e-4);
  spot->rotate(10);
  EXPECT_NEAR(spot->world_rotation(), 40, 1e-4);
}

}  // namespace

namespace {

TEST_F(SceneGraphTest, ABackgroundLoadSwitchesOnALaterFrameWhenAllowed) {
  auto load = h.engine().load_scene_async("Second");
  load->allow_activation = false;
  h.step();
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  h.step(3);
  EXPECT_EQ(h.engine().scene_name(), "First");  // waits for activation
  load->allow_activation = true;
  h.step();
  EXPECT_TRUE(load->done);
  EXPECT_EQ(h.engine().scene_name(), "Second");
}

}  // namespace

namespace {

class Impostor : public engine::Script {};

TEST(TypeRegistryDeathTest, TwoTypesUnderOneNameStopWithOneLine) {
  engine::register_type<Recorder>("Recorder");
  EXPECT_DEATH(engine::register_type<Impostor>("Recorder"),
               "two component types are registered as Recorder");
}

}  // namespace
