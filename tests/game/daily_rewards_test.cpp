// The daily reward calendar on the home screen: which day a returning player gets, the coin
// counter, and the moments of leaving that the next visit is judged from.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engagement_support.h"

namespace {

using test_support::date;

// One start of the home screen.
struct Visit {
  engine::Harness h{test_support::engagement_options()};

  // Opens the home screen on `today` after a last leave stored as `vreme_quit` on `day`.
  void Return(const engine::DateTime& today, const std::string& vreme_quit, int day) {
    h.settings().set_string("VremeQuit", vreme_quit);
    h.settings().set_int("LevelReward", day);
    Open(today);
  }
  void Open(const engine::DateTime& today) {
    h.device_clock().set_fixed(today);
    h.load_scene("Home");
    h.step();
  }
  std::string PanelState() {
    return h.get("Canvas/DailyReward").get_component<engine::Animator>()->current_state();
  }
  bool Arrived() { return PanelState() == "DailyRewardArrival"; }
  std::string Coins() {
    return h.get("Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")
        .get_component<engine::Text>()
        ->text;
  }
  engine::Vec2 Button(const char* name) {
    return h.screen_of(std::string("Canvas/DailyReward/AnimationHolder/Body/") + name);
  }
};

class DailyRewardsTest : public ::testing::Test, public Visit {};

TEST_F(DailyRewardsTest, FirstRunShowsNothingAndStoresDayZero) {
  Open(date(2026, 3, 10));
  EXPECT_FALSE(Arrived());
  EXPECT_EQ(h.settings().get_int("LevelReward", -1), 0);
  EXPECT_FALSE(h.settings().has_key("VremeQuit"));
  // Leaving records the moment; the next calendar day brings day 1 and its 100 coins.
  h.engine().notify_application_pause(true);
  EXPECT_EQ(h.settings().get_string("VremeQuit"), "03/10/2026 12:00:00");
  Open(date(2026, 3, 11, 8));
  EXPECT_TRUE(Arrived());
  EXPECT_EQ(game::DailyRewards::LevelReward, 1);
  h.advance(0.6f);
  h.tap(Button("BtnCollect"));
  h.advance(1.0f);
  EXPECT_EQ(Coins(), "100");
}

TEST(DailyRewardDatesTest, ReturnDateDecidesTheDay) {
  struct Case {
    const char* left;
    engine::DateTime today;
    int day_before;
    int day_after;  // 0: no panel, nothing stored
  };
  const Case cases[] = {
      {"03/10/2026 20:00:00", date(2026, 3, 11), 2, 3},      // next day
      {"03/10/2026 08:00:00", date(2026, 3, 10, 23), 4, 0},  // same day
      {"03/10/2026 20:00:00", date(2026, 3, 12), 4, 1},      // a day missed
      {"04/30/2026 20:00:00", date(2026, 5, 1), 1, 2},       // end of a 30-day month
      {"05/30/2026 20:00:00", date(2026, 6, 1), 1, 1},       // 31 May was missed
      {"02/28/2026 20:00:00", date(2026, 3, 1), 3, 4},       // end of February
      {"02/29/2028 20:00:00", date(2028, 3, 1), 3, 4},
      {"02/28/2028 20:00:00", date(2028, 3, 1), 3, 1},  // 29 February was missed
      {"03/31/2026 20:00:00", date(2026, 6, 1), 3, 1},  // two months missed
      {"12/31/2026 20:00:00", date(2027, 1, 1), 5, 6},  // new year
      {"12/30/2026 20:00:00", date(2027, 1, 1), 5, 1},
      {"01/31/2026 20:00:00", date(2027, 1, 1), 5, 1},  // eleven months missed
      {"12/31/2025 20:00:00", date(2027, 1, 1), 5, 1},  // a year missed
      {"01/02/2028 20:00:00", date(2027, 1, 3), 2, 0},  // a clock set back
      {"03/11/2026 20:00:00", date(2026, 3, 10), 2, 0},
      {"03/10/2026 20:00:00", date(2026, 3, 11), 6, 1},  // the streak wraps after day 6
      {"10.03.2026 20:00:00", date(2026, 3, 11), 2, 3},  // a device's own date format
      {"2026-03-10 20:00:00", date(2026, 3, 11), 2, 3},
      {"3/10/2026 8:00:00 PM", date(2026, 3, 11), 2, 3},
      {"last Tuesday", date(2026, 3, 11), 2, 1},          // unreadable: a fresh streak
      {"03/10/2026 20:00:00", date(2026, 3, 11), -5, 1},  // a stored day the table lacks
      {"03/10/2026 20:00:00", date(2026, 3, 11), 2147483647, 1},
  };
  for (const Case& c : cases) {
    Visit v;
    engine::Harness& h = v.h;
    v.Return(c.today, c.left, c.day_before);
    const std::string what = std::string(c.left) + " day " + std::to_string(c.day_before);
    EXPECT_EQ(v.Arrived(), c.day_after != 0) << what;
    EXPECT_EQ(h.settings().get_int("LevelReward"), c.day_after ? c.day_after : c.day_before)
        << what;
    if (c.day_after != 0) {
      auto* tile = h.find("Day" + std::to_string(c.day_after));
      ASSERT_NE(tile, nullptr) << what;
      EXPECT_EQ(tile->get_component<engine::Animator>()->current_state(), "DailyRewardDay") << what;
      EXPECT_EQ(tile->find_child("Image")->get_component<engine::Image>()->color,
                (engine::Color{1, 1, 1, 1}))
          << what;
    }
  }
}

TEST_F(DailyRewardsTest, CollectCountsUpInTenStepsThenLeaves) {
  Return(date(2026, 3, 11, 9), "03/10/2026 20:00:00", 2);
  h.advance(0.6f);
  EXPECT_EQ(Coins(), "0");
  h.tap(Button("BtnCollect"));
  std::vector<std::string> shown{Coins()};
  for (int i = 0; i < 12; ++i) {
    h.advance(0.07f);
    if (Coins() != shown.back()) shown.push_back(Coins());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"30", "60", "90", "120", "150", "180", "210", "240",
                                             "270", "300"}));
  EXPECT_EQ(h.settings().get_string("VremeQuit"), "03/11/2026 09:00:00");
  h.advance(0.3f);
  EXPECT_EQ(PanelState(), "DailyRewardDeparting");
  // A second collect in the same showing gives nothing more.
  h.tap(Button("BtnCollect"));
  h.advance(1.0f);
  EXPECT_EQ(Coins(), "300");
}

