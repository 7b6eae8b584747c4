#pragma once
// The benchmark's figure lines, "figure: measured (goal G)", and the count of goals met.
#include <cstdio>
#include <string>

namespace bench {

struct Goals {
  int met = 0, total = 0;

  void line(const std::string& figure, const std::string& measured, const char* goal, bool ok) {
    ++total;
    met += ok ? 1 : 0;
    std::printf("%s: %s (goal %s)\n", figure.c_str(), measured.c_str(), goal);
    std::fflush(stdout);
  }
};

inline std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char s[160];
  std::snprintf(s, sizeof s, f, a, b, c);
  return s;
}

}  // namespace bench
