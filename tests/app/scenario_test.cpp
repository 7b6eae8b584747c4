// Scenario steps with odd arguments stop the run with one line naming the step and the problem.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "game/state/items_data.h"
#include "support/game_support.h"

namespace {

// Runs short scenario scripts through app::ScenarioRunner and checks its verdict, its failure text
// and the game state left behind. Each script is a string stream, and each runner gets a callback
// that steps the test's own harness, so the scenario and the assertions share one engine. BadStep
// pairs a script line with a piece of the message it must produce, and one parameterised test goes
// through that table. The remaining tests play valid steps in room 1 and look at snapping, moving
// on to the next room, and touches.
struct BadStep {
  const char* line;
  const char* expected;
  friend void PrintTo(const BadStep& b, std::ostream* os) { *os << b.line; }
};

class ScenarioStepTest : public ::testing::TestWithParam<BadStep> {};

// BadStep holds bare pointers, so text built at run time must live in objects that outlast the
// tests. A temporary string's c_str() in the table would dangle.
const std::string kPastLastRoom = "room " + std::to_string(game::ItemsData::kRoomCount + 1);
const std::string kRoomRange = "rooms are 1 to " + std::to_string(game::ItemsData::kRoomCount);

TEST_P(ScenarioStepTest, FailsWithOneLineNamingTheStep) {
  engine::Harness h(test_support::options());
  h.load_scene("Bare");
  std::ostringstream out;
  // No touch callback follows the nullptr here, which is why "finger 1 up" in the table expects
  // "no touch screen here".
  app::ScenarioRunner runner(h.engine(), {[&h](int n) { h.step(n); }, nullptr}, out);
  // The comment and the blank line count as lines, so the bad step is reported as step 3.
  std::istringstream in(std::string("# a comment\n\n") + GetParam().line + "\n");
  std::string failure;
  ASSERT_FALSE(runner.run(in, failure));
  // Position 0 means the message starts with this prefix, for instance "step 3 (room x): ".
  EXPECT_EQ(failure.find(std::string("step 3 (") + GetParam().line + "): "), 0u) << failure;
  EXPECT_NE(failure.find(GetParam().expected), std::string::npos) << failure;
}

// Several values would slip past a careless parser: nan compares false with both ends of a range,
// 1.5 and 2.5 begin with a valid integer, and 99999999999 does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Odd, ScenarioStepTest,
    ::testing::Values(
        BadStep{"room x", "wants a room number"},
        BadStep{kPastLastRoom.c_str(), "wants a room number"},
        BadStep{"room 1.5", kRoomRange.c_str()}, BadStep{"wait nan", "wants seconds"},
        BadStep{"wait -1", "wants seconds"}, BadStep{"wait 1e30", "wants seconds"},
        BadStep{"wait", "missing seconds"}, BadStep{"tap Nowhere", "no active object at Nowhere"},
        BadStep{"tap @1;2", "bad point"}, BadStep{"tap @1,2,3", "bad point"},
        BadStep{"jump", "unknown step jump"},
        BadStep{"drag @0,0 @1,1 99999999999", "wants steps from 1 to 3600"},
        BadStep{"drag @0,0 @1,1 abc", "wants steps"}, BadStep{"drag @0,0 @1,1 2.5", "wants steps"},
        BadStep{"move @1,1 -5", "wants steps"}, BadStep{"move @1,1 0", "wants steps"},
        BadStep{"wait 1 2", "unexpected '2'"}, BadStep{"drag @0,0 @1,1 4 x", "unexpected 'x'"},
        BadStep{"room 1 2", "unexpected '2'"}, BadStep{"back now", "unexpected"},
        BadStep{"print log all", "unexpected 'all'"}, BadStep{"finger", "missing a finger"},
        BadStep{"finger 5 down @0,0", "wants a finger from 1 to 4"},
        BadStep{"finger 1 jump", "wants down, move or up"},
        BadStep{"finger 1 down", "missing a target"},
        BadStep{"finger 1 up", "no touch screen here"}));

