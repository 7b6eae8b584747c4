#pragma once
// A test's own way into state that only its owner writes in the game. Each use says why the
// state cannot be reached through the scenes and input.
#include "game/audio/sound_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {

struct RunStateSeam {
  static RunState& run() { return GameData::run_; }
};

struct SoundSwitchesSeam {
  static int& music() { return SoundManager::musicOn_; }
};

struct TutorialSeam {
  static TutorialStep& phase() { return Tutorial::phase_; }
};

struct RoomStateSeam {
  static RoomState& room() { return RoomScene::state_; }
};

}  // namespace game

namespace test_support {

// The run's values, writable: for states that play reaches only after many tasks, or never.
inline game::RunState& run() {
  return game::RunStateSeam::run();
}

// The music switch, writable without telling the sources: for what a request does with it off.
inline int& music_switch() {
  return game::SoundSwitchesSeam::music();
}

// The tutorial's step, writable: for a test that starts from one part-way through.
inline game::TutorialStep& tutorial_phase() {
  return game::TutorialSeam::phase();
}

// The room's values, writable: for a test scene with no room to set them, such as the tool bench.
inline game::RoomState& room_state() {
  return game::RoomStateSeam::room();
}

}  // namespace test_support
