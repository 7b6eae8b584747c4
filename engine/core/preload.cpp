/*
 * Runs queued tasks in the order they were added, looking at the clock only between tasks.
 */
#include "engine/core/preload.h"

namespace engine {

void Preload::add(const std::vector<std::string>& paths, const Read& read) {
  for (const auto& path : paths)
    add([path, read] { read(path); });
}

void Preload::read_some(std::chrono::microseconds budget) {
  const auto until = std::chrono::steady_clock::now() + budget;
  do {
    if (done()) return;
    // The index moves on before the call, so a task that throws is not run again.
    queue_[next_++]();
  } while (std::chrono::steady_clock::now() < until);
}

}  // namespace engine
