#include "engine/device/log.h"

#include <cstdio>

namespace engine {

void Log::open_file(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (file_.is_open()) file_.close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // One run per file: the previous run's log is replaced, so the file never grows without bound.
  file_.open(file, std::ios::out | std::ios::trunc);
  if (!file_.is_open()) {
    write_locked("log: cannot open " + file.string() + ", logging to memory and stdout only");
    return;
  }
  for (const std::string& line : unfiled_)
    file_ << line << '\n';
  unfiled_.clear();
  file_.flush();
}

void Log::write(std::string_view line) {
  std::lock_guard lock(mutex_);
  write_locked(line);
}

void Log::write_locked(std::string_view line) {
  lines_.emplace_back(line);
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (file_.is_open()) {
    // Flushed per line so that the last words before a crash reach the file.
    file_ << line << '\n';
    file_.flush();
  } else {
    unfiled_.emplace_back(line);
  }
}

bool Log::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const std::string& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
