#include "game/state/game_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/store/settings_store.h"
#include "game/room/tutorial.h"
#include "game/state/global_variables.h"
#include "support/game_support.h"
#include "support/state_seams.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A real settings store in a temporary file, so what a later run would read back can be checked.
class GameDataTest : public testing::Test {
 protected:
  void SetUp() override { FreshInstall(); }
  void TearDown() override { Close(); }

  // Starts over from an empty store, as on a new device.
  void FreshInstall() {
    // Tests with a table call this once per row, so the store from the row before has to be closed
    // and its folder removed first.
    Close();
    // The process id and test name keep test runs going on at the same time out of each other's
    // folders.
    dir_ =
        fs::temp_directory_path() / ("chores_game_data_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    store_.emplace(dir_ / "settings.json", log_);
    services_.emplace(engine::Services{.log = &log_, .settings = &*store_});
  }
  // The services hold a pointer to the store, so they go first, and the folder goes only once the
  // store is closed. On the first call from SetUp nothing is open and dir_ is still empty, so
  // nothing is removed.
  void Close() {
    services_.reset();
    store_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void Store(const char* key, int value) {
    store_->set_int(key, value);
    store_->save();
  }
  // What the next run reads under `key`.
  int StoredInNextRun(const char* key, int absent) {
    // The second store is built from the file alone, so a value that was only set in memory would
    // not be found. `absent` comes back when the key was never written.
    store_->flush();  // this run closing
    return engine::SettingsStore(dir_ / "settings.json", log_).get_int(key, absent);
  }

  engine::Log log_;

 private:
  fs::path dir_;
  std::optional<engine::SettingsStore> store_;
  std::optional<engine::ScopedServices> services_;
};

// `stored` is what the file holds before the call, with nullopt for a key never written. The
// wanted results are separate because the mark in memory and the one in the file can differ.
struct UnlockCase {
  const char* what;
  int current, last;
  std::optional<int> stored;
  int want_last, want_stored;
};

TEST_F(GameDataTest, UnlockLevelOpensTheNextRoomAndOnlyEverRaisesTheStoredMark) {
  constexpr int kLast = GameData::kLastRoom;
  const UnlockCase cases[] = {
      {"fresh install, room 1 done", 1, 1, std::nullopt, 2, 2},
      {"last open room done", 3, 3, 2, 4, 4},
      {"store already higher from an earlier run", 1, 1, 6, 2, 6},
      {"replaying an earlier room", 2, 4, 4, 4, 4},
      {"replaying still lifts a lower store", 2, 4, std::nullopt, 4, 4},
      {"the room before the last opens the last", kLast - 1, kLast - 1, kLast - 1, kLast, kLast},
      {"nothing beyond the last room", kLast, kLast, kLast, kLast, kLast},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshInstall();
    if (c.stored) Store("LastLevel", *c.stored);
    // Each case's run, which play reaches only by finishing every room before it.
    test_support::run() = {.CurrentLevel = c.current, .LastLevel = c.last};

    GameData::UnlockLevel();

    EXPECT_EQ(GameData::LastLevel, c.want_last);
    EXPECT_EQ(StoredInNextRun("LastLevel", -1), c.want_stored);
  }
}

TEST_F(GameDataTest, InitArmsTheTutorialUntilItWasCompleted) {
  const struct {
    std::optional<int> stored;
    int want_shown;
    bool want_tutorial;
  } cases[] = {{std::nullopt, 0, true}, {0, 0, true}, {1, 1, false}, {2, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    FreshInstall();
    if (c.stored) Store("TUTORIAL", *c.stored);
    GameData::RunOutOfTime();
    Tutorial::Arm(!c.want_tutorial);
    // A step part-way through, which play never brings to Init: the room cannot be left while
    // the tutorial runs. Init starts from no step whatever it finds.
    test_support::tutorial_phase() = game::TutorialStep::awaitDrag;

    GameData::Init();

    EXPECT_EQ(GameData::TutorialShown, c.want_shown);
    EXPECT_EQ(Tutorial::bTutorial, c.want_tutorial);
    EXPECT_EQ(Tutorial::TutorialPhase, game::TutorialStep::notStarted);
    EXPECT_FALSE(GameData::bOutOfTime);
  }
}

TEST_F(GameDataTest, TutorialOverIsRememberedForTheNextRun) {
  GameData::Init();
  ASSERT_TRUE(Tutorial::bTutorial);

  GameData::TuturialOver();

  EXPECT_EQ(GameData::TutorialShown, 1);
  EXPECT_EQ(StoredInNextRun("TUTORIAL", 0), 1);
  GameData::Init();
  EXPECT_FALSE(Tutorial::bTutorial);
}

TEST_F(GameDataTest, SetNewLevelResetsTheRoomsCountdownAndCounters) {
  const int seconds[] = {285, 270, 255, 240, 225, 210, 195, 180};
  for (int room = 1; room <= 8; ++room) {
    SCOPED_TRACE(room);
    // A room part-played, with its hints spent and its time out, as play would leave it only
    // after every room before it.
    test_support::run() = {.CurrentLevel = room,
                           .bOutOfTime = true,
                           .CompletedTasks = 5,
                           .HintsLeft = 0,
                           .VideoHints = 0};

    GameData::SetNewLevel();

    EXPECT_EQ(GameData::TimeLeft, seconds[room - 1]);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_EQ(GameData::VideoHints, 2);
    EXPECT_EQ(GameData::CompletedTasks, 0);
  }
}

TEST(GlobalVariablesTest, TheFirstScenesHolderOutlivesLaterScenesAndHomesPlayButtonSetsItsFlag) {
  engine::Harness h{test_support::game_options()};
  h.load_scene("Intro");
  h.step();
  EXPECT_FALSE(GlobalVariables::firstTimeMainScene);
  EXPECT_EQ(GlobalVariables::applicationID, "com.Quillbrook.Chores");
  h.load_scene("Home");
  h.step();
  engine::SceneObject* holder = h.find("GlobalVariables");
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->get_component<GlobalVariables>(), nullptr);
  h.tap(h.screen_of("Canvas/BtnPlay"));
  EXPECT_TRUE(GlobalVariables::firstTimeMainScene);
}

}  // namespace
}  // namespace game
