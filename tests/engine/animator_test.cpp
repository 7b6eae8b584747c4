// The animator on a real template: states and their lengths, triggers, bools, exit times,
// property tracks and events.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/content_error.h"
#include "engine/core/script.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_group.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

// Plays the Prefabs/Animated template frame by frame and reads back the animator's state and the
// properties its tracks write. Events in the description call AnimEvents, which logs into this
// shared list, and the fixture empties it before creating the template. Triggers and bools are
// only recorded when set, and a transition follows on the next step, whereas play and reactivation
// take effect at once. The last two tests build their own animators to check broken descriptions
// and reading ahead.
std::vector<std::string> g_events;

class AnimEvents : public engine::Script {
 public:
  // Binds the names that a description's events use to these methods. Tick takes its number from
  // the event, as in "Tick 7".
  static void describe(engine::TypeBuilder<AnimEvents>& t) {
    t.method("Opened", &AnimEvents::Opened).method("Tick", &AnimEvents::Tick);
  }
  void Opened() { g_events.push_back("Opened"); }
  void Tick(int n) { g_events.push_back("Tick " + std::to_string(n)); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The type is registered before instantiate so that the template can name it. The closing step
  // runs one frame, and the tests start from the default state.
  void SetUp() override {
    engine::register_type<AnimEvents>("AnimEvents");
    g_events.clear();
    root = h.engine().instantiate("Prefabs/Animated");
    anim = root->get_component<engine::Animator>();
    h.step();
  }
  // Steps until the animator leaves `state`, at most `limit` frames; returns the frames taken.
  int frames_in(const std::string& state, int limit = 1000) {
    // The state is checked before each step, so a state already left gives 0 and one that does not
    // end gives the limit.
    int n = 0;
    while (anim->current_state() == state && n < limit) {
      h.step();
      ++n;
    }
    return n;
  }
  float panel_alpha() const {
    return root->find_child("Panel")->get_component<engine::OverlayGroup>()->alpha;
  }

  engine::Harness h{test_support::options()};
  // Both point into the scene that h holds, so the tests do not delete them.
  engine::SceneObject* root = nullptr;
  engine::Animator* anim = nullptr;
};

TEST_F(AnimatorTest, DefaultStateLoopsItsTrack) {
  EXPECT_EQ(anim->current_state(), "Idle");
  EXPECT_FLOAT_EQ(anim->current_state_length(), 1.0f);
  h.advance(1.2f);  // into the second loop: the turn starts again from 0
  // With the step from SetUp about 1.22 s have passed, which puts the turn near 78 degrees. One
  // frame is 6 degrees, so the tolerance of 0.5 also catches a slip of a single frame.
  EXPECT_NEAR(root->local_rotation(), std::fmod(h.time_s(), 1.0f) * 360, 0.5f);
  EXPECT_LT(root->local_rotation(), 120);
}

TEST_F(AnimatorTest, TriggerStartsAStateAndIsConsumed) {
  anim->set_trigger("tOpen");
  EXPECT_TRUE(anim->trigger_set("tOpen"));
  h.step();
  EXPECT_EQ(anim->current_state(), "Open");
  EXPECT_FALSE(anim->trigger_set("tOpen"));
  EXPECT_FLOAT_EQ(anim->current_state_length(), 0.5f);
  // The frame that enters Open shows the state at time 0, before any fade.
  EXPECT_FLOAT_EQ(panel_alpha(), 0);
  // Half of the 0.5 s state. Alpha moves about 0.033 a frame, so the tolerance of 0.04 allows one
  // frame of slip.
  h.advance(0.25f);
  EXPECT_NEAR(panel_alpha(), 0.5f, 0.04f);
  EXPECT_NEAR(root->local_scale().x, 0.75f, 0.02f);
  EXPECT_NEAR(root->local_scale().y, 0.75f, 0.02f);
}

TEST_F(AnimatorTest, TriggerNoTransitionWantsStaysSetUntilOneDoesOrItIsReset) {
  // Set before tOpen on purpose: the order of the calls does not decide which transition is taken.
  anim->set_trigger("tClose");
  anim->set_trigger("tOpen");
  anim->set_trigger("tNobody");
  h.step();
  // The first transition in file order that holds wins; the other trigger waits.
  EXPECT_EQ(anim->current_state(), "Open");
  EXPECT_TRUE(anim->trigger_set("tClose"));
  // Only one transition was taken in the last frame, so the waiting tClose acts in this one, now
  // from Open.
  h.step();
  EXPECT_EQ(anim->current_state(), "Closed");
  EXPECT_FALSE(anim->trigger_set("tClose"));

  // play changes the state but leaves triggers alone: tNobody, set before it, is still set at the
  // end.
  anim->play("Shown");
  anim->set_trigger("tOpen");  // nothing leaves Shown on tOpen
  // Longer than Shown's two-second loop, so the trigger is seen to survive a restart of the loop
  // as well.
  h.advance(3);
  EXPECT_EQ(anim->current_state(), "Shown");
  EXPECT_TRUE(anim->trigger_set("tOpen"));
  EXPECT_TRUE(anim->trigger_set("tNobody"));
  anim->reset_trigger("tOpen");
  EXPECT_FALSE(anim->trigger_set("tOpen"));
}

TEST_F(AnimatorTest, ExitTimeEndsAStateAfterItsLengthAndFiresItsEvents) {
  anim->set_trigger("tOpen");
  h.step();
  const int frames = frames_in("Open");
  EXPECT_EQ(frames, 30);  // 0.5 s at 60 Hz
  EXPECT_EQ(anim->current_state(), "Shown");
  EXPECT_FLOAT_EQ(panel_alpha(), 1);
  // "Opened" at the end of Open, then "Tick" as Shown begins.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Opened", "Tick 7"}));
  // Shown ticks at 0, 2 and 4 s. The first tick is already in the list, and the extra 0.01 s
  // carries the clock past the third, so 2 + 2 entries make 4.
  h.advance(4.01f);
  EXPECT_EQ(g_events.size(), 4u) << "Tick once per two-second loop";
}

TEST_F(AnimatorTest, BoolsDriveTransitionsBothWays) {
  anim->play("Shown");
  EXPECT_FALSE(anim->get_bool("bPointerIn"));
  anim->set_bool("bPointerIn", true);
  h.step();
  EXPECT_EQ(anim->current_state(), "Pressed");
  auto* glow = root->find_child("Panel/Glow");
  EXPECT_TRUE(glow->active_self());
  h.advance(0.1f);
  EXPECT_NEAR(glow->get_component<engine::Image>()->color.r, 0.5f, 0.1f);
  EXPECT_NEAR(root->find_child("Panel")->local_position().x, -1.5f, 0.2f);
  // Now 0.25 s into Pressed: the tracks have switched the glow off and left it at its last colour,
  // while the state itself goes on.
  h.advance(0.15f);
  EXPECT_FALSE(glow->active_self());
  EXPECT_EQ(glow->get_component<engine::Image>()->color, (engine::Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(anim->current_state(), "Pressed") << "a bool that still holds keeps the state";
  // Unlike a trigger, a bool is not used up by the transition it caused, so it must be cleared to
  // let the state go back.
  anim->set_bool("bPointerIn", false);
  h.step();
  EXPECT_EQ(anim->current_state(), "Shown");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtItsStart) {
  // Turns the root away from 0 first, so the checks below show that playing the current state
  // rewinds it and applies the rotation without a step.
  h.advance(0.5f);
  anim->play("Idle");
  EXPECT_FLOAT_EQ(anim->state_time(), 0);
  EXPECT_FLOAT_EQ(root->local_rotation(), 0);
  // Announced before the call because an unknown state is logged as an error, not thrown, and the
  // current state stays.
  h.expect_error("no state Nowhere");
  anim->play("Nowhere");
  EXPECT_EQ(anim->current_state(), "Idle");
  EXPECT_TRUE(h.log().contains("no state Nowhere"));
}

TEST_F(AnimatorTest, ShownAgainStartsOverFromItsDefaultState) {
  anim->play("Shown");
  anim->set_bool("bPointerIn", true);
  // Hidden and shown with no step between: waking alone brings back the default state and clears
  // the bool.
  root->set_active(false);
  root->set_active(true);
  EXPECT_EQ(anim->current_state(), "Idle");
  EXPECT_FALSE(anim->get_bool("bPointerIn"));
}

TEST(AnimatorFileTest, BadDescriptionNamesTheFile) {
  // Wrong shapes, wrong types, a negative length, duplicate names and an unknown property. 1e39 is
  // valid JSON but beyond the largest float, about 3.4e38. In the last two, JSON turns \n into a
  // real line break, so a message quoting the name raw would spread over two lines.
  const char* const bad[] = {
      "[]",
      R"({ "states": {} })",
      R"({ "states": [3] })",
      R"({ "states": [{ "length": 1 }] })",
      R"({ "states": [{ "name": "A", "loop": "yes" }] })",
      R"({ "states": [{ "name": "A", "tracks": [{ "path": 3, "property": "alpha", "keys": [[0, 1]] }] }] })",
      R"({ "states": [{ "name": "A", "tracks": [{ "property": "alpha", "keys": 1 }] }] })",
      R"({ "states": [{ "name": "A", "events": [{ "time": 0.1, "method": 7 }] }] })",
      R"({ "states": [{ "name": "A", "length": "long" }] })",
      R"({ "states": [{ "name": "A", "length": -1 }] })",
      R"({ "states": [{ "name": "A", "tracks": [{ "property": "alpha", "keys": [[1e39, 1]] }] }] })",
      R"({ "states": [{ "name": "A" }], "bools": ["bOn"] })",
      R"({ "states": [{ "name": "A" }], "transitions": [{ "to": "A", "trigger": 1 }] })",
      R"({ "states": [{ "name": "A" }], "transitions": [{ "to": "A", "exit": "soon" }] })",
      R"({ "states": [{ "name": "A\nB" }, { "name": "A\nB" }] })",
      R"({ "states": [{ "name": "A", "tracks": [{ "property": "al\npha", "keys": [[0, 1]] }] }] })",
  };
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Animations");
  engine::Harness::Options o = test_support::options();
  // Put ahead of the usual roots, which stay in the list behind it.
  o.resource_roots.insert(o.resource_roots.begin(), dir.path());
  engine::Harness h(o);
  int n = 0;
  auto expect_named = [&](const std::string& path, const std::string& text) {
    auto* a = h.engine().create_object("bad")->add_component<engine::Animator>();
    // Set before the first step, since that frame wakes the animator and reads the file.
    a->controller = path;
    try {
      h.step();
      ADD_FAILURE() << text << " loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
    a->object().set_active(false);  // a failed frame leaves it in the scene
    // Clears the case away, or the next one's step would meet this broken animator again.
    h.engine().destroy(&a->object());
    h.step();
  };
  expect_named("Animations/Missing", "a missing file");
  for (const char* text : bad) {
    // A fresh path for each text, because a description is read once per path and a reused one
    // could be answered from an earlier read.
    const std::string path = "Animations/Bad" + std::to_string(n++);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // animator loads it.
    std::ofstream(dir.path() / (path + ".json")) << text;
    expect_named(path, text);
  }
}

// Popups read their animators' descriptions before they are first shown.
TEST(AnimatorFileTest, ReadAheadReadsEachFileOnceLeavesTheAnimatorAsleepAndABrokenFileForWaking) {
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Animations");
  std::ofstream(dir.path() / "Animations/Broken.json") << R"({ "states": [] })";
  engine::Harness::Options o = test_support::options();
  o.resource_roots.insert(o.resource_roots.begin(), dir.path());
  engine::Harness h(o);
  auto hidden_animator = [&](const char* controller) {
    engine::SceneObject* obj = h.engine().create_object("hidden");
    // Hidden before the component is added, so the animator does not wake while its controller is
    // still unset.
    obj->set_active(false);
    auto* a = obj->add_component<engine::Animator>();
    a->controller = controller;
    return a;
  };
  engine::Animator* first = hidden_animator("Animations/Panel");
  engine::Animator* second = hidden_animator("Animations/Panel");
  // True means this call read the file. The repeat and the second animator on the same path get
  // false, because the description is already there for both.
  EXPECT_TRUE(first->read_ahead());
  EXPECT_FALSE(first->read_ahead());
  EXPECT_FALSE(second->read_ahead());
  // An empty name shows that reading ahead has not started any state.
  EXPECT_EQ(first->current_state(), "");
  first->object().set_active(true);
  EXPECT_EQ(first->current_state(), "Idle");

  engine::Animator* broken = hidden_animator("Animations/Broken");
  // The error is held back here and comes out of set_active below, when the animator wakes and
  // needs the description.
  EXPECT_NO_THROW(broken->read_ahead());
  try {
    broken->object().set_active(true);
    ADD_FAILURE() << "a broken description woke";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Animations/Broken"), std::string::npos) << e.what();
  }
}

}  // namespace
