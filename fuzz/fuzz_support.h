#pragma once
// What the fuzz targets share: one headless engine with the game's scripts, a scratch resource
// folder searched first, and a way to report a broken property as a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/register_types.h"
#include "engine/testing/harness.h"
#include "game/register_scripts.h"

namespace fuzz {

inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("chores-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline engine::Harness& world() {
  static engine::Harness* harness = [] {
    engine::register_engine_types();
    game::register_scripts();
    engine::Harness::Options o;
    o.resource_roots = {scratch(), CHORES_TEST_FIXTURES, CHORES_ASSET_DIR, CHORES_GENERATED_DIR};
    o.data_dir = scratch() / "data";
    return new engine::Harness(o);  // lives as long as the fuzzing process
  }();
  return *harness;
}

// Writes `bytes` as the resource `path` + `ext` in the scratch folder and forgets every parsed
// file, so the next read sees these bytes.
inline void put_resource(const std::string& path, const char* ext, const std::uint8_t* data,
                         std::size_t size) {
  const auto file = scratch() / (path + ext);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Resources& res = world().engine().resources();
  res = engine::Resources(std::vector<std::filesystem::path>(res.roots()));
}

// A property that does not hold: the fuzzer keeps the input as a crash.
[[noreturn]] inline void broken(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::abort();
}

// A content error is one line naming the file, never a block of text.
inline void check_one_line(std::string_view error) {
  if (error.empty() || error.find('\n') != std::string_view::npos)
    broken("error is not one line: " + std::string(error));
}

}  // namespace fuzz
