#pragma once
#include "app/cli.h"

namespace app {

// Runs the game as the options say: a window or headless, a scenario, the bot, a screenshot.
// Returns the process exit code.
int run_game(const Options& options);

}  // namespace app
