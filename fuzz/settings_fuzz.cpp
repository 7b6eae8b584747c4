// The settings file as it may be found on disk, damaged or not. A store that loads (keeping what
// it could read), saved and reloaded, reads the same: its second save writes the very bytes of its
// first, and nothing is set aside as corrupt.
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/device/log.h"
#include "engine/store/settings_store.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files the store set aside as corrupt ("settings.json.corrupt-<time>").
int set_aside(const std::filesystem::path& dir, bool remove) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.path().filename().string().starts_with("settings.json.corrupt")) continue;
    ++n;
    if (remove) std::filesystem::remove(e.path());
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzz::scratch() / "store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "settings.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Log log;
  log.set_echo(false);
  engine::SettingsStore first(file, log);
  if (!first.save()) fuzz::broken("the first save failed");
  const std::string saved = contents(file);
  set_aside(dir, true);

  engine::SettingsStore second(file, log);
  if (set_aside(dir, false) > 0) fuzz::broken("a saved store reads as corrupt");
  if (!second.save()) fuzz::broken("the second save failed");
  if (contents(file) != saved) fuzz::broken("saved and reloaded, the store reads differently");
  return 0;
}
