#pragma once
// CPU time of the calling thread: what a frame costs, whatever else the machine is doing.
#include <time.h>

namespace bench {

inline double thread_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace bench
