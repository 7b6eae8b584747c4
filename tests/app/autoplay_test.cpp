// The bot plays as a child can: it closes what covers the room through its buttons, stops soon
// with the task and the reason when a finger cannot reach a task, and counts a room only when the
// room really ends.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "engine/ads/offline_ads.h"
#include "engine/render/camera.h"
#include "support/game_support.h"

namespace {

using game::GameData;

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_room(h, 2);
    h.advance(2.1f);
  }
  // Plays on, noting when the task count last went up.
  app::AutoplayResult play() {
    app::Autoplay bot(h.engine(), [&](int frames) {
      h.step(frames);
      if (GameData::CompletedTasks != counted)
        counted = GameData::CompletedTasks, counted_at = h.time_s();
    });
    return bot.finish_room();
  }
  engine::Harness h{test_support::game_options()};
  int counted = 0;
  float counted_at = 0;
};

TEST_F(AutoplayTest, APausePopupAndAnAdvertOverTheRoomAreClosedThroughTheirButtons) {
  h.tap(h.screen_of("Canvas/TopBar/BtnPause"));
  h.advance(1);
  ASSERT_EQ(game::MenuManager::activeMenu, "PopUpPause");
  game::AdsManager::ShowInterstitialAds = true;
  h.advance(1);
  ASSERT_FALSE(engine::ads::offline().panels().empty());
  const float started = h.time_s();
  const app::AutoplayResult r = play();
  ASSERT_TRUE(r.completed) << app::describe(r);
  EXPECT_LT(h.time_s() - started, 120);  // not the hours of a bot that waits for the room
}

TEST_F(AutoplayTest, ATaskOffTheScreenStopsTheBotSoonWithTheTaskAndTheReason) {
  game::Item* out = nullptr;
  for (game::Item* i : h.engine().find_objects_of_type<game::Item>())
    if (i->enabled() && i->itemActionType == game::ItemActionType::move && i->itemHolder.empty())
      out = i;
  ASSERT_NE(out, nullptr);
  const engine::Camera* cam = engine::Camera::main();
  out->object().set_world_position(cam->screen_to_world({1920 + 100, 500}));
  const app::AutoplayResult r = play();
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.done, r.total - 1);
  EXPECT_EQ(r.stuck, out->object().name() + " (move): its start place is off the screen");
  EXPECT_LT(h.time_s() - counted_at, 3);
}

TEST_F(AutoplayTest, ARoomWhoseEndPopupNeverOpensIsNotCounted) {
  h.get("Canvas/PopUps").set_active(false);
  const app::AutoplayResult r = play();
  EXPECT_EQ(r.done, r.total);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.stuck, "PopUpLevelCompleted never opened");
  EXPECT_NE(app::describe(r).find("gave up"), std::string::npos);
}

}  // namespace
