#include "engine/core/preload.h"

namespace engine {

void Preload::add(const std::vector<std::string>& paths, const Read& read) {
  for (const auto& path : paths)
    queue_.push_back({path, read});
}

void Preload::read_some(std::chrono::microseconds budget) {
  const auto until = std::chrono::steady_clock::now() + budget;
  do {
    if (done()) return;
    const Item& item = queue_[next_++];
    item.read(item.path);
  } while (std::chrono::steady_clock::now() < until);
}

}  // namespace engine
