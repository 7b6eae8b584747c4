// The sound manager and the sound settings on the game's own template, on the silent device.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_settings.h"
#include "game/register_scripts.h"
#include "support/state_seams.h"
#include "support/test_support.h"

namespace {

using game::SoundManager;

// The sound and music switches are statics of SoundManager, so they outlast the fixture and one
// test's "off" would reach the next without the reset in SetUp. A test that needs stored settings
// writes them before start_manager(), since the manager takes them up as it starts.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::register_scripts();
    SoundManager::ResetClassState();
  }
  // Builds the manager from its template and runs its start.
  SoundManager& start_manager() {
    h.engine().instantiate("Prefabs/SoundManager");
    h.step();
    SoundManager* m = SoundManager::Instance();
    // gtest's ASSERT macros only work in functions returning void, so this helper throws instead,
    // and gtest reports the exception as a failure of the running test.
    if (!m) throw std::runtime_error("no sound manager");
    return *m;
  }
  // One pointer for each child of the manager, owned by that child and good only while it lives.
  // Callers use them unchecked, so every child has to carry an AudioSource.
  std::vector<engine::AudioSource*> all_sources() {
    std::vector<engine::AudioSource*> out;
    for (const auto& c : SoundManager::Instance()->game_object().children())
      out.push_back(c->get_component<engine::AudioSource>());
    return out;
  }
  engine::Harness h{test_support::options()};
};

TEST_F(SoundManagerTest, FirstRunStoresSoundOnAndStartsTheMenuMusic) {
  auto& m = start_manager();
  // The fallback of -1 is a value the switch never takes, so a key that was not stored cannot pass
  // for a stored 0 or 1.
  EXPECT_EQ(h.settings().get_int("SoundOn", -1), 1);
  EXPECT_EQ(SoundManager::soundOn, 1);
  // Every sound the build makes is played: by a source of its own or as a step of the chime.
  std::set<std::string> played, made;
  for (auto* s : all_sources())
    played.insert(s->clip->path);
  for (const auto& step : m.taskCompletedSteps)
    played.insert(step->path);
  std::ifstream in(CHORES_SOUND_RECIPES);
  const nlohmann::json recipes = nlohmann::json::parse(in);
  for (const auto& [name, recipe] : recipes["sounds"].items())
    made.insert("Sounds/" + name);
  // Comparing whole sets fails both ways: on a recipe that nothing plays and on a clip that has no
  // recipe. A clip used twice counts once.
  EXPECT_EQ(played, made);
  for (auto* s : all_sources())
    EXPECT_FALSE(s->mute) << s->object().name();
  EXPECT_EQ(SoundManager::musicOn, 1) << "no stored music switch reads as on";
  EXPECT_TRUE(m.menuMusic->is_playing()) << "outside a room the menus' piece plays";
  EXPECT_FALSE(m.gameplayMusic->is_playing());
  EXPECT_TRUE(m.game_object().parent() == nullptr);
}

TEST_F(SoundManagerTest, StoredSoundOffMutesEverythingAndPlaysNoMusic) {
  h.settings().set_int("SoundOn", 0);
  h.settings().set_int("MusicOn", 1);
  auto& m = start_manager();
  EXPECT_EQ(SoundManager::soundOn, 0);
  for (auto* s : all_sources())
    EXPECT_TRUE(s->mute) << s->object().name();
  EXPECT_FALSE(m.menuMusic->is_playing()) << "the sound switch is over the music switch";
  m.Play_ButtonClick();
  m.Play_ToolClick();
  m.Play_Error();
  m.Play_TaskCompleted();
  m.Play_TimeCountdown();
  m.Play_PopUp(0);
  // Gives a play that starts a little late, such as the popup's with its delay of 0, time to show
  // up in the counts below.
  h.advance(0.1f);
  for (auto* s : {m.buttonClick.get(), m.toolClick.get(), m.error.get(), m.taskCompleted.get(),
                  m.timeCountdown.get(), m.popup.get()})
    EXPECT_EQ(s->play_count(), 0) << s->object().name();
}

