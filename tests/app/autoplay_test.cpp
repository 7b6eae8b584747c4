// The bot plays as a child can: it closes what covers the room through its buttons, stops soon
// with the task and the reason when a finger cannot reach a task, and counts a room only when the
// room really ends.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "engine/ads/offline_ads.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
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
  game::AdsManager::AskForInterstitial();
  h.advance(1);
  ASSERT_FALSE(engine::ads::offline().panels().empty());
  const float started = h.time_s();
  const app::AutoplayResult r = play();
  ASSERT_TRUE(r.completed) << app::describe(r);
  EXPECT_LT(h.time_s() - started, 120);  // not the hours of a bot that waits for the room
}

// Every press the bot makes lands where a finger could see its target: never on a room thing
// through the controls row, the tool tray or a popup, and only on a button while something covers
// the room. A popup and an advert are up at the start.
TEST_F(AutoplayTest, NoPressGoesThroughTheControlsTheToolTrayOrAPopup) {
  h.tap(h.screen_of("Canvas/TopBar/BtnPause"));
  h.advance(1);
  game::AdsManager::AskForInterstitial();
  h.advance(1);
  const auto under = [](engine::SceneObject* o, auto&& is) {
    for (; o; o = o->parent())
      if (is(*o)) return true;
    return false;
  };
  const auto is_item = [](engine::SceneObject& o) { return o.get_component<game::Item>(); };
  const auto is_button = [](engine::SceneObject& o) { return o.get_component<engine::Button>(); };
  const auto is_controls = [](engine::SceneObject& o) {
    return o.name() == "TopBar" || o.name() == "ToolTray" || o.name() == "PopUps";
  };
  int presses = 0, checked_covered = 0;
  app::Autoplay bot(h.engine(), [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      const bool covered =
          !game::MenuManager::activeMenu.empty() || engine::ads::offline().full_screen_showing();
      h.step();
      if (!h.input().pointer_pressed_this_frame()) continue;
      ++presses;
      const engine::Vec2 at = h.input().pointer_position();
      engine::SceneObject* target = engine::pointer_router().hit(at);
      if (covered) {
        ++checked_covered;
        EXPECT_TRUE(under(target, is_button)) << "a press under a cover at " << at.x << "," << at.y;
        continue;
      }
      if (!under(target, is_item)) continue;
      for (engine::SceneObject* drawn : engine::pointer_router().drawn_at(at))
        EXPECT_FALSE(under(drawn, is_controls)) << target->name() << " pressed through "
                                                << drawn->name() << " at " << at.x << "," << at.y;
    }
  });
  const app::AutoplayResult r = bot.finish_room();
  ASSERT_TRUE(r.completed) << app::describe(r);
  EXPECT_GT(presses, r.total);
  EXPECT_GE(checked_covered, 2) << "the popup and the advert were closed by presses";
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

// At a child's pace the bot leaves a gap after every task it finishes; the room still ends.
TEST(AutoplayPace, EachTaskIsFollowedByTheGap) {
  engine::Harness h{test_support::game_options()};
  h.settings().set_int("RelaxedPlay", 1);
  test_support::start_room(h, 2);
  h.advance(2.1f);
  std::vector<float> finished_at;
  int counted = GameData::CompletedTasks;
  app::Autoplay bot(h.engine(), [&](int frames) {
    h.step(frames);
    if (GameData::CompletedTasks != counted)
      counted = GameData::CompletedTasks, finished_at.push_back(h.time_s());
  });
  bot.task_gap_s = 4;
  ASSERT_TRUE(bot.finish_room().completed);
  ASSERT_GE(finished_at.size(), 2u);
  for (std::size_t i = 1; i < finished_at.size(); ++i)
    EXPECT_GE(finished_at[i] - finished_at[i - 1], 4.0f) << "task " << i;
}

}  // namespace
