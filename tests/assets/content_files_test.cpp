// Every committed scene and template reads without a content error, so a misspelled field in one
// of them fails here rather than vanishing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/demo.h"
#include "support/game_support.h"

namespace fs = std::filesystem;

namespace {

TEST(ContentFiles, EveryCommittedSceneAndTemplateReads) {
  app::register_demo_types();
  const fs::path assets = CHORES_ASSET_DIR;
  int files = 0;
  for (const char* folder : {"Scenes", "Prefabs", "Items"})
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string path =
          fs::relative(entry.path(), assets).replace_extension().generic_string();
      SCOPED_TRACE(path);
      engine::Harness h{test_support::game_options()};
      ++files;
      try {
        if (path.rfind("Scenes/", 0) == 0)
          h.load_scene(path.substr(7));
        else
          h.engine().instantiate(path);
      } catch (const engine::ContentError& e) {
        ADD_FAILURE() << e.what();
      }
    }
  EXPECT_GT(files, 100);
}

}  // namespace
