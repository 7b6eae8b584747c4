// The parental gate before every link out: a wrong answer, its close button and the back key open
// nothing; the right answer opens the address. It works at every screen shape and above adverts.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/ads/offline_ads.h"
#include "support/game_support.h"
#include "support/gate_support.h"

namespace {

using test_support::answer_gate;
using test_support::gate_open;
using test_support::kGateBody;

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
    for (int digit = 0; digit <= 9; ++digit) {
      const engine::Vec2 at = h.screen_of(std::string(kGateBody) + "Key" + std::to_string(digit));
      EXPECT_TRUE(at.x > 0 && at.x < w && at.y > 0 && at.y < h_px) << digit;
    }
    const engine::Vec2 close = h.screen_of(std::string(kGateBody) + "BtnClose");
    EXPECT_TRUE(close.x > 0 && close.x < w && close.y > 0 && close.y < h_px);
    // The first digit alone answers nothing.
    const int product = test_support::gate_product(h);
    h.tap(h.screen_of(std::string(kGateBody) + "Key" + std::to_string(product / 10)));
    h.step();
    EXPECT_TRUE(gate_open(h));
    EXPECT_EQ(test_support::gate_text(h, "Typed"), std::to_string(product / 10) + "_");
    h.tap(h.screen_of(std::string(kGateBody) + "Key" + std::to_string(product % 10)));
    h.step();
    EXPECT_FALSE(gate_open(h));
    EXPECT_TRUE(h.log().contains(std::string("would open ") + kMoreGamesUrl));
  }
}

// Each showing draws its own product of two numbers from 4 to 9, so every answer has two digits
// and every digit an answer can hold comes up.
TEST(ParentalGate, EachShowingAsksAFreshProductOfFourToNine) {
  engine::Harness h{test_support::game_options()};
  TapAGame(h);
  std::set<std::string> questions;
  std::set<int> first_digits, last_digits;
  // 300 showings miss one of the 36 questions for under one seed in a hundred; 120 missed one for
  // most.
  for (int showing = 0; showing < 300; ++showing) {
    ASSERT_TRUE(gate_open(h));
    const std::string question = test_support::gate_text(h, "Question");
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(question.c_str(), "%d \u00d7 %d =", &a, &b), 2) << question;
    EXPECT_TRUE(a >= 4 && a <= 9 && b >= 4 && b <= 9) << question;
    questions.insert(question);
    first_digits.insert(a * b / 10), last_digits.insert(a * b % 10);
    h.tap(h.screen_of(std::string(kGateBody) + "BtnClose"));
    h.step();
    h.tap(h.screen_of(std::string(kMoreGames) + "/AnimationHolder/Body/Game2"));
    h.step();
  }
  EXPECT_EQ(questions.size(), 36u);
  EXPECT_EQ(first_digits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(last_digits, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 8, 9}));
}

// Two wrong answers in a row rest the gate for 30 s: it opens only to count the time down, and
// no key can be pressed. A right answer between two wrong ones starts the count again.
TEST(ParentalGate, TwoWrongAnswersRestTheGateForThirtySeconds) {
  engine::Harness h{test_support::game_options()};
  TapAGame(h);
  auto ask_again = [&] {
    h.tap(h.screen_of(std::string(kMoreGames) + "/AnimationHolder/Body/Game2"));
    h.step();
    EXPECT_TRUE(gate_open(h));
  };
  answer_gate(h, false);
  ask_again();
  answer_gate(h, true);  // the wrong answers in a row start again
  ask_again();
  answer_gate(h, false);
  ask_again();
  ASSERT_NE(test_support::gate_product(h), 0) << "one wrong answer does not rest the gate";
  answer_gate(h, false);
  EXPECT_FALSE(gate_open(h));
  ask_again();
  EXPECT_EQ(test_support::gate_product(h), 0);
  EXPECT_EQ(test_support::gate_text(h, "Rest"), "Wait 30 s");
  EXPECT_EQ(h.find(std::string(kGateBody) + "Key5"), nullptr);
  h.advance(20.0f);
  EXPECT_EQ(test_support::gate_text(h, "Rest"), "Wait 10 s");
  // Closed and asked again, it still rests until the 30 s are over, then asks while open.
  h.press_back();
  h.step(2);
  ask_again();
  EXPECT_EQ(test_support::gate_product(h), 0);
  h.advance(10.0f);
  ASSERT_NE(test_support::gate_product(h), 0);
  h.log().clear_memory();
  answer_gate(h, true);
  EXPECT_TRUE(h.log().contains("would open"));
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
