// What the frame loop and look-ups keep between frames follows the tree as it changes: the main
// camera, found paths and scripts, objects by name and tag, each object's activity, and which
// components get per-frame calls in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/render/camera.h"
#include "support/test_support.h"

namespace {

// Filled by the scripts below in the order the engine calls them. No fixture resets it, so each
// test that reads it clears it just before the step it checks.
std::vector<std::string> g_calls;

class Ticker : public engine::Script {
 public:
  void update() override { g_calls.push_back(object().name()); }
};

class Late : public engine::Script {
 public:
  void late_update() override { g_calls.push_back(object().name() + " late"); }
};

// A camera counts as the main one only with this tag, on an object active in the tree; the tests
// below take away one condition at a time.
engine::Camera* add_camera(engine::Engine& e, const char* name, engine::SceneObject* parent) {
  engine::SceneObject* o = e.create_object(name, parent);
  o->set_tag("MainCamera");
  return o->add_component<engine::Camera>();
}

TEST(FrameCaches, MainCameraFollowsCamerasThatComeAndGo) {
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  // Asked before any camera exists, so an answer of "none" must not be kept once one is added.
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

  // Losing the tag is enough, though the camera is still active and first in the tree.
  first->object().set_tag("Untagged");
  EXPECT_EQ(engine::Camera::main(), second);
  first->object().set_tag("MainCamera");
  // A new root goes to the end of the roots, and tree order decides between two tagged cameras.
  first->object().set_parent(nullptr);  // now after the second among the roots
  EXPECT_EQ(engine::Camera::main(), second);

  e.destroy(&second->object());
  EXPECT_EQ(engine::Camera::main(), second) << "still there until the frame ends";
  h.step();
  EXPECT_EQ(engine::Camera::main(), first);
  // Destroys the component alone; its object stays, still tagged, and must not be taken for a
  // camera.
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
  // An empty result is asked for first, so adding the component has to replace it.
  EXPECT_TRUE(e.find_objects_of_type<Ticker>().empty());
  auto* ticker = cup->add_component<Ticker>();
  EXPECT_EQ(e.find_objects_of_type<Ticker>(), std::vector<Ticker*>{ticker});

  cup->set_name("Mug");
  EXPECT_EQ(e.find("Shelf/Cup"), nullptr);
  EXPECT_EQ(e.find("Shelf/Mug"), cup);
  // Cup's own flag stays on; the hidden parent alone takes it out of both kinds of search.
  shelf->set_active(false);
  EXPECT_EQ(e.find("Mug"), nullptr);
  EXPECT_EQ(e.find_object_of_type<Ticker>(), nullptr);
  // Leaving the hidden shelf makes the object active again, with no call to set_active on it.
  cup->set_parent(nullptr);
  EXPECT_EQ(e.find("Mug"), cup);
  EXPECT_EQ(e.find_object_of_type<Ticker>(), ticker);
  e.destroy(cup);
  EXPECT_EQ(e.find("Mug"), cup) << "still there until the frame ends";
  h.step();
  EXPECT_EQ(e.find("Mug"), nullptr);
  EXPECT_TRUE(e.find_objects_of_type<Ticker>().empty());
}

TEST(FrameCaches, NamesakesAreFoundInDrawOrderAsTheyAreRenamedMovedAndFreed) {
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* box1 = e.create_object("Box");
  engine::SceneObject* box2 = e.create_object("Box");
  engine::SceneObject* lid1 = e.create_object("Lid", box1);
  engine::SceneObject* lid2 = e.create_object("Lid", box2);
  engine::SceneObject* toy = e.create_object("Toy", box2);
  EXPECT_EQ(e.find("Lid"), lid1);
  EXPECT_EQ(e.find("Box"), box1);
  EXPECT_EQ(e.find("Box/Toy"), toy) << "the first box has no toy";

  // Box2 now holds lid2, toy, lid1 in that order, and box1 is empty. "Box/Lid" therefore has to go
  // past the first Box, which has no lid, and try the second.
  lid1->set_parent(box2);  // now after the second box's lid
  EXPECT_EQ(e.find("Lid"), lid2);
  EXPECT_EQ(e.find("Box/Lid"), lid2);
  lid2->set_name("Cover");
  EXPECT_EQ(e.find("Lid"), lid1);
  EXPECT_EQ(e.find("Cover"), lid2);
  // Both lids are now called Cover, and lid2 wins because it stands earlier in box2, not because
  // it was renamed first.
  lid1->set_name("Cover");
  EXPECT_EQ(e.find("Lid"), nullptr);
  EXPECT_EQ(e.find("Cover"), lid2);
  // An inactive namesake is skipped rather than ending the search.
  lid2->set_active(false);
  EXPECT_EQ(e.find("Cover"), lid1);

  // Box1 becomes the last child of box2, and a parent comes before its children, so "Box" now
  // means box2.
  box1->set_parent(box2);  // a root moved below another: after everything there
  EXPECT_EQ(e.find("Box"), box2);
  box2->set_name("Crate");
  EXPECT_EQ(e.find("Box"), box1);
  EXPECT_EQ(e.find("Crate/Box"), box1);
  e.destroy(box1);
  h.step();
  EXPECT_EQ(e.find("Box"), nullptr);
  // The name's only holder was just freed; the look-up must give the new object and not a stale
  // pointer.
  e.create_object("Box", toy);
  EXPECT_EQ(e.find("Crate/Toy/Box"), toy->child(0)) << "a new object under a freed one's name";
}

TEST(FrameCaches, TaggedObjectsAreFoundInDrawOrderAsTagsChange) {
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* room = e.create_object("Room");
  engine::SceneObject* a = e.create_object("A", room);
  engine::SceneObject* b = e.create_object("B");
  engine::SceneObject* c = e.create_object("C", room);
  // Tagged in the order B, C, A, while the tree order is A, C, B, so the results cannot simply
  // follow the order of tagging.
  for (engine::SceneObject* o : {b, c, a})
    o->set_tag("ANCHOR");
  EXPECT_EQ(e.find_with_tag("ANCHOR"), a);
  EXPECT_EQ(e.find_all_with_tag("ANCHOR"), (std::vector<engine::SceneObject*>{a, c, b}));
  a->set_tag("Untagged");
  EXPECT_EQ(e.find_with_tag("ANCHOR"), c);
  // Room was never given a tag: "Untagged" is what a new object has, and it can be searched for
  // like any other.
  EXPECT_EQ(e.find_all_with_tag("Untagged"), (std::vector<engine::SceneObject*>{room, a}));
  room->set_active(false);
  EXPECT_EQ(e.find_all_with_tag("ANCHOR"), (std::vector<engine::SceneObject*>{b}));
  e.destroy(b);
  h.step();
  // C still has the tag, but it sits in the hidden room.
  EXPECT_EQ(e.find_with_tag("ANCHOR"), nullptr);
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
  // Switching Top off and on must not wake Leaf, because Mid between them has its own flag off.
  top->set_active(true);
  EXPECT_FALSE(leaf->active_in_hierarchy()) << "its parent is still off";
  leaf->set_parent(top);
  EXPECT_TRUE(leaf->active_in_hierarchy());
  leaf->set_parent(shelf);
  EXPECT_FALSE(leaf->active_in_hierarchy());
  shelf->set_active(true);
  EXPECT_TRUE(leaf->active_in_hierarchy());
  // Leaf left Mid earlier, so this makes no loop. The new parent is active and only Mid's own flag
  // holds it back.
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
  // Lets the scripts start, so that the step after the clear holds plain per-frame calls.
  h.step();
  g_calls.clear();
  h.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "B late"}));

  // The tree becomes B, A, C. All updates still run before any late update, so "B late" comes last
  // although B is first.
  a->set_parent(b);  // now below B: after it
  e.create_object("C", a)->add_component<Ticker>();
  g_calls.clear();
  h.step();  // C starts, then updates in this frame
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "A", "C", "B late"}));

  // Switching off one component leaves the others on B running, while switching off object A also
  // silences its child C.
  b->get_component<Ticker>()->set_enabled(false);
  a->set_active(false);
  g_calls.clear();
  h.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B late"}));
}