TEST_F(SoundManagerTest, ClickIsHeardOnlyWithSoundOn) {
  h.settings().set_int("SoundOn", 0);
  auto& m = start_manager();
  m.SetSound(true);
  m.Play_ButtonClick();
  EXPECT_EQ(m.buttonClick->play_count(), 1);
  EXPECT_FALSE(m.buttonClick->mute);
  m.SetSound(false);
  m.Play_ButtonClick();
  // Still 1 from the click before: with sound off the request is dropped, not played on a muted
  // source.
  EXPECT_EQ(m.buttonClick->play_count(), 1);
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(m.buttonClick->mute);
  EXPECT_EQ(h.settings().get_int("SoundOn", -1), 0);
}

TEST_F(SoundManagerTest, ToolClickIsNotRestartedButErrorIs) {
  auto& m = start_manager();
  m.Play_ToolClick();
  // Lets the first click get under way, so the second request meets a source that is still
  // playing.
  h.step();
  m.Play_ToolClick();
  EXPECT_EQ(m.toolClick->play_count(), 1);
  h.advance(0.2f);  // the click is over
  m.Play_ToolClick();
  EXPECT_EQ(m.toolClick->play_count(), 2);

  m.Play_Error();
  h.step();
  m.Play_Error();
  // Unlike the tool click, a second error request starts the sound over while the first is still
  // playing, so both are counted.
  EXPECT_EQ(m.error->play_count(), 2);
  EXPECT_TRUE(m.error->is_playing());
}

TEST_F(SoundManagerTest, CountdownStopsEvenWithSoundOff) {
  auto& m = start_manager();
  m.timeCountdown->loop = true;  // so only the stop can end it
  m.Play_TimeCountdown();
  m.SetSound(false);
  // Switching sound off mutes the source but leaves it running, so Stop_TimeCountdown must act
  // whatever the switch says, or a looping countdown would go on.
  EXPECT_TRUE(m.timeCountdown->is_playing());
  m.Stop_TimeCountdown();
  EXPECT_FALSE(m.timeCountdown->is_playing());
}

// The switch is looked at when the popup sound is requested, not when its delay ends. At 0.2 s
// nothing has played; at 0.2 + 0.25 = 0.45 s the 0.4 s delay is over and the play is counted.
TEST_F(SoundManagerTest, DelayedPopUpPlaysEvenIfSoundGoesOffMeanwhile) {
  auto& m = start_manager();
  m.Play_PopUp(0.4f);
  h.advance(0.2f);
  m.SetSound(false);
  EXPECT_EQ(m.popup->play_count(), 0);
  h.advance(0.25f);
  EXPECT_EQ(m.popup->play_count(), 1);
}

TEST_F(SoundManagerTest, GameplayMusicFadesOutOverTwoHundredFramesAndKeepsItsVolume) {
  auto& m = start_manager();
  auto& music = *m.gameplayMusic;
  h.advance(1.5f);  // the start's fade-in of the menus' piece is over
  m.Play_GameplayMusic();
  // Full volume gives the fade a known start. An even fade over 200 frames takes 1/200 = 0.005 a
  // frame, leaving about 0.005 after 199, inside the 0.02 bound below.
  music.volume = 1;
  m.Stop_GameplayMusic();
  h.step(199);
  EXPECT_GT(music.volume, 0);
  EXPECT_LT(music.volume, 0.02f);
  h.step();
  EXPECT_EQ(music.volume, 0);  // silent after 200 frames…
  EXPECT_TRUE(music.is_playing());
  h.step();
  EXPECT_FALSE(music.is_playing());  // …stopped on the next, its volume back for the next play
  EXPECT_EQ(music.volume, 1);
  m.Play_GameplayMusic();
  EXPECT_TRUE(music.is_playing());
}

TEST_F(SoundManagerTest, PlayAndStopRequestsDoNothingWithTheMusicSwitchOff) {
  auto& m = start_manager();
  h.advance(1.5f);
  const float volume = m.menuMusic->volume;
  // Off without the sources told, as flipping the switch always tells them: what the requests
  // alone do with it off.
  test_support::music_switch() = 0;
  m.Stop_GameplayMusic();
  m.Stop_MenuMusic();
  m.Play_GameplayMusic();
  // Longer than the 200-frame fade, so a stop request that was wrongly obeyed would have run to
  // its end and shown in the checks.
  h.step(250);
  EXPECT_TRUE(m.menuMusic->is_playing());
  EXPECT_EQ(m.menuMusic->volume, volume);
  EXPECT_FALSE(m.gameplayMusic->is_playing());
}

