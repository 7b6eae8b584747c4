/*
 * Holds a data folder's lock twice over, within one process and across a thread, using files in a
 * temporary directory.
 */
#include "engine/store/data_folder_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(DataFolderLock, ASecondGameWaitsForTheFirstAndOtherwiseRefuses) {
  TempDir dir;
  const auto folder = dir.path() / "data";
  std::optional<DataFolderLock> first(std::in_place, folder, 0.0f);
  try {
    DataFolderLock second(folder, 0.1f);
    ADD_FAILURE() << "two games hold one folder";
  } catch (const DataFolderBusy& e) {
    EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
  }
  // The first closes while the second waits.
  std::thread closing([&first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    first.reset();
  });
  EXPECT_NO_THROW(DataFolderLock(folder, 5.0f));
  // Joined before `first` goes out of scope, as the thread still refers to it and a joinable
  // std::thread ends the program when destroyed.
  closing.join();
}

TEST(DataFolderLock, ALinkInPlaceOfTheLockFileIsReplaced) {
  TempDir dir;
  const auto outside = dir.path() / "outside";
  std::filesystem::create_directories(dir.path() / "data");
  std::filesystem::create_symlink(outside, dir.path() / "data" / "chores.lock");
  EXPECT_NO_THROW(DataFolderLock(dir.path() / "data", 0.0f));
  // exists() follows links and nothing ever created `outside`, so a file there could only have
  // come from opening the lock through the link.
  EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace engine
