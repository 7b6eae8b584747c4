// The parental gate before every link out: a wrong answer, its close button and the back key open
// nothing; the right answer opens the address. It works at every screen shape and above adverts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ads/offline_ads.h"
#include "support/game_support.h"
#include "support/gate_support.h"

namespace {

using test_support::answer_gate;
using test_support::gate_open;

constexpr const char* kMoreGamesUrl = "https://play.google.com/store/apps/developer?id=Quillbrook";
constexpr const char* kMoreGames = "Canvas/PopUps/PopUpCrossPromotion";

// Home, its more-games popup open, and a tap on one of the games.
void TapAGame(engine::Harness& h) {
  test_support::open_scene(h, "Home");
  h.tap(h.screen_of("Canvas/TopBar/BtnMoreGames"));
  h.advance(0.6f);
  h.tap(h.screen_of(std::string(kMoreGames) + "/AnimationHolder/Body/Game2"));
  h.step();
}

TEST(ParentalGate, AWrongAnswerTheCloseButtonAndTheBackKeyOpenNothing) {
  struct Case {
    const char* way;
    void (*leave)(engine::Harness&);
  };
  for (const Case c : {
           Case{"wrong answer", [](engine::Harness& h) { answer_gate(h, false); }},
           Case{"close button",
                [](engine::Harness& h) {
                  h.tap(h.screen_of(std::string(test_support::kGateBody) + "BtnClose"));
                  h.step();
                }},
           Case{"back key",
                [](engine::Harness& h) {
                  h.press_back();
                  h.step(2);
                }},
       }) {
    SCOPED_TRACE(c.way);
    engine::Harness h{test_support::game_options()};
    TapAGame(h);
    ASSERT_TRUE(gate_open(h));
    EXPECT_FALSE(h.log().contains("would open"));
    const auto& stack = game::EscapeButtonManager::EscapeButonFunctionStack;
    EXPECT_EQ(stack.back(), "CloseParentalGate");
    c.leave(h);
    EXPECT_FALSE(gate_open(h));
    EXPECT_FALSE(h.log().contains("would open"));
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back(), std::string("ClosePopUpMenuEsc*") + "PopUpCrossPromotion");
    EXPECT_NE(h.find(kMoreGames), nullptr);  // back where the grown-up was
  }
}

TEST(ParentalGate, TheRightAnswerOpensTheAddressAtEveryScreenShape) {
  for (const auto& [w, h_px] :
       {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h_px));
    auto options = test_support::game_options();
    options.screen_w = w, options.screen_h = h_px;
    engine::Harness h{options};
    TapAGame(h);
    ASSERT_TRUE(gate_open(h));
    // One answer in three is right, each a different number, and every button is on screen.
    std::set<std::string> answers;
    for (const char* part : {"Answer1", "Answer2", "Answer3", "BtnClose"}) {
      const engine::Vec2 at = h.screen_of(std::string(test_support::kGateBody) + part);
      EXPECT_TRUE(at.x > 0 && at.x < w && at.y > 0 && at.y < h_px) << part;
      if (part[0] == 'A') answers.insert(test_support::gate_text(h, std::string(part) + "/Label"));
    }
    EXPECT_EQ(answers.size(), 3u);
    answer_gate(h, true);
    EXPECT_FALSE(gate_open(h));
    EXPECT_TRUE(h.log().contains(std::string("would open ") + kMoreGamesUrl));
  }
}

TEST(ParentalGate, TheHouseAdvertsLinkAsksAboveTheAdvert) {
  engine::Harness h{test_support::game_options()};
  test_support::open_scene(h, "Home");
  h.advance(1.0f);  // the interstitial has loaded
  h.press_back();   // on Home the back key asks for an interstitial
  h.step(3);
  engine::SceneObject* advert = nullptr;
  for (engine::SceneObject* p : engine::ads::offline().panels())
    if (p->name() == "HouseAdvert") advert = p;
  ASSERT_NE(advert, nullptr);
  const auto screen_of = [&](const char* child) {
    return h.world_to_screen(advert->find_child(child)->world_position());
  };
  h.tap(screen_of("Panel/BtnLink"));
  h.step();
  ASSERT_TRUE(gate_open(h));
  h.tap(screen_of("Panel/BtnClose"));  // covered by the gate: the advert stays
  h.step();
  EXPECT_TRUE(advert->active_in_hierarchy());
  answer_gate(h, true);
  EXPECT_TRUE(h.log().contains(std::string("would open ") + kMoreGamesUrl));
}

TEST(ParentalGate, InTheRoomTheMoreAppsLinkAsksAndTheBackKeyLeavesTheRoomAsItWas) {
  engine::Harness h{test_support::game_options()};
  test_support::start_room(h, 1);
  h.advance(2.1f);
  h.tap(h.screen_of("Canvas/TopBar/MoreOptions/BtnMenu"));
  h.advance(1.0f);
  h.tap(h.screen_of("Canvas/TopBar/MoreOptions/Panel/BtnMoreApps"));
  h.advance(1.0f);
  const std::string game = std::string(kMoreGames) + "/AnimationHolder/Body/Game1";
  h.tap(h.screen_of(game));
  h.step();
  ASSERT_TRUE(gate_open(h));
  h.press_back();
  h.step(2);
  EXPECT_FALSE(gate_open(h));
  EXPECT_NE(h.find(kMoreGames), nullptr);
  EXPECT_TRUE(game::RoomScene::bPause);
  EXPECT_EQ(game::EscapeButtonManager::EscapeButonFunctionStack.back(), "btnCloseMoreAppsClick");
  h.tap(h.screen_of(game));
  h.step();
  answer_gate(h, true);
  EXPECT_TRUE(h.log().contains(std::string("would open ") + kMoreGamesUrl));
}

}  // namespace
