#pragma once
// Plain log lines, without levels: to standard output, to a log file beside the settings store, and
// kept in memory so tests can read what was written.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // What a long run may keep: the newest lines up to this many bytes in memory, and a file that is
  // rotated once (to "<file>.1") when it reaches this size, so the log never takes the disk's last
  // bytes from the settings store.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Lines written before a file is opened go into it when it opens. The file is made anew (the
  // previous run's log, its rotated part, or a link planted in its place are removed, never written
  // through): it holds the current run only. Parent folders are created.
  void open_file(const std::filesystem::path& file);
  void set_echo(bool to_stdout) { echo_ = to_stdout; }

  // Safe from any thread (the settings store's writer logs from its own).
  void write(std::string_view line);
  // The newest lines; read while nothing writes from another thread.
  const std::vector<std::string>& lines() const { return lines_; }
  // Every line written so far, including those memory no longer holds.
  std::size_t written() const { return dropped_ + lines_.size(); }
  bool contains(std::string_view fragment) const;
  void clear_memory();

 private:
  void write_locked(std::string_view line);
  void file_line(std::string_view line);
  bool create_file();
  void close_file();
  void forget_oldest();

  mutable std::mutex mutex_;
  bool echo_ = true;
  std::filesystem::path path_;
  int fd_ = -1;
  std::size_t file_bytes_ = 0;
  std::vector<std::string> lines_;
  std::size_t memory_bytes_ = 0;
  std::size_t dropped_ = 0;  // lines let go from the front of `lines_`
  std::size_t filed_ = 0;    // lines, counted from the first, that reached a file or never will
};

}  // namespace engine
