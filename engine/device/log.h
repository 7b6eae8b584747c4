#pragma once
// Plain log lines, without levels: to standard output, to a log file beside the settings store, and
// kept in memory so tests can read what was written.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // Lines written before a file is opened are kept and flushed into it when it opens. The file is
  // replaced, not appended to: it holds the current run only. Parent folders are created.
  void open_file(const std::filesystem::path& file);
  void set_echo(bool to_stdout) { echo_ = to_stdout; }

  // Safe from any thread (the settings store's writer logs from its own).
  void write(std::string_view line);
  // Read while nothing writes from another thread.
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear_memory() { lines_.clear(); }

 private:
  void write_locked(std::string_view line);

  mutable std::mutex mutex_;
  bool echo_ = true;
  std::ofstream file_;
  std::vector<std::string> lines_;
  std::vector<std::string> unfiled_;  // written while no file was open
};

}  // namespace engine
