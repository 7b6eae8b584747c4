/*
 * Checks where a line written to the log ends up: in a searchable list in memory, in a file once
 * one is opened, and on standard output while echo is on.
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

// Lines written before open_file reach the file too, ahead of later ones. The missing nested
// folder is made on opening.
TEST(Log, FileGetsEarlierLinesOnceAndReplacesThePreviousRun) {
  TempDir dir;
  const auto file = dir.path() / "nested" / "chores.log";
  {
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

// Echo starts switched on, and switching it off affects only later lines.
TEST(Log, EchoesToStandardOutput) {
  Log log;
  testing::internal::CaptureStdout();
  log.write("hello");
  log.set_echo(false);
  log.write("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello\n");
}

}  // namespace
}  // namespace engine
