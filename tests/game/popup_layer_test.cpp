// The popup layer and the back key: popups block touches while they animate and register with
// the back key outside the room, the key rests two seconds after each press, press feedback on
// buttons, and scenes loaded by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/offline_ads.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "game/state/global_variables.h"
#include "support/game_support.h"
#include "support/gate_support.h"

namespace {

using game::EscapeButtonManager;
using game::MenuManager;
using game::RoomScene;
using Stack = std::vector<std::string>;

class PopUpLayerTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::game_options()};

  void Open(const std::string& scene) { test_support::open_scene(h, scene); }
  const Stack& BackStack() { return EscapeButtonManager::EscapeButonFunctionStack; }
  bool Blocked() {
    return h.get("Canvas/BlockAll").get_component<engine::OverlayGroup>()->blocks_input;
  }
  long Logged(std::string_view line) {
    const auto& lines = h.log().lines();
    return std::count(lines.begin(), lines.end(), line);
  }
};

TEST_F(PopUpLayerTest, APopupBlocksTouchesWhileItAnimatesAndRegistersWithTheBackKey) {
  Open("Home");
  h.tap(h.screen_of("Canvas/TopBar/BtnHelp"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpHelp");
  EXPECT_EQ(BackStack(), (Stack{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp"}));
  EXPECT_TRUE(Blocked());
  h.advance(0.4f);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Logged("Menu opened"), 1);

  h.tap(h.screen_of("PopUpHelp/AnimationHolder/Body/BtnClose"));
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_EQ(BackStack(), Stack{"ExitGame"});
  EXPECT_TRUE(Blocked());
  EXPECT_NE(h.find("PopUpHelp"), nullptr);  // until its close animation ends
  h.advance(0.4f);
  EXPECT_EQ(h.find("PopUpHelp"), nullptr);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Logged("Menu closed"), 1);
}

TEST_F(PopUpLayerTest, BackKeyRestsTwoSecondsAfterAPressUnlessASceneLoads) {
  Open("Map");
  h.press_back();
  h.advance(1.0f);
  ASSERT_NE(h.find("PopUpAreYouSure"), nullptr);
  h.press_back();  // too soon: the confirmation stays
  h.advance(0.5f);
  EXPECT_NE(h.find("PopUpAreYouSure"), nullptr);
  EXPECT_EQ(BackStack(), Stack{"ClosePopUpMenuEsc*PopUpAreYouSure"});
  h.advance(0.6f);
  h.press_back();
  h.advance(0.4f);
  EXPECT_EQ(h.find("PopUpAreYouSure"), nullptr);
  EXPECT_TRUE(BackStack().empty());

  // Home's own entry is used up by its first press; a scene load brings the key back at once.
  h.load_scene("Home");
  h.step();
  h.press_back();
  h.advance(2.1f);
  h.press_back();
  h.step();
  EXPECT_EQ(Logged("1    ExitGame"), 1);
  h.load_scene("Home");
  h.step();
  h.press_back();
  h.tap(h.screen_of("Canvas/BtnPlay"));
  h.advance(0.35f);
  ASSERT_EQ(h.engine().scene_name(), "Map");
  h.press_back();
  h.advance(0.4f);
  EXPECT_NE(h.find("PopUpAreYouSure"), nullptr);
}

TEST_F(PopUpLayerTest, APressOnAnEmptyStackDoesNotCutALaterRestShort) {
  Open("Home");
  const std::string help = "Canvas/TopBar/BtnHelp";
  h.press_back();  // uses up Home's own entry
  h.advance(2.1f);
  h.press_back();  // nothing to do; its rest would end 2 s from here
  h.advance(0.9f);
  h.tap(h.screen_of(help));
  h.advance(0.4f);
  h.press_back();  // closes help and rests 2 s
  h.advance(0.5f);
  h.tap(h.screen_of(help));
  h.advance(0.6f);
  h.press_back();  // 1.1 s after the last handled press: ignored
  h.advance(0.4f);
  EXPECT_NE(h.find("PopUpHelp"), nullptr);
  EXPECT_EQ(MenuManager::activeMenu, "PopUpHelp");
}

TEST_F(PopUpLayerTest, LoadingTheFirstSceneAgainKeepsOneOfEachWholeRunObject) {
  Open("Map");
  Open("Map");  // "Intro" again, then the map
  EXPECT_EQ(h.engine().find_objects_of_type<EscapeButtonManager>().size(), 1u);
  EXPECT_EQ(h.engine().find_objects_of_type<game::SoundManager>().size(), 1u);
  EXPECT_EQ(h.engine().find_objects_of_type<game::GlobalVariables>().size(), 1u);
  h.press_back();  // opens the confirmation, and nothing closes it at once
  h.advance(0.5f);
  EXPECT_NE(h.find("PopUpAreYouSure"), nullptr);
  EXPECT_EQ(BackStack(), Stack{"ClosePopUpMenuEsc*PopUpAreYouSure"});
}

TEST_F(PopUpLayerTest, InTheRoomBackPausesEveryTimeAndClosesMoreAppsFirst) {
  test_support::start_room(h, 1);
  h.advance(2.1f);
  const std::string more_apps = "Canvas/PopUps/PopUpCrossPromotion";
  for (int i = 0; i < 2; ++i) {
    h.press_back();
    EXPECT_TRUE(RoomScene::bPause) << i;
    EXPECT_EQ(BackStack(), Stack{"btnPauseClick"}) << i;
    h.advance(3.1f);
    h.tap(h.screen_of("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume"));
    h.advance(3.2f);
    ASSERT_FALSE(RoomScene::bPause) << i;
  }

  // Closed by its own button, more apps takes its entry along; the back key pauses again.
  h.tap(h.screen_of("Canvas/TopBar/MoreOptions/BtnMenu"));
  h.advance(0.5f);
  h.tap(h.screen_of("Canvas/TopBar/MoreOptions/Panel/BtnMoreApps"));
  h.advance(0.5f);
  EXPECT_EQ(BackStack(), (Stack{"btnPauseClick", "btnCloseMoreAppsClick"}));
  EXPECT_TRUE(h.find("Canvas/PopUps/PopUpPause") == nullptr);
  h.tap(h.screen_of(more_apps + "/AnimationHolder/Body/BtnClose"));
  h.advance(3.2f);
  EXPECT_EQ(h.find(more_apps), nullptr);
  EXPECT_EQ(BackStack(), Stack{"btnPauseClick"});
  ASSERT_FALSE(RoomScene::bPause);
  h.press_back();
  EXPECT_NE(h.find("Canvas/PopUps/PopUpPause"), nullptr);
  h.advance(3.1f);
  h.tap(h.screen_of("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnResume"));
  h.advance(3.2f);
  ASSERT_FALSE(RoomScene::bPause);
  h.advance(2.1f);
  h.press_back();
  EXPECT_TRUE(RoomScene::bPause);
}

TEST_F(PopUpLayerTest, SlidingOffAPressedButtonCancelsItUntilTheNextPress) {
  Open("Home");
  const engine::Vec2 help = h.screen_of("Canvas/TopBar/BtnHelp");
  engine::SceneObject& button = h.get("Canvas/TopBar/BtnHelp");
  auto* anim = button.get_component<engine::Animator>();
  h.pointer_down(help);
  h.step();
  EXPECT_TRUE(anim->get_bool("bPointerIn"));
  h.pointer_move(help + engine::Vec2{300, -300});
  h.step();
  EXPECT_FALSE(anim->get_bool("bPointerIn"));
  EXPECT_EQ(anim->current_state(), "Highlighted");
  EXPECT_FALSE(button.get_component<engine::Button>()->interactable);
  h.pointer_up(help);  // back over it: still nothing
  h.advance(0.5f);
  EXPECT_EQ(h.find("PopUpHelp"), nullptr);
  h.tap(help);
  h.advance(0.5f);
  EXPECT_NE(h.find("PopUpHelp"), nullptr);
}

TEST_F(PopUpLayerTest, LoadingAnUnnamedOrUnknownSceneLogsWhyAndStays) {
  Open("Home");
  for (const char* name : {"", "Attic"})
    h.get("Canvas").send_message("LoadScene", std::string(name));
  h.step(2);
  EXPECT_EQ(h.engine().scene_name(), "Home");
  EXPECT_EQ(Logged("Can't load scene: Level name to set"), 1);
  const auto& lines = h.log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("Can't load scene: "); }),
            2);
}

