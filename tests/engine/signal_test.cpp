// Signals and the first-of-several wait, as the tutorial and the items use them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/core/signal.h"
#include "support/test_support.h"

namespace {

using engine::Routine;

class Doorbell : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<Doorbell>&) {}
  engine::Signal<Doorbell> rang, knocked;
  void Ring() { rang.fire(); }
  void Knock() { knocked.fire(); }
};

class Listener : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<Listener>&) {}
  std::optional<engine::Woken> woken;
  bool busy = false;

  Routine Answer(Doorbell& door, float patience_s) {
    engine::Woken w;
    co_await engine::first_of(&w, door.rang, door.knocked, engine::after(patience_s));
    woken = w;
  }
  Routine Hear(engine::SignalBase& signal) {
    engine::Woken w;
    co_await engine::first_of(&w, signal);
    woken = w;
  }
  // Answers the bell with a knock, and takes the door away.
  Routine KnockWhenRung(Doorbell& door) {
    co_await engine::first_of(nullptr, door.rang);
    door.Knock();
    engine::destroy(&door.object());
  }
  // A wait made elsewhere, awaited only now.
  Routine Await(Routine made) {
    co_await made;
    woken = engine::Woken{};
  }
  Routine Nap(float seconds) {
    engine::Woken w;
    co_await engine::first_of(
        &w, [] { return false; }, engine::idle_for(seconds, [this] { return busy; }));
    woken = w;
  }
};

class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::register_type<Doorbell>("SignalDoorbell");
    engine::register_type<Listener>("SignalListener");
    door = h.engine().create_object("door")->add_component<Doorbell>();
    listener = h.engine().create_object("listener")->add_component<Listener>();
    h.step();
  }
  engine::Harness h{test_support::options()};
  Doorbell* door = nullptr;
  Listener* listener = nullptr;
};

TEST_F(SignalTest, TheFirstOfTwoSignalsInOneFrameWinsAtThatFramesEnd) {
  door->Ring();  // before the wait: not heard
  listener->start_routine("Answer", listener->Answer(*door, 10));
  door->Knock();
  door->Ring();
  EXPECT_FALSE(listener->woken);  // looked at at the end of the frame
  h.step();
  ASSERT_TRUE(listener->woken);
  EXPECT_EQ(listener->woken->index, 1u);
  EXPECT_FALSE(listener->woken->gone);
  EXPECT_EQ(door->rang.watch_count(), 0u);
}

TEST_F(SignalTest, AnOwnerGoingAwayWakesItsWaitersWithGone) {
  listener->start_routine("Answer", listener->Answer(*door, 10));
  engine::destroy(&door->object());
  h.step(2);
  ASSERT_TRUE(listener->woken);
  EXPECT_LT(listener->woken->index, 2u);  // a signal, not the time
  EXPECT_TRUE(listener->woken->gone);
}

TEST_F(SignalTest, AWaitMadeAheadHearsItsOwnerGoBeforeItIsAwaited) {
  engine::Woken heard;
  Routine made = engine::first_of(&heard, door->knocked, door->rang);
  engine::destroy(&door->object());
  h.step(2);  // the door is freed
  listener->start_routine("Later", listener->Await(std::move(made)));
  EXPECT_TRUE(listener->woken);
  EXPECT_TRUE(heard.gone);
}

TEST_F(SignalTest, AWokenWaiterMayFireAndFreeWhatOthersWaitOn) {
  auto* other = h.engine().create_object("other")->add_component<Listener>();
  listener->start_routine("Knock", listener->KnockWhenRung(*door));
  other->start_routine("Hear", other->Hear(door->knocked));
  door->Ring();
  h.step();
  ASSERT_TRUE(other->woken);  // in the same end of frame, after the knocking waiter
  EXPECT_FALSE(other->woken->gone);
  h.step(2);
  EXPECT_EQ(h.find("door"), nullptr);
}

TEST_F(SignalTest, AKilledWaiterLeavesNothingBehindForTheSignal) {
  listener->start_routine("Answer", listener->Answer(*door, 10));
  EXPECT_EQ(door->rang.watch_count(), 1u);
  listener->stop_routine("Answer");
  h.step();
  EXPECT_EQ(door->rang.watch_count(), 0u);
  door->Ring();
  h.step();
  EXPECT_FALSE(listener->woken);

  listener->start_routine("Answer", listener->Answer(*door, 10));
  engine::destroy(&listener->object());  // the waiter goes before its owner's signal
  h.step(2);
  EXPECT_EQ(door->knocked.watch_count(), 0u);
  door->Knock();
}

// At 60 frames a second: a time runs out at the end of the first frame that finds it gone by,
// and an idle time starts again at every frame it is busy.
TEST_F(SignalTest, TimesRunOutAfterTheirFramesAndIdleTimesWaitForQuiet) {
  listener->start_routine("Answer", listener->Answer(*door, 0.5f));
  h.step(30);
  EXPECT_FALSE(listener->woken);
  h.step();
  ASSERT_TRUE(listener->woken);
  EXPECT_EQ(listener->woken->index, 2u);

  listener->woken.reset();
  listener->start_routine("Nap", listener->Nap(0.5f));
  h.step(20);
  listener->busy = true;
  h.step(10);
  listener->busy = false;
  h.step(29);
  EXPECT_FALSE(listener->woken);
  h.step();
  ASSERT_TRUE(listener->woken);
  EXPECT_EQ(listener->woken->index, 1u);
}

}  // namespace
