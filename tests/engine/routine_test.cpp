// Timed routines, delayed and repeating calls, as scripts rely on them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/running_count.h"
#include "engine/core/script.h"
#include "support/test_support.h"

namespace {

using engine::Routine;
// Routines, frame callbacks and tests share this one list, so the order of its entries is the
// order in which things ran. It outlives each fixture, which is why SetUp empties it.
std::vector<std::string> g_events;
// SetUp does not reset this count, so a test that takes holds must see them released, or the next
// test starts above zero.
engine::RunningCount g_running;

class RoutineProbe : public engine::Script {
 public:
  // Calls by bare name, such as invoke("Once", 0.5f) or start_routine("Counter"), rely on the
  // names given here. A routine passed in as an object needs no entry; its name is just the label
  // given at the start.
  static void describe(engine::TypeBuilder<RoutineProbe>& t) {
    t.method("Tick", &RoutineProbe::Tick)
        .method("Once", &RoutineProbe::Once)
        .routine("Counter", &RoutineProbe::Counter);
  }
  // This entry and the "late" one below mark where in a frame a routine resumed.
  void update() override { g_events.push_back("update"); }
  void late_update() override { g_events.push_back("late"); }
  void Tick() { g_events.push_back("tick"); }
  void Once() { g_events.push_back("once"); }
  bool signalled = false;

