// What a player hears beyond the clicks: a room played through by the bot (chimes that climb,
// stars that sparkle, the trash, the tools rubbing, the fanfare), a room that runs out of time, a
// tap on a thing that only moves, and the daily reward's coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "game/engagement/daily_rewards.h"
#include "support/game_support.h"

namespace {

using game::GameData;
using test_support::plays;

engine::AudioSource& Source(engine::Harness& h, const char* name) {
  return *h.get(std::string("SoundManager/") + name).get_component<engine::AudioSource>();
}

TEST(TouchSounds, ARoomPlayedThroughAnswersEveryKindOfTouch) {
  engine::Harness h{test_support::game_options()};
  test_support::start_room(h, 3);  // has rubbish for the trash and dirt for the tools
  h.advance(2.1f);
  // The sounds heard most often never play the same way twice in a row.
  struct Heard {
    const char* name;
    int plays = 0, variant = -1, repeats = 0;
  };
  std::vector<Heard> heard{{"ToolClick"}, {"Sparkle"}, {"TaskCompleted"}, {"Plop"}};
  std::vector<std::string> chimes;  // by task; "" for one not caught between the bot's steps
  app::Autoplay bot(h.engine(), [&](int frames) {
    h.step(frames);
    if (const auto& chime = Source(h, "TaskCompleted");
        chime.play_count() > static_cast<int>(chimes.size())) {
      chimes.resize(static_cast<std::size_t>(chime.play_count()));
      chimes.back() = chime.clip->path;
    }
    for (Heard& sound : heard) {
      const auto& source = Source(h, sound.name);
      if (source.play_count() == sound.plays) continue;
      EXPECT_GE(source.variant(), 0) << sound.name;
      if (sound.plays > 0 && source.variant() == sound.variant) ++sound.repeats;
      sound.plays = source.play_count(), sound.variant = source.variant();
    }
    // The scrub loop sounds exactly while a tool rubs.
    if (Source(h, "Scrub").is_playing()) {
      EXPECT_NE(game::CleaningTool::activeToolNo, 0) << "a tool is out";
    }
  });
  const app::AutoplayResult played = bot.finish_room();
  ASSERT_TRUE(played.completed) << app::describe(played);
  h.advance(1.5f);

  EXPECT_EQ(plays(h, "TaskCompleted"), GameData::TotalTasks);
  // The chime climbs five steps as the room fills: the first task rings the lowest, the last the
  // highest.
  ASSERT_EQ(chimes.size(), static_cast<std::size_t>(GameData::TotalTasks));
  for (std::size_t task = 0; task < chimes.size(); ++task) {
    const std::size_t step = task * 5 / chimes.size();
    const std::string want = "Sounds/TaskCompleted" + (step ? std::to_string(step + 1) : "");
    if (!chimes[task].empty()) {
      EXPECT_EQ(chimes[task], want) << "task " << task + 1;
    }
  }
  EXPECT_EQ(chimes.back(), "Sounds/TaskCompleted5") << "the last task rings the highest step";
  EXPECT_GE(plays(h, "Sparkle"), 1);
  EXPECT_GE(plays(h, "Plop"), 1);
  EXPECT_GE(plays(h, "Scrub"), 1);
  EXPECT_FALSE(Source(h, "Scrub").is_playing());
  EXPECT_EQ(plays(h, "LevelCleared"), 1);
  EXPECT_EQ(plays(h, "LevelFailed"), 0);
  for (const Heard& sound : heard) {
    EXPECT_GE(sound.plays, 1) << sound.name;
    EXPECT_EQ(sound.repeats, 0) << sound.name;
  }
}

// The failure sounds with its popup, not while extra time is still on offer.
TEST(TouchSounds, TimeRunningOutSoundsTheFailureWhenTheOfferIsDeclined) {
  engine::Harness h{test_support::game_options()};
  test_support::start_room(h, 1);
  test_support::run_clock_to(h, 2);
  h.advance(3.0f);
  ASSERT_TRUE(GameData::bOutOfTime);
  const char* offer = "Canvas/PopUps/PopUpWatchVideoForTime";
  ASSERT_NE(h.find(offer), nullptr);
  EXPECT_EQ(plays(h, "LevelFailed"), 0);
  h.tap(h.screen_of(std::string(offer) + "/AnimationHolder/Body/BtnNoThanks"));
  h.advance(1.5f);
  ASSERT_NE(h.find("Canvas/PopUps/PopUpLevelFailed"), nullptr);
  EXPECT_EQ(plays(h, "LevelFailed"), 1);
  EXPECT_EQ(plays(h, "LevelCleared"), 0);
}

TEST(TouchSounds, ATapOnAThingThatOnlyMovesTicks) {
  engine::Harness h{test_support::game_options()};
  test_support::start_room(h, 1);
  h.advance(2.1f);
  h.tap(h.world_to_screen(test_support::item(h, "Candle").object().world_position()));
  EXPECT_EQ(plays(h, "Tick"), 1);
  EXPECT_EQ(plays(h, "ToolClick"), 0);
  EXPECT_EQ(plays(h, "Error"), 0);
}

TEST(TouchSounds, TheDailyRewardsCoinsAreHeardWhileTheyCount) {
  engine::Harness h{test_support::game_options()};
  h.device_clock().set_fixed(engine::DateTime{2026, 3, 11, 9, 0, 0});
  h.settings().set_string("VremeQuit", "03/10/2026 20:00:00");  // yesterday: a reward is due
  h.settings().set_int("LevelReward", 2);
  test_support::open_scene(h, "Home");
  h.advance(0.6f);
  h.tap(h.screen_of("Canvas/DailyReward/AnimationHolder/Body/BtnCollect"));
  h.step();
  EXPECT_EQ(plays(h, "Coins"), 1);
  EXPECT_TRUE(Source(h, "Coins").is_playing());
}

TEST(TouchSounds, NewSoundsFollowTheSoundSwitch) {
  engine::Harness h{test_support::game_options()};
  h.settings().set_int("SoundOn", 0);
  test_support::start_room(h, 1);
  auto& m = *game::SoundManager::Instance();
  for (auto play : {&game::SoundManager::Play_Scrub, &game::SoundManager::Play_Sparkle,
                    &game::SoundManager::Play_Plop, &game::SoundManager::Play_Tick,
                    &game::SoundManager::Play_Coins, &game::SoundManager::Play_LevelCleared,
                    &game::SoundManager::Play_LevelFailed})
    (m.*play)();
  for (const char* name :
       {"Scrub", "Sparkle", "Plop", "Tick", "Coins", "LevelCleared", "LevelFailed"})
    EXPECT_EQ(plays(h, name), 0) << name;
}

}  // namespace
