// The ads flow: requests from other scripts served on the next frame, every service event in the
// log, rewards counted in the store, and the room told how its video went.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engagement_support.h"

namespace {

using engine::ads::offline;
using game::AdsManager;
using game::GameData;

// std::find compares whole lines, so a line that merely begins with the given text does not count.
// The failed-load checks therefore have to pass the service message along with the event text.
bool Logged(engine::Harness& h, std::string_view line) {
  const auto& lines = h.log().lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A line that was never logged gets lines().size(), which is past every real index. An order check
// between two lines thus also needs the later one compared with the size, or its absence would
// look like "logged last".
std::size_t IndexOf(engine::Harness& h, std::string_view line) {
  const auto& lines = h.log().lines();
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

std::vector<std::string> PanelNames() {
  std::vector<std::string> out;
  for (auto* p : offline().panels())
    out.push_back(p->name());
  return out;
}

class AdsFlowTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::engagement_options()};

  void OpenHome() {
    h.load_scene("Home");
    // One second is enough for all three loads. Tests that need the ads still unloaded step a
    // single frame instead of calling this helper.
    h.advance(1.0f);  // banner, interstitial and video have loaded
  }
};

TEST_F(AdsFlowTest, StartLoadsBannerInterstitialAndVideo) {
  OpenHome();
  EXPECT_EQ(offline().app_id(), "house-ads~1");
  for (const char* line :
       {"HandleAdLoaded event received", "HandleInterstitialLoaded event received",
        "HandleRewardBasedVideoLoaded event received"})
    EXPECT_TRUE(Logged(h, line)) << line;
  EXPECT_TRUE(GameData::bWatchVideoReady);
  EXPECT_EQ(PanelNames(), std::vector<std::string>{"Banner"});
}

TEST_F(AdsFlowTest, InterstitialRequestIsServedNextFrameAndClosesWithItsButton) {
  OpenHome();
  // The request is just a static flag on AdsManager. The next frame takes it, so the flag being
  // false again after one step, together with the new panel, shows that it was served.
  AdsManager::AskForInterstitial();
  h.step();
  EXPECT_FALSE(AdsManager::ShowInterstitialAds);
  EXPECT_EQ(PanelNames(), (std::vector<std::string>{"Banner", "HouseAdvert"}));
  h.step();
  EXPECT_TRUE(Logged(h, "HandleInterstitialOpened event received"));
  h.advance(0.5f);
  // The advert covers the screen: a tap anywhere but its button does nothing.
  h.tap({100, 100});
  // The two frames give a wrongly accepted tap time to close the advert, so that the check for a
  // missing Closed line means something. The real button gets the same two frames below.
  h.step(2);
  EXPECT_FALSE(Logged(h, "HandleInterstitialClosed event received"));
  h.tap(h.screen_of("AdOverlay/HouseAdvert/Panel/BtnClose"));
  h.step(2);
  EXPECT_TRUE(Logged(h, "HandleInterstitialClosed event received"));
  EXPECT_EQ(PanelNames(), std::vector<std::string>{"Banner"});
}

TEST_F(AdsFlowTest, BothRequestsInOneFrameServeTheVideoFirstAndRequestAgain) {
  h.load_scene("Home");
  // One frame runs the manager's start but ends before the one-second mark by which the loads are
  // done, so both requests below meet ads that are not ready.
  h.step();  // nothing has loaded yet
  AdsManager::AskForRewardedVideo();
  AdsManager::AskForInterstitial();
  h.step();
  EXPECT_FALSE(AdsManager::ShowRewardedAds);
  EXPECT_FALSE(AdsManager::ShowInterstitialAds);
  const std::size_t video = IndexOf(h, "Reward based video ad is not ready yet");
  const std::size_t inter = IndexOf(h, "Interstitial is not ready yet");
  // This proves that the interstitial line was found. The comparison after it then covers the
  // video line as well: if that one were absent its index would be the line count, which cannot be
  // less than inter.
  ASSERT_LT(inter, h.log().lines().size());
  EXPECT_LT(video, inter);
  // The interstitial made at start was replaced: the new one still loads.
  h.advance(1.0f);
  EXPECT_TRUE(Logged(h, "HandleInterstitialLoaded event received"));
}

TEST_F(AdsFlowTest, RequestRaisedWithoutManagerIsDropped) {
  // This scene has no manager, so both flags stay raised through the three frames. Home's manager
  // must not act on them: a leftover request served before the loads finish would log a "not
  // ready" line, and one served later would add a panel beside the banner.
  h.load_scene("Quiet");
  AdsManager::AskForRewardedVideo();
  AdsManager::AskForInterstitial();
  h.step(3);
  OpenHome();
  EXPECT_FALSE(AdsManager::ShowRewardedAds);
  EXPECT_FALSE(AdsManager::ShowInterstitialAds);
  EXPECT_FALSE(Logged(h, "Reward based video ad is not ready yet"));
  EXPECT_FALSE(Logged(h, "Interstitial is not ready yet"));
  EXPECT_EQ(PanelNames(), std::vector<std::string>{"Banner"});
}

TEST_F(AdsFlowTest, WatchedVideoFillsItsBarThenRewardsFiftyCoinsAndCloses) {
  OpenHome();
  // A starting sum other than zero shows that the reward is added and not written over: 70 + 50 =
  // 120. The amount comes from the game, since the service's own event speaks of 10 coins.
  h.settings().set_int("MoneyCount", 70);
  AdsManager::AskForRewardedVideo();
  h.step();
  EXPECT_FALSE(GameData::bWatchVideoReady);
  h.advance(2.0f);
  auto* fill = h.get("AdOverlay/RewardedVideo/Panel/Progress/Fill").get_component<engine::Image>();
  // After two seconds the bar must be roughly half full, which puts the whole video at about four
  // seconds. The further 2.2 seconds below carry it past its end, and the coins must not arrive
  // before that.
  EXPECT_GT(fill->fill_amount, 0.4f);
  EXPECT_LT(fill->fill_amount, 0.6f);
  EXPECT_EQ(h.settings().get_int("MoneyCount"), 70);
  h.advance(2.2f);
  EXPECT_EQ(h.settings().get_int("MoneyCount"), 120);
  const char* order[] = {
      "HandleRewardBasedVideoOpened event received",
      "HandleRewardBasedVideoStarted event received",
      "HandleRewardBasedVideoRewarded event received for 10 coins",
      "HandleRewardBasedVideoClosed event received",
  };
  // Compares neighbours: 0 with 1, 1 with 2, 2 with 3. Stopping at i + 1 keeps order[i + 1] inside
  // the array. The check after the loop that the last line exists then proves that all four were
  // logged.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    EXPECT_LT(IndexOf(h, order[i]), IndexOf(h, order[i + 1])) << order[i];
  EXPECT_LT(IndexOf(h, order[3]), h.log().lines().size());
  EXPECT_EQ(PanelNames(), std::vector<std::string>{"Banner"});
  // The next video was asked for as this one was shown.
  EXPECT_TRUE(GameData::bWatchVideoReady);
}

TEST_F(AdsFlowTest, TheCoinCountStopsAtItsLargestValue) {
  OpenHome();
  // This is 7 below the largest 32-bit int, so adding 50 would overflow. The first video has to
  // stop at the limit, and the second starts from the limit itself and must leave it unchanged.
  h.settings().set_int("MoneyCount", 2147483640);
  for (int i = 0; i < 2; ++i) {
    AdsManager::AskForRewardedVideo();
    h.advance(5.0f);
  }
  EXPECT_EQ(h.settings().get_int("MoneyCount"), 2147483647);
}

TEST_F(AdsFlowTest, FailedLoadsAreLoggedWithTheServiceMessage) {
  // Has to be set before the scene opens, because the manager starts its loads as it starts.
  offline().fail_loads = true;
  OpenHome();
  const std::string no_fill = engine::ads::OfflineAds::kNoFill;
  EXPECT_TRUE(Logged(h, "HandleFailedToReceiveAd event received with message: " + no_fill));
  EXPECT_TRUE(Logged(h, "HandleInterstitialFailedToLoad event received with message: " + no_fill));
  EXPECT_TRUE(
      Logged(h, "HandleRewardBasedVideoFailedToLoad event received with message: " + no_fill));
  EXPECT_FALSE(GameData::bWatchVideoReady);
  EXPECT_TRUE(offline().panels().empty());
}

TEST_F(AdsFlowTest, TestAdsUseTheServiceTestUnitsAndBannerSizeFollowsType) {
  h.load_scene("TestAds");
  h.advance(1.0f);
  auto* ads = h.engine().find_object_of_type<AdsManager>();
  ASSERT_NE(ads, nullptr);
  // The app id stays the game's own in test mode; it is the three ad units that are swapped for
  // the service's test units.
  EXPECT_EQ(ads->appId, "house-ads~1");
  EXPECT_EQ(ads->AndroidBannerId, engine::ads::kTestBannerUnit);
  EXPECT_EQ(ads->AndroidInterstitialId, engine::ads::kTestInterstitialUnit);
  EXPECT_EQ(ads->AndroidRewardedAd, engine::ads::kTestRewardedUnit);
  auto& banner = h.get("AdOverlay/Banner");
  auto* rect = banner.get_component<engine::RectTransform>();
  EXPECT_EQ(rect->size(), (engine::Vec2{300, 250}));
  // Both anchor coordinates at 1 pin the banner to the top right corner of its parent.
  EXPECT_EQ(rect->anchor_min, (engine::Vec2{1, 1}));
}

TEST_F(AdsFlowTest, AManagerWithoutIdentifiersFromItsSceneUsesTheGamesOwn) {
  h.load_scene("BareAds");
  h.advance(1.0f);
  EXPECT_EQ(offline().app_id(), "house-ads~1");
  for (const char* line :
       {"HandleAdLoaded event received", "HandleInterstitialLoaded event received",
        "HandleRewardBasedVideoLoaded event received"})
    EXPECT_TRUE(Logged(h, line)) << line;
}

// The room's side: the hint button with no free hints left asks for a video.
class RoomVideoTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::engagement_options()};

  // Returns void because a failing ASSERT leaves the function with a plain return. The readiness
  // check makes sure that a later hint tap finds a loaded video, so the tests exercise showing it
  // and not loading it.
  void OpenRoomWithAds() {
    test_support::start_room(h, 1);  // the room scene has its own AdsManager
    h.advance(2.5f);                 // the room is in play and the video has loaded
    ASSERT_TRUE(GameData::bWatchVideoReady);
  }
  // Spends the three free hints one at a time, with 3.5 seconds between taps. After this the next
  // tap on the hint button asks for a video.
  void UseFreeHints() {
    for (int i = 0; i < 3; ++i) {
      h.tap(h.screen_of("Canvas/TopBar/BtnHint"));
      h.advance(3.5f);
    }
    ASSERT_EQ(GameData::HintsLeft, 0);
  }
  // A popup or text object that cannot be found counts as "not shown" instead of stopping the
  // test. The text must match exactly, so another message in the same popup gives false.
  bool MessageShown() {
    auto* popup = h.find("Canvas/PopUps/PopUpMessage");
    auto* body = popup ? popup->find_child("AnimationHolder/Body/ContentHolder/TextBG/TextMessage")
                       : nullptr;
    return body && body->get_component<engine::Text>()->text == "Video not available at the moment";
  }
};

