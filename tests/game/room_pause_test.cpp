// The room is in play only when nothing covers it: popups, adverts, videos and its first seconds
// hold the countdown and the items, whatever order they open and close in.
#include <gtest/gtest.h>

#include "engine/ads/offline_ads.h"
#include "engine/input/pointer_router.h"
#include "engine/ui/text.h"
#include "support/game_support.h"

namespace {

using engine::ads::offline;
using game::GameData;
using game::RoomScene;
using test_support::drag_to;
using test_support::item;

// Covers the room with a popup, an advert or a video, or pauses it in the middle of a drag, and
// checks that neither the countdown nor a task moves on until the cover is gone. The tests open a
// room themselves, since they need different ones, and most then advance 2.1 s to get past the
// opening pause. Closing a cover does not free the room at once: the pause is still on after 0.6 s
// and is lifted shortly afterwards, so several tests check both sides of that delay.
constexpr const char* kMenu = "Canvas/TopBar/MoreOptions/BtnMenu";
constexpr const char* kMoreApps = "Canvas/TopBar/MoreOptions/Panel/BtnMoreApps";
constexpr const char* kCloseMoreApps =
    "Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/BtnClose";

class RoomPauseTest : public ::testing::Test {
 protected:
  void tap(const char* path) { h.tap(h.screen_of(path)); }
  bool open(const char* popup) { return h.find(std::string("Canvas/PopUps/") + popup) != nullptr; }
  // Advances `seconds` and tells whether the countdown stood still all that time.
  bool held_for(float seconds) {
    const int before = GameData::TimeLeft;
    h.advance(seconds);
    // The flag is read only at the end of the span. Over several seconds a lapse in between shows
    // up as a changed clock, but over 0.6 s there may be no tick at all, and then the flag alone
    // carries the check.
    return GameData::TimeLeft == before && RoomScene::bPause;
  }
  engine::Harness h{test_support::game_options()};
};

TEST_F(RoomPauseTest, MoreAppsOpenedInTheFirstSecondsHoldsTheRoomUntilItsButtonClosesIt) {
  test_support::start_room(h, 8);
  h.advance(0.1f);
  tap(kMenu);
  h.advance(0.6f);
  tap(kMoreApps);
  ASSERT_TRUE(open("PopUpCrossPromotion"));
  EXPECT_TRUE(held_for(30.0f));  // the start's two seconds end under the popup
  EXPECT_EQ(GameData::TimeLeft, 180);

  tap(kCloseMoreApps);
  EXPECT_TRUE(held_for(0.6f));
  h.advance(0.2f);
  EXPECT_FALSE(RoomScene::bPause);
  // The clock ticks once a second, so 1.1 s of play is enough to see it drop below 180.
  h.advance(1.1f);
  EXPECT_LT(GameData::TimeLeft, 180);
}

TEST_F(RoomPauseTest, ReopeningMoreAppsSoonAfterClosingItKeepsTheRoomHeld) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  tap(kMenu);
  h.advance(0.5f);
  tap(kMoreApps);
  h.advance(1.0f);
  tap(kCloseMoreApps);
  h.advance(0.5f);
  tap(kMenu);  // the menu hid with the pause; it opens again
  // The button toggles the menu, so a first tap that met an open menu has just closed it. The
  // second tap makes sure the panel is out for the tap on its button.
  if (!RoomScene::bMoreOptionsMenu) tap(kMenu);
  h.advance(0.1f);
  tap(kMoreApps);
  ASSERT_TRUE(open("PopUpCrossPromotion"));
  // The first popup closed about 0.6 s ago, so the unpause it would bring falls due inside these
  // five seconds. It must not free the room under the second popup.
  EXPECT_TRUE(held_for(5.0f));
  h.press_back();
  EXPECT_TRUE(held_for(0.6f));
  h.advance(0.2f);
  EXPECT_FALSE(RoomScene::bPause);
  EXPECT_EQ(game::EscapeButtonManager::EscapeButonFunctionStack,
            std::vector<std::string>{"btnPauseClick"});
}

