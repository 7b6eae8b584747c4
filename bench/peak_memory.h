#pragma once
// The process's peak resident memory so far, in MB (0 where /proc does not say).
#include <fstream>
#include <string>

namespace bench {

inline double peak_rss_mb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace bench
