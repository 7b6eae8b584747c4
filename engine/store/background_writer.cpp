/*
 * One mutex guards next_, writing_ and stopping_, and one condition variable signals their
 * changes: give() fills next_, run() takes it and writes it, and wait() sleeps until neither is
 * pending.
 */
#include "engine/store/background_writer.h"

namespace engine {

BackgroundWriter::BackgroundWriter(std::function<void(const std::string&)> write)
    : write_(std::move(write)), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::give(std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    next_ = std::move(bytes);
  }
  changed_.notify_all();
}

void BackgroundWriter::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !next_ && !writing_; });
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return next_ || stopping_; });
    if (!next_) return;  // stopping with nothing left to write
    const std::string bytes = std::move(*next_);
    next_.reset();
    writing_ = true;
    // write_ runs unlocked so that give() can replace next_ during a slow write; writing_ keeps
    // wait() blocked meanwhile.
    lock.unlock();
    write_(bytes);
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace engine
