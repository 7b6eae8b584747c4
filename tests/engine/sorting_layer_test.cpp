// Sorting layers named in scene files: a known name sorts there, a misspelt one stops the load
// with a line naming the file and the name instead of drawing silently on "Default".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

// Tries three component types with three names each, so every type that takes a sorting layer here
// must do its own refusing.
TEST(SortingLayerTest, SceneFilesNameOnlyKnownLayers) {
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Prefabs");
  engine::Harness::Options o = test_support::options();
  o.resource_roots.insert(o.resource_roots.begin(), dir.path());
  engine::Harness h(o);
  for (const char* type : {"SpriteRenderer", "Canvas", "ParticleEmitter"}) {
    // Only "TOOL" is known. "Tool" shows that case matters, and "" that a name given as empty is
    // refused too, not taken as the default.
    for (const char* layer : {"TOOL", "Tool", ""}) {
      // An empty name would add nothing to the path, so "Empty" stands in and each combination has
      // its own file.
      const std::string path = std::string("Prefabs/") + type + (*layer ? layer : "Empty");
      std::ofstream(dir.path() / (path + ".json"))
          << R"({ "name": "It", "components": [ { "type": ")" << type << R"(", "sortingLayer": ")"
          << layer << R"(" } ] })";
      const std::string what = std::string(type) + " on \"" + layer + "\"";
      if (std::string(layer) == "TOOL") {
        engine::SceneObject* it = h.engine().instantiate(path);
        ASSERT_NE(it, nullptr) << what;
        // The loaded object is removed so that it does not live on into the next combinations.
        h.engine().destroy(it);
        continue;
      }
      try {
        h.engine().instantiate(path);
        // Records the failure without leaving the test, so the remaining combinations still run.
        ADD_FAILURE() << what << " loaded";
      } catch (const engine::ContentError& e) {
        const std::string line = e.what();
        EXPECT_NE(line.find(path), std::string::npos) << line;
        // The quotes are part of the match; without them the empty name would match any
        // unknown-layer message.
        EXPECT_NE(line.find("unknown sorting layer \"" + std::string(layer) + "\""),
                  std::string::npos)
            << line;
      }
    }
  }
}

}  // namespace