TEST_F(RoomVideoTest, WatchedVideoGrantsTheHintAndTheCoins) {
  OpenRoomWithAds();
  UseFreeHints();
  h.tap(h.screen_of("Canvas/TopBar/BtnHint"));
  // One second in, the video is still playing. The 3.5 seconds that follow make 4.5 in all, more
  // than the roughly four it lasts, so the coins and the hint are both due by then.
  h.advance(1.0f);
  EXPECT_EQ(h.find("HelpImageBG"), nullptr);  // no hint until the video has been watched
  h.advance(3.5f);
  EXPECT_EQ(h.settings().get_int("MoneyCount"), 50);
  EXPECT_NE(h.find("HelpImageBG"), nullptr);
  EXPECT_FALSE(MessageShown());
}

TEST_F(RoomVideoTest, FailedShowReachesTheRoomErrorMessage) {
  OpenRoomWithAds();
  UseFreeHints();
  // Set after the video has loaded, so that the load succeeds and the show is what fails. The room
  // then gets its message and no coins are paid, yet the Closed event is still logged.
  offline().fail_shows = true;
  h.tap(h.screen_of("Canvas/TopBar/BtnHint"));
  h.advance(0.5f);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(h.settings().get_int("MoneyCount"), 0);
  EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoClosed event received"));
}