  Routine Waits() {
    g_events.push_back("begin");
    co_await engine::next_frame();
    g_events.push_back("after frame");
    co_await engine::end_of_frame();
    g_events.push_back("end of frame");
    co_await engine::wait(0.1f);
    g_events.push_back("after 0.1 s");
  }
  // Counts before its first wait, so starting it adds 1 at once and each later frame adds 1 more.
  // It never ends by itself.
  Routine Counter() {
    for (;;) {
      ++count;
      co_await engine::next_frame();
    }
  }
  Routine Inner() {
    g_events.push_back("inner");
    co_await engine::wait(0.05f);
    g_events.push_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    g_events.push_back("outer done");
  }
  // A chain of routines that end at once, as deep as `depth`; one that waits at the bottom.
  Routine Chain(int depth, bool waits) {
    // With depth 1 and no waiting, two routines are made and both end without suspending.
    if (depth == 0) {
      if (waits) co_await engine::next_frame();
      co_return;
    }
    co_await Chain(depth - 1, waits);
  }
  Routine ManyInARow(int n) {
    for (int i = 0; i < n; ++i)
      co_await Chain(1, false);
    g_events.push_back("row done");
  }
  Routine AwaitsSignal(float timeout_s) {
    // Lives in the coroutine's frame, so the pointer handed to first_of stays valid while the
    // routine is suspended. Index 0 is the signal, listed first; otherwise the timeout won.
    engine::Woken woken;
    co_await engine::first_of(
        &woken, [this] { return signalled; }, engine::after(timeout_s));
    g_events.push_back(woken.index == 0 ? "signalled" : "timed out");
  }
  Routine AwaitsSignalLooking(engine::Look look) {
    co_await engine::first_of(look, nullptr, [this] { return signalled; });
    g_events.push_back("signalled");
  }
  Routine HoldsFor(float seconds) {
    // The hold is a local of the coroutine, so it is released when the coroutine is destroyed,
    // whether the routine ran to its end, was stopped or lost its object.
    const auto running = g_running.hold();
    co_await engine::wait(seconds);
  }
  Routine FailsInside() {
    // The exception of the awaited routine comes out of this co_await, so the next line is skipped
    // and the caller's own await throws in turn.
    co_await Fails(false);
    g_events.push_back("not reached");
  }
  Routine CatchesInner() {
    try {
      co_await FailsInside();
    } catch (const std::runtime_error& e) {
      g_events.push_back(std::string("caught ") + e.what());
    }
    // C++ does not allow co_await inside a catch handler, so waiting again has to come after it.
    co_await Inner();
    g_events.push_back("outer done");
  }
  Routine WaitsFor(float seconds) {
    co_await engine::wait(seconds);
    g_events.push_back("waited");
  }
  Routine Fails(bool missing_content) {
    // Waiting first moves the failure out of the start call and into a later step of the engine.
    co_await engine::next_frame();
    if (missing_content) engine::instantiate("Prefabs/Missing");
    throw std::runtime_error("out of socks");
  }
  // Shared by the Counter routines of one probe, so two of them raise it by 2 a frame.
  int count = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::register_type<RoutineProbe>("RoutineProbe");
    g_events.clear();
    auto* o = h.engine().create_object("probe");
    probe = o->add_component<RoutineProbe>();
    h.step();  // start
    // Drops what the first step logged, so that each test begins with an empty list.
    g_events.clear();
  }
  engine::Harness h{test_support::options()};
  RoutineProbe* probe = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesInFrameOrder) {
  probe->start_routine("Waits", probe->Waits());
  EXPECT_EQ(g_events, std::vector<std::string>{"begin"});
  g_events.clear();
  h.step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"update", "after frame", "late", "end of frame"}));
  g_events.clear();
  h.advance(0.07f);  // five frames: 83 ms
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "after 0.1 s"), 0);
  // The two advances ask for just 0.09 s, yet the 0.1 s wait ends: advance runs whole frames of
  // about 16.7 ms and so covers more time than asked.
  h.advance(0.02f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "after 0.1 s"), 1);
  EXPECT_EQ(h.engine().scheduler().routine_count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
  probe->start_routine("Outer", probe->Outer());
  EXPECT_EQ(g_events, std::vector<std::string>{"inner"});
  h.advance(0.1f);
  // The number of frame entries depends on how many frames 0.1 s takes; without them the list
  // shows the routines' own order.
  std::erase(g_events, "update");
  std::erase(g_events, "late");
  EXPECT_EQ(g_events, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

// Nested routines hand over to their callers without growing the stack, whether they end at once
// or after a wait, and keep the order in which things happen.
TEST_F(RoutineTest, NestedRoutinesHandOverInOrderAtAnyDepth) {
  // 200000 rounds of two nested routines make 400000 routines inside a single start call. If each
  // left a stack frame behind, the stack would overflow.
  probe->start_routine("Row", probe->ManyInARow(200000));
  EXPECT_EQ(g_events, std::vector<std::string>{"row done"});

  probe->start_routine("Deep", probe->Chain(2000, true));
  EXPECT_TRUE(probe->is_routine_running("Deep"));
  // One frame resumes the routine at the bottom and then ends the 2000 callers above it.
  h.step();
  EXPECT_FALSE(probe->is_routine_running("Deep"));

  g_events.clear();
  probe->start_routine("Catches", probe->CatchesInner());
  h.step();
  // The exception crosses two awaits to reach the handler, and Inner then starts in the same
  // frame, before late_update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"update", "caught out of socks", "inner", "late"}));
  h.advance(0.1f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "inner done"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "outer done"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "not reached"), 0);
  EXPECT_FALSE(h.log().contains("routine Catches failed"));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  probe->start_routine("Counter");
  probe->start_routine("Other", probe->Counter());
  h.step(3);
  // Both routines count once when started, then once in each of three frames: 2 + 6 = 8.
  EXPECT_EQ(probe->count, 2 + 3 * 2);
  probe->stop_routine("Counter");
  h.step(2);
  EXPECT_EQ(probe->count, 8 + 2);
  EXPECT_TRUE(probe->is_routine_running("Other"));
  EXPECT_FALSE(probe->is_routine_running("Counter"));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButNotWithADisabledScript) {
  probe->start_routine("Counter");
  probe->set_enabled(false);
  h.step();
  // One count at the start and one in the frame after the script was disabled.
  EXPECT_EQ(probe->count, 2);
  probe->object().set_active(false);
  h.step();
  EXPECT_EQ(probe->count, 2);
  EXPECT_EQ(h.engine().scheduler().routine_count(), 0u);

  probe->object().set_active(true);
  probe->start_routine("Counter");
  h.engine().destroy(&probe->object());
  h.step();
  EXPECT_EQ(h.engine().scheduler().routine_count(), 0u);
}

TEST_F(RoutineTest, DelayedAndRepeatingCalls) {
  probe->invoke_repeating("Tick", 0, 1.0f);
  probe->invoke("Once", 0.5f);
  auto count = [](const char* e) { return std::count(g_events.begin(), g_events.end(), e); };
  EXPECT_EQ(count("tick"), 0);  // a first delay of 0 means the next frame, not now
  h.step();
  EXPECT_EQ(count("tick"), 1);
  h.advance(0.5f);
  EXPECT_EQ(count("once"), 1);
  h.advance(2.0f);
  // Ticks fall in the first frame and about 1 s and 2 s after it; some 2.5 s have passed, so the
  // fourth is not yet due.
  EXPECT_EQ(count("tick"), 3);
  EXPECT_EQ(count("once"), 1);
  probe->cancel_invoke("Tick");
  h.advance(2.0f);
  EXPECT_EQ(count("tick"), 3);
  EXPECT_FALSE(probe->is_invoking("Tick"));
}

}  // namespace