TEST_F(DailyRewardsTest, AnAmountTenDoesNotDivideStillEndsOnItsTarget) {
  const auto table = game::DailyRewards::DailyRewardAmount;
  for (const int amount : {105, 7}) {
    game::DailyRewards::DailyRewardAmount[1] = amount;
    Return(date(2026, 3, 11, 9), "03/10/2026 20:00:00", 0);
    h.advance(0.6f);
    h.tap(Button("BtnCollect"));
    h.advance(8.0f);
    EXPECT_EQ(Coins(), std::to_string(amount));
    EXPECT_EQ(PanelState(), "Hidden") << amount;
  }
  game::DailyRewards::DailyRewardAmount = table;
}

TEST_F(DailyRewardsTest, SixthDayCollectCountsNothingAndEndsThePanel) {
  Return(date(2026, 3, 11), "03/10/2026 20:00:00", 5);
  ASSERT_EQ(game::DailyRewards::LevelReward, 6);
  h.advance(0.6f);
  h.tap(Button("BtnCollect"));
  h.step();
  EXPECT_EQ(PanelState(), "DailyRewardDeparting");
  h.advance(1.5f);
  EXPECT_EQ(Coins(), "0");
  EXPECT_EQ(PanelState(), "Hidden");
  // The same day's next visit shows nothing, rather than day 1.
  Open(date(2026, 3, 11, 18));
  EXPECT_FALSE(Arrived());
  EXPECT_EQ(h.settings().get_int("LevelReward"), 6);
}

TEST_F(DailyRewardsTest, AClockSetBackNeverMovesTheLastLeaveBack) {
  Return(date(2027, 1, 3), "01/02/2028 20:00:00", 2);
  EXPECT_FALSE(Arrived());
  h.engine().notify_application_pause(true);
  EXPECT_EQ(h.settings().get_string("VremeQuit"), "01/02/2028 20:00:00");
  // Back and forth between two days: the streak moves once, on the day after the last leave.
  Open(date(2028, 1, 3));
  EXPECT_TRUE(Arrived());
  EXPECT_EQ(h.settings().get_int("LevelReward"), 3);
  for (const auto& day : {date(2028, 1, 2), date(2028, 1, 3), date(2028, 1, 2)}) {
    Open(day);
    EXPECT_FALSE(Arrived());
    h.engine().notify_application_pause(true);
  }
  EXPECT_EQ(h.settings().get_int("LevelReward"), 3);
  EXPECT_EQ(h.settings().get_string("VremeQuit"), "01/03/2028 12:00:00");
}

// The real home screen, closed with its X and shown again through the map, three times in a day.
TEST(DailyRewardsOnHome, OneStepADayHoweverOftenHomeShows) {
  engine::Harness h{test_support::game_options()};
  h.settings().set_string("VremeQuit", "03/10/2026 20:00:00");
  h.settings().set_int("LevelReward", 2);
  h.device_clock().set_fixed(date(2026, 3, 11, 9));
  test_support::open_scene(h, "Home");
  auto panel_state = [&] {
    return h.get("Canvas/DailyReward").get_component<engine::Animator>()->current_state();
  };
  ASSERT_EQ(panel_state(), "DailyRewardArrival");
  h.advance(0.6f);
  h.tap(h.screen_of("Canvas/DailyReward/AnimationHolder/Body/BtnClose"));
  h.advance(0.6f);
  for (int visit = 0; visit < 2; ++visit) {
    h.tap(h.screen_of("Canvas/BtnPlay"));
    h.advance(0.6f);
    ASSERT_EQ(h.engine().scene_name(), "Map");
    h.tap(h.screen_of("Canvas/TopBar/BtnBack"));
    h.advance(0.6f);
    h.tap(h.screen_of("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/BtnYes"));
    h.advance(1.5f);
    ASSERT_EQ(h.engine().scene_name(), "Home");
    EXPECT_NE(panel_state(), "DailyRewardArrival") << "visit " << visit + 2;
  }
  EXPECT_EQ(h.settings().get_int("LevelReward"), 3);
  EXPECT_EQ(game::DailyRewards::LevelReward, 3);
}

}  // namespace
