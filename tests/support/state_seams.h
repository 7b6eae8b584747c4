#pragma once
// A test's own way into state that only its owner writes in the game. Each use says why the
// state cannot be reached through the scenes and input.
#include "game/state/game_data.h"

namespace game {

struct RunStateSeam {
  static RunState& run() { return GameData::run_; }
};

}  // namespace game

namespace test_support {

// The run's values, writable: for states that play reaches only after many tasks, or never.
inline game::RunState& run() {
  return game::RunStateSeam::run();
}

}  // namespace test_support