// Frees another root, with its scripts, from inside its update.
class Freer : public engine::Script {
 public:
  // Unlike destroy(), which waits for the frame to end, this frees the object in the middle of the
  // update pass. Once it is gone find() returns null, so later frames only record the name.
  void update() override {
    g_calls.push_back(object().name());
    if (engine::SceneObject* doomed = engine::Engine::current().find("Doomed"))
      engine::Engine::current().release_root(doomed);  // the owner it returns goes at once
  }
};

TEST(FrameCaches, AScriptFreedDuringTheUpdatesIsNotCalled) {
  engine::register_type<Ticker>("Ticker");
  engine::register_type<Freer>("Freer");
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  // Creation order matters: Freer has to update before Doomed for the ticker there to be freed
  // while its call is still due. Last shows that the pass goes on past the gap.
  e.create_object("First")->add_component<Freer>();
  e.create_object("Doomed")->add_component<Ticker>();
  e.create_object("Last")->add_component<Ticker>();
  g_calls.clear();
  h.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"First", "Last"}));
}

TEST(FrameCaches, ComponentsAreFoundByTheirClassesAndInterfaces) {
  engine::register_type<Ticker>("Ticker");
  engine::register_type<Late>("Late");
  engine::Harness h(test_support::options());
  engine::Engine& e = h.engine();
  engine::SceneObject* o = e.create_object("O");
  o->add_component<engine::Camera>();
  auto* late = o->add_component<Late>();
  // Asked twice: the second answer comes from what the first one learnt of each type.
  for (int round = 0; round < 2; ++round) {
    // A base class finds the derived script. The camera comes first on the object but is no
    // Script, so it is passed over.
    EXPECT_EQ(o->get_component<engine::Script>(), late);
    EXPECT_EQ(o->get_component<Ticker>(), nullptr);
    EXPECT_EQ(o->get_components<engine::Component>().size(), 2u);
  }
  auto* ticker = e.create_object("P")->add_component<Ticker>();
  EXPECT_EQ(ticker->object().get_component<engine::Script>(), ticker);
  // Two different script types, listed in tree order: O before P.
  EXPECT_EQ(e.find_objects_of_type<engine::Script>(), (std::vector<engine::Script*>{late, ticker}));
}

}  // namespace
