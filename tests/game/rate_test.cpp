// The rate prompt on the home screen: it comes up every sixth launch until the player rates or
// declines; four or five stars open the store page once a grown-up has passed the gate.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "support/engagement_support.h"
#include "support/gate_support.h"

namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=studio.chores";
constexpr const char* kStars =
    "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";

class RateTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::engagement_options()};

  // A launch that reaches the home screen with `launches` counted so far.
  void Launch(int launches) {
    game::MenuManager::ResetClassState();  // a new launch
    h.settings().set_int("appStartedNumber", launches);
    h.load_scene("Home");
    h.advance(0.5f);
  }
  bool PromptOpen() { return h.find("Canvas/PopUps/PopUpRate") != nullptr; }
  int LitStars() {
    int lit = 0;
    for (int n = 1; n <= 5; ++n) {
      auto& star = h.get(std::string(kStars) + "StarBG" + std::to_string(n));
      if (star.find_child("Star" + std::to_string(n))->get_component<engine::Image>()->enabled())
        ++lit;
    }
    return lit;
  }
  void TapStar(int n) { h.tap(h.screen_of(std::string(kStars) + "StarBG" + std::to_string(n))); }
};

TEST_F(RateTest, ComesUpOnTheSixthLaunchUntilDeclined) {
  EXPECT_FALSE(h.settings().has_key("alreadyRated"));
  Launch(5);
  EXPECT_FALSE(PromptOpen());
  Launch(6);
  ASSERT_TRUE(PromptOpen());
  EXPECT_EQ(LitStars(), 0);
  h.tap(h.screen_of("Canvas/PopUps/PopUpRate/AnimationHolder/Body/BtnNoThanks"));
  h.advance(0.5f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_EQ(h.settings().get_int("alreadyRated"), 1);
  EXPECT_FALSE(h.log().contains("would open"));
  Launch(6);
  EXPECT_FALSE(PromptOpen());
}

// A launch count from the store at the top of its range, or below zero, is counted on from
// within it: the prompt still comes, and the count never wraps round.
TEST_F(RateTest, StoredLaunchCountOutsideItsRangeIsCountedFromWithin) {
  const struct {
    int stored, counted;
    bool prompt;
  } cases[] = {{2147483647, 2147483647, true}, {2147483646, 2147483647, true}, {-7, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    h.settings().set_int("appStartedNumber", c.stored);
    h.load_scene("Splash");
    h.step(2);
    EXPECT_EQ(h.settings().get_int("appStartedNumber"), c.counted);
    game::MenuManager::ResetClassState();  // a new launch
    h.load_scene("Home");
    h.advance(0.5f);
    EXPECT_EQ(PromptOpen(), c.prompt);
    EXPECT_EQ(h.settings().get_int("appStartedNumber"), c.prompt ? 0 : c.counted);
  }
}

TEST_F(RateTest, RuleRunsOncePerRunAndNotAtAllOnceRated) {
  Launch(6);
  ASSERT_TRUE(PromptOpen());
  h.tap(h.screen_of("Canvas/PopUps/PopUpRate/AnimationHolder/Body/BtnNoThanks"));
  h.advance(0.5f);
  // Home again in the same run, with the count back at the threshold: nothing is read or shown.
  h.settings().set_int("appStartedNumber", 6);
  h.settings().set_int("alreadyRated", 0);
  h.log().clear_memory();
  h.load_scene("Home");
  h.advance(0.5f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(h.log().contains("appStartedNumber"));

  // A later run of a player who has rated: the count is neither logged nor reset.
  h.settings().set_int("alreadyRated", 1);
  Launch(12);
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(h.log().contains("appStartedNumber"));
  EXPECT_EQ(h.settings().get_int("appStartedNumber"), 12);
}

TEST_F(RateTest, StarsLightUpAndOnlyGoodRatingsOpenTheStore) {
  for (int stars = 1; stars <= 5; ++stars) {
    h.log().clear_memory();
    h.settings().delete_all();
    Launch(6);
    ASSERT_TRUE(PromptOpen()) << stars;
    TapStar(stars);
    h.step();
    EXPECT_EQ(LitStars(), stars);
    EXPECT_EQ(h.settings().get_int("alreadyRated"), 1) << stars;
    // A second star in the same showing changes nothing.
    TapStar(5);
    h.step();
    EXPECT_EQ(LitStars(), stars);
    h.advance(0.8f);
    EXPECT_FALSE(PromptOpen()) << stars;
    // The store page is a link out: a grown-up's check comes first.
    EXPECT_FALSE(h.log().contains("would open")) << stars;
    ASSERT_EQ(test_support::gate_open(h), stars >= 4) << stars;
    if (stars >= 4) test_support::answer_gate(h, true);
    EXPECT_EQ(h.log().contains(std::string("would open ") + kStore), stars >= 4) << stars;
  }
}

TEST_F(RateTest, AControlCanCloseThePromptByNamingIt) {
  Launch(6);
  ASSERT_TRUE(PromptOpen());
  h.get("Canvas/PopUps/PopUpRate").send_message("HideRateMenu", std::string("PopUpRate"));
  h.advance(0.5f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(h.settings().has_key("alreadyRated"));  // closed for now, not declined
}

}  // namespace
