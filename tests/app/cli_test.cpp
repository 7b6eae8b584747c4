/*
 * Checks the command line from the outside: which flags parse, the exact wording of refusals, the
 * usage text and the default data folder. Most tests run a table of argument lists through parse()
 * and look at the three possible outcomes, which are options, help or an error. The folder test
 * changes the process environment, so it does that through ScopedEnv, which puts the old values
 * back.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/state/items_data.h"

namespace app {
namespace {

ParseResult parse(std::vector<const char*> args) {
  // Stands in for argv[0], the program name, so the cases list only what follows it.
  args.insert(args.begin(), "chores");
  return parse_args(static_cast<int>(args.size()), args.data());
}

TEST(ParseArgs, NoFlagsGiveDefaults) {
  const ParseResult r = parse({});
  ASSERT_TRUE(r.options.has_value());
  EXPECT_TRUE(r.error.empty());
  EXPECT_FALSE(r.help);
  EXPECT_FALSE(r.options->headless);
  // One check covers five values: it fails as soon as any of them is set without its flag.
  EXPECT_FALSE(r.options->room || r.options->seed || r.options->data_dir || r.options->seconds ||
               r.options->window);
}

TEST(ParseArgs, AcceptsEveryFlag) {
  // Values are given both as a separate argument and after '='. The largest seed here is 2^64 - 1,
  // the top of an unsigned 64-bit number, and a repeated --room keeps the last one.
  const struct {
    std::vector<const char*> args;
    std::function<bool(const Options&)> check;
  } cases[] = {
      {{"--headless"}, [](const Options& o) { return o.headless; }},
      {{"--room", "1"}, [](const Options& o) { return o.room == 1; }},
      {{"--room=8"}, [](const Options& o) { return o.room == 8; }},
      {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }},
      {{"--seed", "18446744073709551615"},
       [](const Options& o) { return o.seed == 18446744073709551615u; }},
      {{"--data-dir", "/tmp/x y"}, [](const Options& o) { return o.data_dir == "/tmp/x y"; }},
      {{"--scenario", "a.txt"}, [](const Options& o) { return o.scenario == "a.txt"; }},
      {{"--autoplay"}, [](const Options& o) { return o.autoplay; }},
      {{"--monkey", "2000"}, [](const Options& o) { return o.monkey == 2000; }},
      {{"--screenshot=shot.png"}, [](const Options& o) { return o.screenshot == "shot.png"; }},
      {{"--seconds", "2.5"}, [](const Options& o) { return o.seconds == 2.5f; }},
      {{"--seconds", "300"}, [](const Options& o) { return o.seconds == 300.0f; }},
      {{"--fps"}, [](const Options& o) { return o.fps; }},
      {{"--window", "1280x720"},
       [](const Options& o) {
         return o.window == WindowSize{1280, 720};
       }},
      {{"--window=640X480"},
       [](const Options& o) {
         // The capital X separates width from height just as the small one does.
         return o.window == WindowSize{640, 480};
       }},
      {{"--fullscreen"}, [](const Options& o) { return o.fullscreen; }},
      {{"--dpi", "440"}, [](const Options& o) { return o.dpi == 440.0f; }},
      {{"--dpi=96.5"}, [](const Options& o) { return o.dpi == 96.5f; }},
      {{"--dump-rooms"}, [](const Options& o) { return o.dump_rooms; }},
      {{"--demo"}, [](const Options& o) { return o.demo; }},
      {{"--room", "2", "--room", "5"}, [](const Options& o) { return o.room == 5; }},
      {{"--headless", "--room", "3", "--seed", "9", "--autoplay", "--seconds", "1"},
       [](const Options& o) {
         return o.headless && o.room == 3 && o.seed == 9u && o.autoplay && o.seconds == 1.0f;
       }},
  };
  for (const auto& c : cases) {
    const ParseResult r = parse(c.args);
    SCOPED_TRACE(c.args[0]);
    // Has to be an ASSERT: the check below dereferences the options, which would be undefined
    // behavior on an empty optional.
    ASSERT_TRUE(r.options.has_value()) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(c.check(*r.options));
  }
}

// The unknown flag after --help is not reported, and the --headless before it yields no options
// either.
TEST(ParseArgs, HelpWinsOverLaterFlags) {
  const ParseResult r = parse({"--headless", "--help", "--nonsense"});
  EXPECT_TRUE(r.help);
  EXPECT_FALSE(r.options.has_value());
  EXPECT_TRUE(r.error.empty());
}

TEST(ParseArgs, BadInputGivesOneClearLine) {
  // Derived from the room count so that the case stays just past the end when a room is added. The
  // table holds only a pointer into this string, so it must outlive the loop.
  const std::string past_last = std::to_string(game::ItemsData::kRoomCount + 1);
  const auto bad_room = [](const std::string& got) {
    return "chores: --room wants a room number from 1 to " +
           std::to_string(game::ItemsData::kRoomCount) + ", got '" + got + "' (see --help)";
  };
  // A flag standing where a value belongs counts as a missing value, so --data-dir does not
  // swallow --headless. "--room=" does count as giving a value, so it gets the range message and
  // not the "needs a value" one.
  const struct {
    std::vector<const char*> args;
    std::string error;
  } cases[] = {
      {{"--foo"}, "chores: unknown flag --foo (see --help)"},
      {{"-x"}, "chores: unknown flag -x (see --help)"},
      {{"room"}, "chores: unexpected argument 'room' (see --help)"},
      {{"--room"}, "chores: --room needs a value N (see --help)"},
      {{"--data-dir", "--headless"}, "chores: --data-dir needs a value DIR (see --help)"},
      {{"--room", "0"}, bad_room("0")},
      {{"--room", past_last.c_str()}, bad_room(past_last)},
      {{"--room", "3a"}, bad_room("3a")},
      {{"--room="}, bad_room("")},
      {{"--headless=1"}, "chores: --headless takes no value (see --help)"},
      {{"--data-dir="}, "chores: --data-dir wants a path, got '' (see --help)"},
  };
  for (const auto& c : cases) {
    const ParseResult r = parse(c.args);
    EXPECT_FALSE(r.options.has_value()) << c.error;
    EXPECT_FALSE(r.help);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(ParseArgs, RejectsOutOfRangeNumbers) {
  // The long seed is 2^64, one more than the largest accepted above. 1e999 is too large for a
  // float or a double, and 3000000000 is above the 2147483647 that a signed 32-bit number holds.
  const std::vector<const char*> cases[] = {
      {"--seed", "-1"},       {"--seed", "18446744073709551616"},
      {"--seed", "+5"},       {"--seed", "0x10"},
      {"--seconds", "0"},     {"--seconds", "-2"},
      {"--seconds", "nan"},   {"--seconds", "inf"},
      {"--seconds", "1e999"}, {"--seconds", "2s"},
      {"--window", "1280"},   {"--window", "0x720"},
      {"--window", "1280x"},  {"--window", "99999x100"},
      {"--window", "-5x10"},  {"--window", "12x34x5"},
      {"--monkey", "0"},      {"--monkey", "3000000000"},
      {"--monkey", "many"},   {"--dpi", "49"},
      {"--dpi", "1201"},      {"--dpi", "nan"},
  };
  for (const auto& args : cases) {
    const ParseResult r = parse(args);
    EXPECT_FALSE(r.options.has_value()) << args[0] << " " << args[1];
    // Only the quoted value is compared, so the rest of each flag's message can change without
    // touching this table.
    EXPECT_NE(r.error.find(std::string("got '") + args[1] + "'"), std::string::npos) << r.error;
  }
}

TEST(UsageText, ListsEveryFlagOnItsOwnLine) {
  const std::string text = usage_text();
  for (const char* flag :
       {"--headless", "--room N", "--seed N", "--data-dir DIR", "--scenario FILE", "--autoplay",
        "--monkey N", "--screenshot FILE", "--seconds S", "--fps", "--window WxH", "--fullscreen",
        "--dpi N", "--dump-rooms", "--demo", "--help"}) {
    // The line break and two spaces in front tie the flag to the start of a line, and the space
    // behind keeps it from matching a longer word.
    EXPECT_NE(text.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
  }
}

// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before the change, because setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which lets a test run as if it had never been set.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind with some value.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not a copy: the name must outlive this object, as the string literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/kid");
  {
    // The inner block ends this override before the next one begins, while HOME stays replaced
    // until the test returns.
    ScopedEnv xdg("XDG_DATA_HOME", "/data/share");
    EXPECT_EQ(default_data_dir(), "/data/share/chores");
  }
  // A relative path is passed over, not joined to anything, and the folder under HOME is used.
  for (const char* ignored : {"", "relative/share"}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(default_data_dir(), "/home/kid/.local/share/chores") << ignored;
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(default_data_dir(), "/home/kid/.local/share/chores");
}

}  // namespace
}  // namespace app
