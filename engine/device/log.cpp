#include "engine/device/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::filesystem::path rotated(const std::filesystem::path& file) {
  std::filesystem::path p = file;
  p += ".1";
  return p;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Log::~Log() {
  close_file();
}

void Log::close_file() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Whatever lies at the path (a link, a hard link to a file elsewhere, a pipe) is unlinked rather
// than opened, and the new file must be the one this call creates.
bool Log::create_file() {
  ::unlink(path_.c_str());
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  file_bytes_ = 0;
  return fd_ >= 0;
}

void Log::open_file(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  close_file();
  path_ = file;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  ::unlink(rotated(file).c_str());
  if (!create_file()) {
    const std::string why = std::strerror(errno);
    filed_ = written();  // held in memory only
    write_locked("log: cannot create " + file.string() + " (" + why +
                 "), logging to memory and stdout only");
    return;
  }
  const std::size_t first = dropped_;
  for (std::size_t i = std::max(filed_, first); i < written(); ++i)
    file_line(lines_[i - first]);
  filed_ = written();
}

void Log::write(std::string_view line) {
  std::lock_guard lock(mutex_);
  write_locked(line);
}

void Log::file_line(std::string_view line) {
  std::string bytes(line);
  bytes += '\n';
  if (file_bytes_ + bytes.size() > kMaxBytes && file_bytes_ > 0) {
    // Rotated once: the older half of the run's log is kept beside the newer.
    close_file();
    std::error_code ec;
    std::filesystem::rename(path_, rotated(path_), ec);
    if (!create_file()) return;
  }
  // Unbuffered, so that the last words before a crash reach the file.
  if (write_all(fd_, bytes)) file_bytes_ += bytes.size();
}

void Log::forget_oldest() {
  // A quarter at a time, so that a long run does not shift the whole list at every line.
  const std::size_t keep_bytes = kMaxBytes * 3 / 4;
  std::size_t n = 0;
  while (n < lines_.size() && memory_bytes_ > keep_bytes)
    memory_bytes_ -= lines_[n++].size();
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n));
  dropped_ += n;
}

void Log::write_locked(std::string_view line) {
  lines_.emplace_back(line);
  memory_bytes_ += line.size();
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (fd_ >= 0) {
    file_line(line);
    filed_ = written();
  }
  if (memory_bytes_ > kMaxBytes) forget_oldest();
}

bool Log::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [fragment](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  });
}

void Log::clear_memory() {
  std::lock_guard lock(mutex_);
  dropped_ += lines_.size();
  lines_.clear();
  memory_bytes_ = 0;
}

}  // namespace engine