namespace {

TEST_F(RoutineTest, WaitsAndDelaysRunOnScaledTimeAndStopWithTimeScaleZero) {
  auto count = [](const char* e) { return std::count(g_events.begin(), g_events.end(), e); };
  h.engine().clock().time_scale = 0.5f;
  probe->start_routine("Half", probe->WaitsFor(0.1f));
  h.step();
  EXPECT_NEAR(engine::delta_time(), 0.016667f * 0.5f, 1e-6);
  h.advance(0.15f);
  EXPECT_EQ(count("waited"), 0);  // 0.075 s of scaled time
  // Together the advances give at least 0.22 s of real time, or 0.11 s at half speed, which is
  // past the 0.1 s wait.
  h.advance(0.07f);
  EXPECT_EQ(count("waited"), 1);

  h.engine().clock().time_scale = 0;
  probe->start_routine("Frozen", probe->WaitsFor(0.1f));
  probe->start_routine("Counter");
  probe->invoke("Once", 0.1f);
  h.advance(1);
  EXPECT_EQ(count("waited"), 1);
  EXPECT_EQ(count("once"), 0);
  EXPECT_GT(probe->count, 50);  // a frame still comes every frame
}

TEST_F(RoutineTest, AnEndlessWaitOrDelayNeverComesDue) {
  const float endless = std::numeric_limits<float>::infinity();
  probe->start_routine("Endless", probe->WaitsFor(endless));
  // Finite, but above the 64-bit integer limit of about 9.2e18 even when counted in whole seconds,
  // so a due time must not be squeezed into such an integer.
  probe->start_routine("Huge", probe->WaitsFor(1e20f));
  probe->invoke("Once", endless);
  h.advance(5);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "waited"), 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "once"), 0);
  EXPECT_TRUE(probe->is_routine_running("Endless"));
}

TEST_F(RoutineTest, AConditionWaitGoesOnAtTheEndOfTheFrameItHoldsOrAtItsTimeout) {
  probe->signalled = true;
  probe->start_routine("AtOnce", probe->AwaitsSignal(1));
  EXPECT_EQ(g_events, std::vector<std::string>{"signalled"});  // inside the call that starts it

  g_events.clear();
  probe->signalled = false;
  probe->start_routine("Later", probe->AwaitsSignal(1));
  h.advance(0.5f);
  EXPECT_TRUE(g_events.empty() || g_events.back() != "signalled");
  probe->signalled = true;
  h.step();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "signalled"), 1);

  g_events.clear();
  probe->signalled = false;
  probe->start_routine("Never", probe->AwaitsSignal(0.5f));
  h.advance(0.45f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "timed out"), 0);
  // At least 0.55 s have now passed against a timeout of 0.5 s. The routine "Later" ended on its
  // signal, so it cannot add a "timed out" of its own.
  h.advance(0.1f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "timed out"), 1);
}

TEST_F(RoutineTest, AWaitLooksAtTheEndOfEachFrameOrAtItsStart) {
  probe->start_routine("End", probe->AwaitsSignalLooking(engine::Look::frame_end));
  // Set only after the start, so that the routine is already waiting and the frame, not the start
  // call, finds the condition true.
  probe->signalled = true;
  h.step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"update", "late", "signalled"}));

  g_events.clear();
  probe->signalled = false;
  probe->start_routine("Start", probe->AwaitsSignalLooking(engine::Look::frame_start));
  probe->signalled = true;
  h.step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"update", "signalled", "late"}));
}

TEST_F(RoutineTest, AHeldCountFallsHoweverItsRoutineEnds) {
  probe->start_routine("Short", probe->HoldsFor(0.1f));
  probe->start_routine("Long", probe->HoldsFor(0.5f));
  probe->start_routine("Stopped", probe->HoldsFor(9));
  EXPECT_EQ(g_running.count(), 3);
  probe->stop_routine("Stopped");
  h.step();  // a stopped routine is let go at the frame's next routine step
  EXPECT_EQ(g_running.count(), 2);
  h.advance(0.2f);
  EXPECT_EQ(g_running.count(), 1);  // the one that ended first took only its own share
  h.advance(0.4f);
  EXPECT_FALSE(g_running.any());

  // Nine seconds are far more than the two frames stepped below, so only the end of the object can
  // release this hold.
  probe->start_routine("Orphan", probe->HoldsFor(9));
  engine::destroy(&probe->object());
  h.step(2);
  EXPECT_FALSE(g_running.any());  // it died with its object
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedButMissingContentStopsTheFrame) {
  h.expect_error("routine Fails failed");
  probe->start_routine("Fails", probe->Fails(false));
  probe->start_routine("Counter");
  h.step();
  EXPECT_TRUE(h.log().contains("routine Fails failed: out of socks"));
  h.step();
  // One count at the start plus one in each of two frames, the first of them the frame in which
  // the other routine failed.
  EXPECT_EQ(probe->count, 3);  // the others go on

  probe->start_routine("Builds", probe->Fails(true));
  // Unlike the runtime_error above, which ends up in the log, a ContentError thrown inside a
  // routine passes through step to its caller.
  EXPECT_THROW(h.step(), engine::ContentError);
}

}  // namespace