TEST_F(RoomVideoTest, NoVideoOpensByItselfInTheLastSeconds) {
  OpenRoomWithAds();
  h.advance(283.0f);  // the countdown reaches its last seconds
  // Guards the checks below: if the countdown had not come down to its last two seconds, finding
  // no video would prove nothing.
  ASSERT_LE(GameData::TimeLeft, 2);
  EXPECT_FALSE(Logged(h, "HandleRewardBasedVideoOpened event received"));
  EXPECT_FALSE(offline().full_screen_showing());
  EXPECT_FALSE(game::RoomScene::bPause);
}

TEST_F(RoomVideoTest, AnAdvertAskedForByAButtonThatLeavesTheRoomStillLogsItsEvents) {
  OpenRoomWithAds();
  h.press_back();
  h.advance(3.1f);
  h.tap(h.screen_of("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnHome"));
  h.step(3);
  // The room is gone by now, yet the advert its button asked for must still be open, log its
  // events and answer its close button over the map.
  ASSERT_EQ(h.engine().scene_name(), "Map");
  EXPECT_TRUE(Logged(h, "HandleInterstitialOpened event received"));
  h.tap(h.screen_of("AdOverlay/HouseAdvert/Panel/BtnClose"));
  h.step(2);
  EXPECT_TRUE(Logged(h, "HandleInterstitialClosed event received"));
}

