/*
 * Uses the display already named in DISPLAY, or starts an Xvfb and points DISPLAY at it until
 * destruction. Only a server started here is stopped.
 */
#include "bench/virtual_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace bench {

VirtualDisplay::VirtualDisplay(int w, int h) {
  if (const char* d = std::getenv("DISPLAY"); d && *d) {
    ready_ = true;
    return;
  }
  // A display number no one else here is likely to hold.
  const int number = 90 + static_cast<int>(getpid() % 100);
  const std::string name = ":" + std::to_string(number);
  const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
  xvfb_ = fork();
  if (xvfb_ == 0) {
    execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only if the exec failed; it skips the exit handlers inherited from the parent.
    _exit(127);
  }
  if (xvfb_ < 0) return;
  const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
  for (int i = 0; i < 100 && !ready_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Polls for up to 5 s. The socket alone is not enough: waitpid returning 0 shows that the
    // child is still running.
    ready_ = std::filesystem::exists(socket) && waitpid(xvfb_, nullptr, WNOHANG) == 0;
  }
  if (ready_) setenv("DISPLAY", name.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (xvfb_ <= 0) return;
  kill(xvfb_, SIGTERM);
  waitpid(xvfb_, nullptr, 0);
  unsetenv("DISPLAY");
}

}  // namespace bench
