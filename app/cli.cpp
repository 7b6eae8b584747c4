/*
 * Turns the command line into Options, or into an error text or a request for help. One table of
 * flags drives both parse_args and usage_text, so a new entry there is parsed and listed in the
 * help alike. Each value flag has a setter that checks its text and stores the result, and
 * parse_args puts the flag's name and the offending value round the phrase that the setter
 * returns. default_data_dir works out where the settings live when no directory is given.
 */
#include "app/cli.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/display_size.h"
#include "game/state/items_data.h"

namespace app {
namespace {

constexpr int kRooms = game::ItemsData::kRoomCount;
// Kept as a string of its own because the flag table holds only a view of its characters, which
// must outlive the table's use.
const std::string kRoomHelp = "start in room N (1 to " + std::to_string(kRooms) + ")";
// The error text of --window spells this number out, so change both together.
constexpr int kMaxWindowSide = 16384;

// What a value flag does with its value; returns an error phrase, empty when the value was taken.
using Setter = std::string (*)(Options&, std::string_view);

// A switch has an empty value_name and a toggle; a flag with a value must have `set`, which
// parse_args calls without a check. An entry with neither is taken as the request for help.
struct Flag {
  std::string_view name;
  std::string_view value_name;  // empty: a switch, which takes no value
  std::string_view description;
  bool Options::*toggle = nullptr;  // the switch it turns on; none for --help
  Setter set = nullptr;             // for flags with a value
};

// The whole text must be the number: "", "12x", " 12" and "+12" all fail, and so does a value too
// large for T.
template <class T>
std::optional<T> parse_number(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// On empty text, as "--data-dir=" gives, the slot keeps what it had.
std::string path_value(std::optional<std::filesystem::path>& slot, std::string_view text) {
  if (text.empty()) return "wants a path";
  slot = std::filesystem::path(text);
  return {};
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is no
// number. A missing side fails in the same way.
std::optional<WindowSize> parse_window(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parse_number<int>(text.substr(0, x));
  auto h = parse_number<int>(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
    return std::nullopt;
  }
  return WindowSize{*w, *h};
}

std::span<const Flag> flags() {
  // Built on the first call and kept until the program ends, so the span and the pointers from
  // find_flag stay valid.
  static const Flag kFlags[] = {
      {"--headless", "", "run without a window, on a virtual clock", &Options::headless},
      {"--room", "N", kRoomHelp.c_str(), nullptr,
       [](Options& o, std::string_view v) {
         auto n = parse_number<int>(v);
         if (!n || *n < 1 || *n > kRooms)
           return "wants a room number from 1 to " + std::to_string(kRooms);
         o.room = *n;
         return std::string();
       }},
      {"--seed", "N", "seed the gameplay random generator (0 to 2^64-1)", nullptr,
       [](Options& o, std::string_view v) {
         // Read as unsigned, so "-1" is refused rather than wrapped to a huge seed.
         auto n = parse_number<std::uint64_t>(v);
         if (!n) return std::string("wants a whole number from 0 to 18446744073709551615");
         o.seed = *n;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep the settings store and the log in DIR", nullptr,
       [](Options& o, std::string_view v) { return path_value(o.data_dir, v); }},
      {"--scenario", "FILE", "play the steps of a scenario file", nullptr,
       [](Options& o, std::string_view v) { return path_value(o.scenario, v); }},
      {"--autoplay", "", "let the bot play every room to the end", &Options::autoplay},
      {"--child-pace", "",
       "with --autoplay in a window: the bot plays about 12 tasks a minute, in real time (to hear "
       "or record the sound as a child's play makes it)",
       &Options::child_pace},
      {"--monkey", "N", "send N random presses, drags, taps and back presses, checking the game",
       nullptr,
       [](Options& o, std::string_view v) {
         auto n = parse_number<int>(v);
         if (!n || *n < 1) return std::string("wants a number of events from 1 to 2147483647");
         o.monkey = *n;
         return std::string();
       }},
      {"--screenshot", "FILE", "save a PNG picture of the screen to FILE, then exit", nullptr,
       [](Options& o, std::string_view v) { return path_value(o.screenshot, v); }},
      {"--seconds", "S", "virtual seconds to run headless before the screenshot or exit", nullptr,
       [](Options& o, std::string_view v) {
         auto s = parse_number<float>(v);
         // from_chars also reads "inf" and "nan", which the finite test turns away.
         if (!s || !std::isfinite(*s) || *s <= 0) {
           return std::string("wants a number of seconds above 0");
         }
         o.seconds = *s;
         return std::string();
       }},
      {"--fps", "", "show the frame rate", &Options::fps},
      {"--window", "WxH", "open a window of W by H pixels (for example 1280x720)", nullptr,
       [](Options& o, std::string_view v) {
         auto size = parse_window(v);
         if (!size) return std::string("wants WIDTHxHEIGHT, each from 1 to 16384");
         o.window = size;
         return std::string();
       }},
      {"--fullscreen", "", "fill the whole screen", &Options::fullscreen},
      {"--dpi", "N",
       "take the display as N pixels an inch (50 to 1200), over what it reports (the desktop's "
       "density, or in a browser a CSS pixel as 1/160 inch)",
       nullptr,
       [](Options& o, std::string_view v) {
         using engine::DisplaySize;
         auto n = parse_number<float>(v);
         // The range test is negated as a whole so that a NaN, which fails both comparisons, is
         // refused.
         if (!n || !(*n >= DisplaySize::kMinDpi && *n <= DisplaySize::kMaxDpi))
           return std::string("wants pixels an inch from 50 to 1200");
         o.dpi = *n;
         return std::string();
       }},
      {"--dump-rooms", "", "print the content of every room and exit", &Options::dump_rooms},
      {"--demo", "", "play a self-running demonstration", &Options::demo},
      {"--help", "", "show this help and exit"},
  };
  return kFlags;
}

// Names must match exactly; shortened flags are not found.
const Flag* find_flag(std::string_view name) {
  for (const Flag& flag : flags()) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

ParseResult failure(const std::string& what) {
  ParseResult result;
  result.error = "chores: " + what + " (see --help)";
  return result;
}

// Shows a value in an error so that blanks and odd characters stay visible.
std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace

// Stops at the first problem and then returns no partly filled options. When a flag is repeated,
// the later value replaces the earlier one.
ParseResult parse_args(int argc, const char* const* argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      // Splits at the first equals sign, so "--data-dir=a=b" gives the value "a=b".
      if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    const Flag* flag = find_flag(arg);
    if (flag == nullptr) {
      if (arg.starts_with("-")) return failure("unknown flag " + std::string(arg));
      return failure("unexpected argument " + quoted(arg));
    }
    const std::string name(flag->name);
    if (flag->value_name.empty()) {
      // "--headless=" is refused too, since an empty value still counts as given.
      if (value) return failure(name + " takes no value");
      if (flag->toggle == nullptr) {
        // Returns at once: flags after --help are not looked at, while an error before it wins.
        ParseResult help;
        help.help = true;
        return help;
      }
      options.*flag->toggle = true;
      continue;
    }
    if (!value) {
      // A flag right after a flag means its value was forgotten, not that it is the value.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        return failure(name + " needs a value " + std::string(flag->value_name));
      }
      // Takes the next argument and moves past it. Only a double dash is held back above, so
      // "--monkey -5" hands "-5" to the setter, which refuses it with its own message. A value
      // that begins with two dashes can still be given after an equals sign.
      value = argv[++i];
    }
    if (std::string problem = flag->set(options, *value); !problem.empty()) {
      return failure(name + " " + problem + ", got " + quoted(*value));
    }
  }
  ParseResult result;
  result.options = std::move(options);
  return result;
}

std::string usage_text() {
  std::string text = "Usage: chores [flags]\n\nFlags:\n";
  for (const Flag& flag : flags()) {
    std::string left = "  " + std::string(flag.name);
    if (!flag.value_name.empty()) left += " " + std::string(flag.value_name);
    // Descriptions start at column 22, or two blanks after a longer name: "  --fps" has 7
    // characters and is padded to 22, while a left part of 25 would grow to 27.
    left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
    text += left + std::string(flag.description) + "\n";
  }
  text += "\nWithout --data-dir the settings live in " + default_data_dir().string() + "\n";
  return text;
}

// Tries XDG_DATA_HOME, then HOME, then the user's entry in the password database, then the current
// directory. With HOME=/home/kid the result is /home/kid/.local/share/chores. This only forms the
// path and creates nothing.
std::filesystem::path default_data_dir() {
  // Relative values are to be ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    // The XDG variable already names the data directory, so no ".local/share" is added.
    return std::filesystem::path(xdg) / "chores";
  }
  std::filesystem::path home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    home = user->pw_dir;
  } else {
    home = std::filesystem::current_path();
  }
  return home / ".local" / "share" / "chores";
}

}  // namespace app
