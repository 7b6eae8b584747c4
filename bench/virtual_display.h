#pragma once
// A display for the window figures: the one the session has, or else an Xvfb of our own for as
// long as this object lives.
#include <sys/types.h>

namespace bench {

class VirtualDisplay {
 public:
  // `w` × `h` is the least screen the windows need.
  VirtualDisplay(int w, int h);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // False when there is no display and none could be started.
  bool ready() const { return ready_; }

 private:
  pid_t xvfb_ = -1;
  bool ready_ = false;
};

}  // namespace bench