// Every screen has an advert manager of its own, and the one video object outlives them all: a
// video watched in a room reached through Home and the map pays once, is logged once, and pays.
TEST(RoomVideoAcrossScenes, AVideoWatchedAfterSceneChangesPaysOnceAndIsLoggedOnce) {
  engine::Harness h{test_support::game_options()};
  h.settings().set_int("TUTORIAL", 1);
  test_support::open_scene(h, "Home");
  h.advance(1.0f);
  for (const char* scene : {"Map", "Room"}) {
    h.load_scene(scene);
    h.advance(1.0f);
  }
  h.advance(1.5f);
  ASSERT_TRUE(GameData::bWatchVideoReady);
  for (int free_hint = 0; free_hint < 3; ++free_hint) {
    h.tap(h.screen_of("Canvas/TopBar/BtnHint"));
    h.advance(3.5f);
  }
  ASSERT_EQ(GameData::HintsLeft, 0);
  h.tap(h.screen_of("Canvas/TopBar/BtnHint"));
  h.advance(4.5f);
  // Home, Map and Room each brought a manager. If the earlier ones still answered the video's
  // events, the sum would be 100 or 150 instead of 50, and the log would hold more than one
  // Rewarded line.
  EXPECT_EQ(h.settings().get_int("MoneyCount"), 50);
  const auto& lines = h.log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            // Searches for part of the line, because the full one goes on to name
                            // the service's coin amount.
                            return l.find("HandleRewardBasedVideoRewarded") != std::string::npos;
                          }),
            1);
  EXPECT_NE(h.find("HelpImageBG"), nullptr) << "the hint it paid for";
}

}  // namespace