// A drag ends with the thing pressed exactly on the end point, so the snap distance decides a
// drop to the hundredth, even over a long way in the default twelve steps.
TEST(ScenarioDrag, TheThingPressedLandsOnTheEnd) {
  engine::Harness h(test_support::game_options());
  test_support::start_room(h, 1);
  h.advance(2.1f);
  game::Item& palm = test_support::item(h, "PalmTree");
  const engine::Vec3 start = palm.object().world_position();
  const engine::Vec3 anchor = palm.EndPosition->world_position();
  // Drags from the palm's first position to a point dx beside the anchor at the same height, so
  // the distance left at the drop is dx itself.
  auto drag_to = [&](float dx) {
    std::ostringstream line;
    line << "drag @" << start.x << "," << start.y << " @" << anchor.x + dx << "," << anchor.y;
    std::istringstream in(line.str());
    std::ostringstream out;
    std::string failure;
    app::ScenarioRunner runner(h.engine(), {[&h](int n) { h.step(n); }, nullptr}, out);
    // A failed ASSERT leaves only this lambda, and the test body carries on after the call.
    ASSERT_TRUE(runner.run(in, failure)) << failure;
  };
  drag_to(palm.SnapItemOffset + 0.02f);
  EXPECT_FALSE(palm.bTaskCompleted);
  // The next drag presses at the same start point, so the palm has to be back there first.
  h.advance(0.5f);
  drag_to(palm.SnapItemOffset - 0.02f);
  EXPECT_TRUE(palm.bTaskCompleted);
}

// A room opened straight after another was finished is played anew, not taken for finished.
TEST(ScenarioRoom, OpensTheNextRoomStraightAfterAFinishedOne) {
  engine::Harness h(test_support::game_options());
  test_support::start_room(h, 1);
  // No wait stands between the steps, so room 2 opens while room 1's finished state is still
  // fresh.
  std::istringstream in("finish\nroom 2\nfinish\n");
  std::ostringstream out;
  std::string failure;
  app::ScenarioRunner runner(h.engine(), {[&h](int n) { h.step(n); }, nullptr}, out);
  ASSERT_TRUE(runner.run(in, failure)) << failure << "\n" << out.str();
  EXPECT_NE(out.str().find("room 2: "), std::string::npos) << out.str();
  // Rooms 1 and 2 are both finished by now, so this stands one past the second.
  EXPECT_EQ(game::GameData::LastLevel, 3);
}

// Finger steps go through the platform's touches: a palm resting on the floor (finger 1) and a
// tap by another finger that lifts after it.
TEST(ScenarioFingers, APalmAndAFingerPlayThroughThePlatform) {
  engine::Harness h(test_support::game_options());
  // Built on the harness's engine, so touches passed to it reach the same scene that the runner
  // steps.
  engine::Platform platform(h.engine(), {});
  test_support::start_room(h, 1);
  h.advance(2.1f);
  const engine::Vec3 picture = test_support::item(h, "Picture1").object().world_position();
  const engine::Vec3 palm = engine::Camera::main()->screen_to_world(test_support::bare_floor());
  std::ostringstream line;
  // Finger 1 rests on the floor, finger 2 presses the picture, then finger 1 slides 0.2 in three
  // steps and lifts before finger 2. The closing expect step is the real check: unless exactly one
  // task is complete, run returns false.
  line << "finger 1 down @" << palm.x << "," << palm.y << "\nfinger 2 down @" << picture.x << ","
       << picture.y << "\nfinger 1 move @" << palm.x + 0.2f << "," << palm.y
       << " 3\nfinger 1 up\nfinger 2 up\nwait 0.5\n"
       << "expect GameData.CompletedTasks 1\n";
  std::istringstream in(line.str());
  std::ostringstream out;
  std::string failure;
  app::ScenarioRunner runner(h.engine(),
                             {[&h](int n) { h.step(n); }, nullptr,
                              [&platform](engine::PointerPhase p, std::int64_t f, float x,
                                          float y) { platform.touch(p, f, x, y); }},
                             out);
  EXPECT_TRUE(runner.run(in, failure)) << failure;
}

}  // namespace
