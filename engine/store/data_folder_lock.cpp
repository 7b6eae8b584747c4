#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, float wait_s) {
#ifdef __EMSCRIPTEN__
  // A page has its own copy of the folder; one tab at a time is the page's business.
  (void)folder, (void)wait_s;
#else
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / "chores.lock";
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0 && errno == ELOOP) {
    // A link in its place is nobody's lock.
    ::unlink(file.c_str());
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  if (fd_ < 0) throw DataFolderBusy("cannot create " + file.string() + ": " + std::strerror(errno));
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<float>(wait_s));
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      const std::string why = std::strerror(errno);
      ::close(fd_);
      throw DataFolderBusy("cannot lock " + file.string() + ": " + why);
    }
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd_);
      throw DataFolderBusy("another game is using " + folder.string() +
                           "; close it first, or give this one another --data-dir");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace engine
