#include "app/resource_roots.h"

#include <fstream>
#include <string>
#include <system_error>

namespace app {
namespace fs = std::filesystem;
namespace {

#ifndef __EMSCRIPTEN__
fs::path program_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

std::vector<fs::path> listed_roots(const fs::path& list) {
  std::vector<fs::path> roots;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) roots.emplace_back(line);
  return roots;
}
#endif

}  // namespace

std::vector<fs::path> resource_roots() {
#ifdef __EMSCRIPTEN__
  return {"/chores"};
#else
  const fs::path dir = program_dir();
  std::error_code ec;
  const fs::path installed = (dir / ".." / "share" / "chores").lexically_normal();
  if (fs::is_directory(installed, ec)) return {installed};
  // Programs built in a subfolder of the build (tools, fuzzers) find the list a level or two up.
  fs::path d = dir;
  for (int up = 0; up < 3; ++up, d = d.parent_path()) {
    const fs::path list = d / "resource-roots.txt";
    if (fs::is_regular_file(list, ec)) return listed_roots(list);
  }
  return {installed};  // missing: the first picture's error names where it was looked for
#endif
}

}  // namespace app
