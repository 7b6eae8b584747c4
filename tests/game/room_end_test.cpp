// The end of a room played through to its last task: which popup opens, what unlocks, and where
// its buttons lead.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay.h"
#include "engine/ads/offline_ads.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using game::RoomScene;

TEST(RoomEnd, TheLastTaskOpensThePopupOfTheRoomAndUnlocksOnlyTheNextNewRoom) {
  struct Case {
    int room, last_level;  // the highest room open in this run, also the stored one
    const char* popup;
    const char* not_popup;
    int last_level_after;
    const char* button;
    const char* scene_after;
    int room_after;
  };
  for (const Case c : {
           Case{1, 1, "PopUpLevelCompleted", "PopUpWIN", 2, "BtnNext", "Room", 2},
           Case{3, 4, "PopUpLevelCompleted", "PopUpWIN", 4, "BtnHome", "Map", 3},
           Case{GameData::kLastRoom, GameData::kLastRoom, "PopUpWIN", "PopUpLevelCompleted",
                GameData::kLastRoom, "BtnReplay", "Room", GameData::kLastRoom},
       }) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    engine::Harness h{test_support::game_options()};
    h.settings().set_int("LastLevel", c.last_level);
    test_support::start_room(h, c.room);
    GameData::OpenRoomsTo(c.last_level);
    h.advance(2.1f);
    app::Autoplay bot(h.engine(), [&](int frames) { h.step(frames); });
    const app::AutoplayResult played = bot.finish_room();
    ASSERT_TRUE(played.completed) << app::describe(played);

    EXPECT_TRUE(RoomScene::bPause);
    const auto& done = h.get("Canvas/TopBar/TaskPlate/TxtCompletedTasks");
    EXPECT_EQ(done.get_component<engine::Text>()->text, std::to_string(GameData::TotalTasks));
    const std::string popup = std::string("Canvas/PopUps/") + c.popup;
    ASSERT_NE(h.find(popup), nullptr);
    EXPECT_EQ(h.find(std::string("Canvas/PopUps/") + c.not_popup), nullptr);
    EXPECT_EQ(GameData::LastLevel, c.last_level_after);
    EXPECT_EQ(h.settings().get_int("LastLevel"), c.last_level_after);

    h.tap(h.screen_of(popup + "/AnimationHolder/Body/" + c.button));
    h.step(2);
    EXPECT_EQ(h.engine().scene_name(), c.scene_after);
    EXPECT_EQ(RoomScene::selectedRoom, c.room_after);
    // Each button also asks for an advert, which covers the next screen.
    const auto panels = engine::ads::offline().panels();
    EXPECT_TRUE(std::any_of(panels.begin(), panels.end(),
                            [](auto* p) { return p->name() == "HouseAdvert"; }));
  }
}

TEST(RoomEnd, TheCompletedPopupOpensOneSecondAfterTheLastTask) {
  engine::Harness h{test_support::game_options()};
  test_support::start_room(h, 1);
  h.advance(2.1f);
  const char* popup = "Canvas/PopUps/PopUpLevelCompleted";
  float last_task_at = -1, popup_at = -1;
  app::Autoplay bot(h.engine(), [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      h.step();
      if (last_task_at < 0 && GameData::CompletedTasks == GameData::TotalTasks)
        last_task_at = h.time_s();
      if (popup_at < 0 && h.find(popup)) popup_at = h.time_s();
    }
  });
  ASSERT_TRUE(bot.finish_room().completed);
  ASSERT_GE(last_task_at, 0);
  ASSERT_GE(popup_at, 0);
  // Closed until just before the second is up, open just after it.
  EXPECT_GT(popup_at - last_task_at, 0.97f);
  EXPECT_LT(popup_at - last_task_at, 1.04f);
}

// A hint pressed as the room ends, when the last task has begun or has just been counted, uses
// nothing and hides nothing: the end popup opens uncovered and its Next button works.
TEST(RoomEnd, NoHintStartsOnceTheLastTaskHasBegun) {
  for (const bool counted : {false, true}) {
    SCOPED_TRACE(counted ? "last task counted" : "last task begun");
    engine::Harness h{test_support::game_options()};
    test_support::start_room(h, 1);
    h.advance(2.1f);
    bool pressed = false;
    app::Autoplay bot(h.engine(), [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        h.step();
        const bool moment =
            counted ? GameData::CompletedTasks == GameData::TotalTasks : RoomScene::bFinished;
        if (moment && !pressed) {
          pressed = true;
          h.tap(h.screen_of("Canvas/TopBar/BtnHint"));
        }
      }
    });
    ASSERT_TRUE(bot.finish_room().completed);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_EQ(h.find("HelpImageBG"), nullptr);
    h.tap(h.screen_of("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/BtnNext"));
    h.step(2);
    EXPECT_EQ(RoomScene::selectedRoom, 2);
  }
}

}  // namespace
