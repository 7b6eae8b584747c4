// Reading ahead: what the splash lists and reads must leave every content error for the scene that
// uses the file, and read in slices.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/preload.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

using Paths = std::vector<std::string>;

// Builds two throwaway resource roots on disk and hands them to a harness in that order, then
// checks how paths are listed and read ahead. The roots share one path, so the tests can tell
// which root is served. One file is cut-off JSON and one path is in neither root: reading ahead
// passes over both, and instantiating either throws.
class PreloadTest : public ::testing::Test {
 protected:
  PreloadTest() {
    write(first, "Prefabs/Good.json", R"({"name": "Good"})");
    write(first, "Prefabs/Bad.json", R"({"name": "Bad", )");
    write(first, "Prefabs/Notes.txt", "not content");
    write(second, "Prefabs/Good.json", R"({"name": "Shadowed"})");
    write(second, "Prefabs/Deep/Other.json", R"({"name": "Other"})");
  }
  static void write(const engine::TempDir& root, const std::string& path, const char* text) {
    // An ofstream makes no directories; without this the open would fail silently and the file
    // would be missing.
    std::filesystem::create_directories((root.path() / path).parent_path());
    std::ofstream(root.path() / path) << text;
  }
  engine::Harness::Options options() const {
    auto o = test_support::options();
    o.resource_roots = {first.path(), second.path()};
    return o;
  }
  engine::TempDir first, second;
};

TEST_F(PreloadTest, ListsEachPathOnceOverTheRootsWithoutItsExtension) {
  engine::Harness h(options());
  // Good lies in both roots but is listed once, and the result is sorted, not grouped by root:
  // Deep/Other from the second sits between Bad and Good.
  EXPECT_EQ(h.engine().resources().paths_under("Prefabs", {".json"}),
            (Paths{"Prefabs/Bad", "Prefabs/Deep/Other", "Prefabs/Good"}));
  EXPECT_EQ(h.engine().resources().paths_under("Prefabs", {".txt", ".svg"}),
            (Paths{"Prefabs/Notes"}));
  EXPECT_TRUE(h.engine().resources().paths_under("Missing", {".json"}).empty());
}

TEST_F(PreloadTest, ReadsInSlicesAndLeavesBadFilesForTheirUse) {
  engine::Harness h(options());
  engine::Resources& res = h.engine().resources();
  Paths read;
  engine::Preload ahead;
  ahead.add({"Prefabs/Bad", "Prefabs/Missing", "Prefabs/Good"}, [&](const std::string& path) {
    read.push_back(path);
    res.preload_json(path);
  });
  // A slice with no time left still reads one file.
  ahead.read_some(std::chrono::microseconds(0));
  EXPECT_EQ(read, (Paths{"Prefabs/Bad"}));
  EXPECT_FALSE(ahead.done());
  // Ample time for the two paths left, so one call empties the queue; the missing one raises
  // nothing here.
  ahead.read_some(std::chrono::seconds(10));
  EXPECT_EQ(read, (Paths{"Prefabs/Bad", "Prefabs/Missing", "Prefabs/Good"}));
  EXPECT_TRUE(ahead.done());

  // The name comes from the first root's file; the second root's would give Shadowed.
  EXPECT_EQ(h.engine().instantiate("Prefabs/Good")->name(), "Good");
  try {
    h.engine().instantiate("Prefabs/Bad");
    FAIL() << "a malformed template was taken";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("malformed resource"), std::string::npos) << e.what();
  }
  EXPECT_THROW(h.engine().instantiate("Prefabs/Missing"), engine::ContentError);
}

}  // namespace
