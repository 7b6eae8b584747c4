// The monkey's watch: a blocker that stays up past the longest wait the game has, and a counter
// out of its range, are named; the same screen within the rules is not.
#include <gtest/gtest.h>

#include "app/stuck_watch.h"
#include "engine/ui/overlay_group.h"
#include "support/game_support.h"

namespace {

class StuckWatchTest : public ::testing::Test {
 protected:
  StuckWatchTest() { h.load_scene("Bare"); }
  ~StuckWatchTest() override { game::ResetClassState(); }
  engine::Harness h{test_support::game_options()};
  app::StuckWatch watch;
};

TEST_F(StuckWatchTest, ABlockerUpLongerThanAVideoHintIsStuck) {
  auto* blocker =
      h.engine().create_object("BlockAll", nullptr)->add_component<engine::OverlayGroup>();
  EXPECT_EQ(watch.observe(h.engine()), "");
  h.advance(5.5f);  // a hint paid for with a video keeps it up 5.52 s
  EXPECT_EQ(watch.observe(h.engine()), "");
  h.advance(0.3f);
  EXPECT_NE(watch.observe(h.engine()).find("input blocker"), std::string::npos);

  blocker->blocks_input = false;  // down for a moment: the next wait counts from the start
  EXPECT_EQ(watch.observe(h.engine()), "");
  blocker->blocks_input = true;
  h.advance(5.5f);
  EXPECT_EQ(watch.observe(h.engine()), "");
}

// The monkey's long events (the bot playing out a room) leave the screen unseen for a while: a
// blocker before and one after are not taken for one that never went down.
TEST_F(StuckWatchTest, ABlockerSeenOnlyBeforeAndAfterALongGapCountsAnew) {
  h.engine().create_object("BlockAll", nullptr)->add_component<engine::OverlayGroup>();
  EXPECT_EQ(watch.observe(h.engine()), "");
  h.advance(15.0f);
  EXPECT_EQ(watch.observe(h.engine()), "");
  h.advance(5.5f);
  EXPECT_EQ(watch.observe(h.engine()), "");
  h.advance(0.3f);
  EXPECT_NE(watch.observe(h.engine()).find("input blocker"), std::string::npos)
      << "watched closely again, a blocker that stays up is still stuck";
}

TEST_F(StuckWatchTest, NamesACounterOutOfRange) {
  EXPECT_EQ(watch.check(h.engine()), "");
  // Values no play reaches: the checks are for a fault that would.
  test_support::run().HintsLeft = 4;
  EXPECT_NE(watch.check(h.engine()).find("GameData.HintsLeft = 4"), std::string::npos);
  test_support::run().HintsLeft = 0;
  test_support::run().CompletedTasks = game::GameData::TotalTasks + 1;
  EXPECT_NE(watch.check(h.engine()).find("GameData.CompletedTasks"), std::string::npos);
}

}  // namespace
