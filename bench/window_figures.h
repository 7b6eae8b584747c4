#pragma once
// The window figures of the benchmark: still and animated screens' process CPU, drawing rooms 6
// and 8 against a plain loop, peak memory through all rooms and the wait from tap to room.
#include "bench/goals.h"

namespace bench {

// Prints the window lines into `g`; false when no window could be run.
bool window_lines(Goals& g);

}  // namespace bench
