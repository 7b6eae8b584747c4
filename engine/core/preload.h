#pragma once
// Resources read ahead of their use while the game waits anyway (the splash screen), a slice at
// a time so no frame grows long.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Preload {
 public:
  // One piece of reading; it must leave a missing or bad resource for its use to report.
  void add(std::function<void()> task) { queue_.push_back(std::move(task)); }
  // A piece for each of `paths`, read by `read`.
  using Read = std::function<void(const std::string& path)>;
  void add(const std::vector<std::string>& paths, const Read& read);

  // Reads on until `budget` has passed, at least one piece (so a large one takes a slice of its
  // own).
  void read_some(std::chrono::microseconds budget);
  bool done() const { return next_ == queue_.size(); }

 private:
  std::vector<std::function<void()>> queue_;
  std::size_t next_ = 0;
};

}  // namespace engine
