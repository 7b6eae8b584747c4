#pragma once
// The command line of `chores`: flags into Options, one line of error for anything it cannot use.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct Options {
  bool headless = false;
  std::optional<int> room;  // 1..ItemsData::kRoomCount: start in this room
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> data_dir;  // where the settings store and log live
  std::optional<std::filesystem::path> scenario;
  bool autoplay = false;
  bool child_pace = false;
  std::optional<int> monkey;  // random events to send; always > 0
  std::optional<std::filesystem::path> screenshot;
  std::optional<float> seconds;  // virtual seconds to run headless; always > 0
  bool fps = false;
  std::optional<WindowSize> window;
  bool fullscreen = false;
  std::optional<float> dpi;  // the display's pixels an inch, over what it reports
  bool dump_rooms = false;
  bool demo = false;
};

// Exactly one outcome: `options` set; or `help` true (print usage_text(), exit 0); or `error`,
// one line without a newline, meant for standard error before exiting with code 2.
struct ParseResult {
  std::optional<Options> options;
  std::string error;
  bool help = false;
};

// Values follow their flag as the next argument or after '=' ("--room 3", "--room=3"). A flag
// given twice keeps its last value.
ParseResult parse_args(int argc, const char* const* argv);

// Every flag with a one-line description, ending in a newline.
std::string usage_text();

// The per-user data folder: $XDG_DATA_HOME/chores, else ~/.local/share/chores. Not created here.
std::filesystem::path default_data_dir();

}  // namespace app