// The pause popup closed, then an advert shown and closed at once: the room stays still until its
// settling time has passed after the last of them, not after the first.
TEST_F(RoomPauseTest, TwoCoversClosingCloseTogetherHoldTheRoomUntilAfterTheLast) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  tap("Canvas/TopBar/BtnPause");
  h.advance(3.1f);
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume");
  h.step();
  ASSERT_EQ(game::MenuManager::activeMenu, "");
  const float first_closed = h.time_s();
  game::AdsManager::AskForInterstitial();  // as a button that leaves asks for one
  h.step(2);
  ASSERT_TRUE(offline().full_screen_showing());
  h.tap(h.screen_of("AdOverlay/HouseAdvert/Panel/BtnClose"));
  h.step();
  ASSERT_FALSE(offline().full_screen_showing());
  ASSERT_LT(h.time_s() - first_closed, 0.3f);
  EXPECT_TRUE(held_for(0.6f));
  h.advance(0.2f);
  EXPECT_FALSE(RoomScene::bPause);
}

TEST_F(RoomPauseTest, PausingEndsADragAndTheItemGoesHome) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  game::Item& palm = item(h, "PalmTree");
  const engine::Vec3 start = palm.object().world_position();
  const engine::Vec3 place = palm.EndPosition->world_position();
  // The last argument leaves the finger down, so the palm is still being dragged, halfway to its
  // place, when the back key pauses the room.
  drag_to(h, start, (start + place) * 0.5f, false);
  ASSERT_TRUE(palm.bDrag);
  h.press_back();
  h.step(2);
  ASSERT_TRUE(open("PopUpPause"));
  for (int i = 1; i <= 8; ++i) {  // the finger goes on to the palm's place and lets go there
    h.pointer_move(h.world_to_screen(place));
    h.step();
  }
  h.pointer_up(h.world_to_screen(place));
  h.advance(0.5f);
  EXPECT_FALSE(palm.bTaskCompleted);
  EXPECT_EQ(GameData::CompletedTasks, 0);
  EXPECT_NEAR(engine::distance(palm.object().world_position(), start), 0, 1e-3);
}

TEST_F(RoomPauseTest, PausingEndsAToolsDragAndTheToolGoesHome) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  game::CleaningTool* duster = nullptr;
  for (auto* t : h.engine().find_objects_of_type<game::CleaningTool>())
    if (t->ToolNo == 1) duster = t;
  ASSERT_NE(duster, nullptr);
  const engine::Vec3 home = duster->object().world_position();
  const engine::Vec3 cobweb = item(h, "Cobweb").object().world_position();
  // Stopping halfway keeps the duster off the cobweb, so no rubbing has begun when the pause
  // comes.
  drag_to(h, home, (home + cobweb) * 0.5f, false);
  ASSERT_EQ(game::CleaningTool::activeToolNo, 1);
  h.press_back();
  h.step(2);
  h.pointer_move(h.world_to_screen(cobweb));
  h.step();
  h.pointer_up(h.world_to_screen(cobweb));
  h.advance(1.0f);
  EXPECT_EQ(game::CleaningTool::activeToolNo, 0);
  EXPECT_NEAR(engine::distance(duster->object().world_position(), home), 0, 1e-3);
  EXPECT_EQ(GameData::CompletedTasks, 0);
}

TEST_F(RoomPauseTest, TheInterstitialAfterReplayHoldsTheNewRoomUntilItCloses) {
  test_support::start_room(h, 1);
  h.advance(2.1f);  // the room's advert has loaded
  h.press_back();
  h.advance(3.1f);
  tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnReplay");
  h.step(3);
  ASSERT_TRUE(offline().full_screen_showing());
  // Twenty seconds go well past the new room's own two seconds of stillness, whose end must not
  // start the clock under the advert.
  EXPECT_TRUE(held_for(20.0f));
  EXPECT_EQ(GameData::TimeLeft, 285);
  h.tap(h.screen_of("AdOverlay/HouseAdvert/Panel/BtnClose"));
  h.step(2);
  EXPECT_FALSE(offline().full_screen_showing());
  EXPECT_TRUE(held_for(0.6f));
  h.advance(1.5f);
  EXPECT_LT(GameData::TimeLeft, 285);
}