// The advert that leaving a room asks for covers the map: the back key reaches nothing beneath it,
// as on a phone, except the grown-ups' check that lies above it.
TEST_F(PopUpLayerTest, UnderAnAdvertTheBackKeyReachesOnlyTheCheckAboveIt) {
  test_support::start_room(h, 1);
  h.advance(2.1f);  // the room's advert has loaded
  h.press_back();
  h.advance(3.1f);
  h.tap(h.screen_of("Canvas/PopUps/PopUpPause/AnimationHolder/Body/BtnHome"));
  h.step(3);
  ASSERT_EQ(h.engine().scene_name(), "Map");
  ASSERT_TRUE(engine::ads::offline().full_screen_showing());
  const auto advert = [&](const char* child) {
    return h.screen_of(std::string("AdOverlay/HouseAdvert/") + child);
  };

  h.press_back();
  h.advance(2.5f);
  EXPECT_EQ(h.find("Canvas/PopUps/PopUpAreYouSure"), nullptr);
  EXPECT_EQ(BackStack(), Stack{"btnBackClick"});

  h.tap(advert("Panel/BtnLink"));
  h.step();
  ASSERT_TRUE(test_support::gate_open(h));
  h.press_back();
  h.advance(2.5f);
  EXPECT_FALSE(test_support::gate_open(h));
  EXPECT_TRUE(engine::ads::offline().full_screen_showing());
  EXPECT_EQ(BackStack(), Stack{"btnBackClick"});

  h.tap(advert("Panel/BtnClose"));
  h.step(2);
  h.press_back();  // the map's own back once the advert has gone
  h.advance(1.0f);
  EXPECT_NE(h.find("Canvas/PopUps/PopUpAreYouSure"), nullptr);
}

}  // namespace
