/*
 * Follows lines written to a Log into its three outlets: memory, a file and standard output. The
 * file tests read the disk while the log is still open, so a line has to reach the file without
 * waiting for the log to close. Most tests switch the echo off first to keep their own output
 * quiet.
 */
#include "engine/device/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Log, KeepsLinesInMemoryAndFindsFragments) {
  Log log;
  log.set_echo(false);
  log.write("settings: saved");
  log.write("scene Home loaded");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"settings: saved", "scene Home loaded"}));
  EXPECT_TRUE(log.contains("Home"));
  EXPECT_FALSE(log.contains("Room"));
  log.clear_memory();
  EXPECT_FALSE(log.contains("Home"));
}

TEST(Log, FileGetsEarlierLinesOnceAndReplacesThePreviousRun) {
  TempDir dir;
  const auto file = dir.path() / "nested" / "chores.log";
  {
    // The inner scope closes this log before the next one opens the same path, as two runs of the
    // game would.
    Log previous;
    previous.set_echo(false);
    previous.open_file(file);
    previous.write("old run");
  }
  Log log;
  log.set_echo(false);
  log.write("before open");
  log.open_file(file);
  log.write("after open");
  EXPECT_EQ(read_all(file), "before open\nafter open\n");
}

// Whatever was planted where the log goes, the file it points to keeps its bytes.
TEST(Log, NeverWritesThroughALinkInItsPlace) {
  TempDir dir;
  const auto outside = dir.path() / "outside.txt";
  const auto file = dir.path() / "chores.log";
  for (const bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    std::ofstream(outside) << "precious\n";
    // The second round finds the first round's log here, and creating a link fails if the name is
    // taken. Removing a link leaves its target alone.
    std::filesystem::remove(file);
    if (symbolic)
      std::filesystem::create_symlink(outside, file);
    else
      std::filesystem::create_hard_link(outside, file);
    Log log;
    log.set_echo(false);
    log.open_file(file);
    log.write("a line");
    EXPECT_EQ(read_all(outside), "precious\n");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    // For the hard link this is the telling check: is_symlink is false for one anyway, and a
    // shared file would show the line in `outside` too.
    EXPECT_EQ(read_all(file), "a line\n");
  }
}

// A long run keeps the newest lines: about a megabyte in memory, and two files of at most that.
TEST(Log, KeepsTheNewestLinesWithinItsLimits) {
  TempDir dir;
  const auto file = dir.path() / "chores.log";
  std::ofstream(file.string() + ".1") << "the previous run\n";
  Log log;
  log.set_echo(false);
  log.open_file(file);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".1"));
  const std::string filler(99, 'x');  // 100 bytes a line in the file
  // Three times the limit in 100-byte lines: two files of at most kMaxBytes each cannot hold it
  // all, so the oldest lines must go.
  const int count = 3 * static_cast<int>(Log::kMaxBytes) / 100;
  // One digit, 98 of the filler's 99 characters and the newline make the 100 bytes.
  for (int i = 0; i < count; ++i)
    log.write(std::to_string(i % 10) + filler.substr(1));
  log.write("the last line");
  // written() goes on counting lines that memory has since dropped, so it exceeds lines().size()
  // below.
  EXPECT_EQ(log.written(), static_cast<std::size_t>(count) + 1);
  EXPECT_LT(log.lines().size(), log.written());
  EXPECT_GT(log.lines().size() * 100, Log::kMaxBytes / 2);
  EXPECT_EQ(log.lines().back(), "the last line");
  EXPECT_TRUE(log.contains("the last"));
  const std::string newest = read_all(file), older = read_all(file.string() + ".1");
  EXPECT_LE(newest.size(), Log::kMaxBytes);
  EXPECT_LE(older.size(), Log::kMaxBytes);
  // A file is set aside only when the next line would not fit, so less than one 100-byte line of
  // room is left in it.
  EXPECT_GT(older.size(), Log::kMaxBytes - 100);
  EXPECT_TRUE(newest.ends_with("the last line\n"));
}

TEST(Log, EchoesToStandardOutput) {
  Log log;
  // The echo is on in a new Log, so the first line is captured without any call to set_echo.
  testing::internal::CaptureStdout();
  log.write("hello");
  log.set_echo(false);
  log.write("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello\n");
}

}  // namespace
}  // namespace engine