TEST_F(SoundManagerTest, StoredMusicOffKeepsEveryPieceSilent) {
  h.settings().set_int("MusicOn", 0);
  auto& m = start_manager();
  // The menus' piece has had its chance at the manager's start; entering a room gives the gameplay
  // piece its own.
  h.load_scene("Room");
  h.advance(1.5f);
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_FALSE(m.menuMusic->is_playing());
  EXPECT_FALSE(m.gameplayMusic->is_playing());
}

TEST_F(SoundManagerTest, InstanceIsFoundAgainAfterTheManagerIsGone) {
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  auto& first = start_manager();
  engine::destroy(&first.game_object());
  h.step();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  auto& second = start_manager();
  EXPECT_EQ(SoundManager::Instance(), &second);
}

TEST_F(SoundManagerTest, ManagerSurvivesASceneLoad) {
  auto& m = start_manager();
  h.load_scene("Quiet");
  // The same address shows that the manager itself was carried over, not replaced by a new one.
  EXPECT_EQ(SoundManager::Instance(), &m);
  EXPECT_TRUE(m.menuMusic->is_playing());
}

// The settings popup: two off marks found by name.
class SoundSettingsTest : public SoundManagerTest {
 protected:
  engine::Image* mark(const char* name) { return h.get(name).get_component<engine::Image>(); }
  // The marks must exist before the step that starts SoundSettings, which finds them by name. They
  // begin disabled, so a mark seen enabled was turned on by the settings.
  void open_settings() {
    for (const char* name : {"SoundOnOff", "MusicOnOff"}) {
      auto* o = h.engine().create_object(name);
      o->add_component<engine::Image>()->set_enabled(false);
    }
    settings = h.engine().create_object("Settings")->add_component<game::SoundSettings>();
    h.step();
  }
  game::SoundSettings* settings = nullptr;
};

TEST_F(SoundSettingsTest, StoredSoundWithoutMusicReadsTheMusicAsOn) {
  h.settings().set_int("SoundOn", 1);
  // As left by an earlier reading of a store that has since lost the key, which play never does.
  test_support::music_switch() = 0;
  open_settings();
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(mark("MusicOnOff")->enabled());
  EXPECT_FALSE(mark("SoundOnOff")->enabled());
}

TEST_F(SoundSettingsTest, StoredMusicOffShowsTheMusicOffMark) {
  h.settings().set_int("SoundOn", 1);
  h.settings().set_int("MusicOn", 0);
  open_settings();
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(mark("MusicOnOff")->enabled());
}

TEST_F(SoundSettingsTest, NothingStoredKeepsTheSwitchesAndHidesTheMarks) {
  open_settings();
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_FALSE(mark("MusicOnOff")->enabled());
  // Opening the settings reads a missing music switch as on without writing that default to the
  // store.
  EXPECT_FALSE(h.settings().has_key("MusicOn"));
}

TEST_F(SoundSettingsTest, TogglesStoreBothSwitchesAndAreHeardAtOnce) {
  auto& m = start_manager();
  open_settings();
  settings->MusicOnOff();
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(mark("MusicOnOff")->enabled());
  // A tenth of a second is far too short for the 200-frame fade, so the switch has to cut the
  // music off at once.
  h.advance(0.1f);
  EXPECT_FALSE(m.menuMusic->is_playing());

  settings->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(mark("SoundOnOff")->enabled());
  for (auto* s : all_sources())
    EXPECT_TRUE(s->mute) << s->object().name();

  h.settings().flush();  // the save is written on a thread of its own
  // A second store opened on the same path reads what reached the disk, not the values the first
  // one holds in memory.
  engine::SettingsStore reread(h.settings().path(), h.log());
  EXPECT_EQ(reread.get_int("SoundOn", -1), 0);
  EXPECT_EQ(reread.get_int("MusicOn", -1), 0);
}

}  // namespace
