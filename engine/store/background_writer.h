#pragma once
// Hands bytes to a thread of its own that writes them, so the caller never waits for the disk.
// Bytes given while an earlier write is still going on wait for it; if more come before they are
// started, only the newest are written, since each write replaces the whole file.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundWriter {
 public:
  // `write` runs on the writer's thread, one call at a time.
  explicit BackgroundWriter(std::function<void(const std::string&)> write);
  // Finishes everything given before returning.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void give(std::string bytes);
  // Returns once everything given so far has been written.
  void wait();

 private:
  void run();

  std::function<void(const std::string&)> write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> next_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything it uses is ready
};

}  // namespace engine
