#pragma once
// Runs a measurement in a child process of its own, so that it starts cold and has its own peak
// memory; the result, plain data, comes back through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <type_traits>

namespace bench {

// What `measure()` returns in a child; a default `Result` when the child fails or dies.
template <class Result, class Measure>
Result in_child(Measure measure) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    close(fds[0]);
    Result r{};
    try {
      r = measure();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench: %s\n", e.what());
    }
    const bool written = write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[1]);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  Result r{};
  const bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got ? r : Result{};
}

}  // namespace bench