TEST_F(RoomPauseTest, AHintVideoHoldsTheRoomAndTheBackKeyOpensNoPauseUnderIt) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  for (int hint = 0; hint < 3; ++hint) {
    tap("Canvas/TopBar/BtnHint");
    h.advance(2.6f);
  }
  tap("Canvas/TopBar/BtnHint");  // no free hints: a video pays for one
  h.step(2);
  ASSERT_TRUE(offline().full_screen_showing());
  EXPECT_TRUE(RoomScene::bPause);
  h.press_back();
  EXPECT_TRUE(held_for(2.0f));
  EXPECT_FALSE(open("PopUpPause"));
  h.advance(2.5f);  // it pays out and closes
  EXPECT_FALSE(offline().full_screen_showing());
  EXPECT_NE(h.find("HelpImageBG"), nullptr);  // the hint it paid for
  h.advance(0.8f);
  EXPECT_FALSE(RoomScene::bPause);
}

TEST_F(RoomPauseTest, TwoCactusesCannotLandOnOneAnchor) {
  test_support::start_room(h, 3);
  h.advance(2.1f);
  std::vector<game::Item*> cactuses;
  for (auto* i : h.engine().find_objects_of_type<game::Item>())
    if (i->object().name() == "Cactus") cactuses.push_back(i);
  ASSERT_EQ(cactuses.size(), 2u);
  game::Item& first = *cactuses[0];
  game::Item& second = *cactuses[1];
  const engine::Vec3 e2 = h.get("RoomCanvas/ImageBG/Room3/E2").world_position();
  // Which of the two cactuses belongs on E2 is not assumed; the pair is sorted by EndPosition.
  game::Item& to_e2 = first.EndPosition->name() == "E2" ? first : second;
  game::Item& other = &to_e2 == &first ? second : first;
  const engine::Vec3 e3 = h.get("RoomCanvas/ImageBG/Room3/E3").world_position();
  // Beside E2, on its far side from E3, so that only E2 is in reach.
  const engine::Vec3 away = e2 + (e2 - e3) * (0.3f / engine::distance(e2, e3));
  ASSERT_GT(engine::distance(away, e3), other.SnapItemOffset);
  drag_to(h, to_e2.object().world_position(), e2);
  // The first cactus must still be gliding when the second is dropped, or the test would only show
  // that a finished place is refused.
  ASSERT_TRUE(to_e2.bSnapping);
  drag_to(h, other.object().world_position(), away);  // the first is still gliding in
  h.advance(1.0f);
  EXPECT_TRUE(to_e2.bTaskCompleted);
  EXPECT_FALSE(other.bTaskCompleted);
  EXPECT_EQ(h.get("RoomCanvas/ImageBG/Room3/E2").child_count(), 1u);
  EXPECT_EQ(GameData::CompletedTasks, 1);
}

TEST_F(RoomPauseTest, TheHouseBannerIsMarkedAsAnAdvertAndDrawsUnderAPopupsDimming) {
  test_support::start_room(h, 2);
  h.advance(2.1f);  // the banner has loaded
  engine::SceneObject& banner = h.get("AdOverlay/Banner");
  EXPECT_EQ(h.get("AdOverlay/Banner/AdBadge/Label").get_component<engine::Text>()->text, "Ad");
  const engine::Vec2 at = h.world_to_screen(banner.world_position());
  // The lookup runs afresh at each call, so the same screen point can be asked about before and
  // after the popup opens.
  auto topmost = [&] { return engine::pointer_router().drawn_at(at).front(); };
  EXPECT_TRUE(topmost()->is_descendant_of(banner) || topmost() == &banner);
  h.press_back();
  h.advance(1.0f);
  ASSERT_TRUE(open("PopUpPause"));
  EXPECT_EQ(topmost()->name(), "Dim");
}

}  // namespace
