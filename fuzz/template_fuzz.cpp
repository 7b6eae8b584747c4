// Template and scene files as content authors may get them wrong. Reading one either builds
// objects or stops with a content error of one line; reading it again builds the same number.
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"

namespace {

std::size_t objects(const engine::Engine& engine) {
  std::size_t n = 0;
  engine.for_each_object([&n](engine::SceneObject&) { ++n; });
  return n;
}

// Objects the read adds, or nothing when it stops with a content error.
std::optional<std::size_t> read(engine::Harness& h, bool as_scene) {
  h.engine().load_scene_now("Bare");
  const std::size_t before = objects(h.engine());
  try {
    if (as_scene)
      h.engine().load_scene_now("Fuzz");
    else
      h.engine().instantiate("Prefabs/Fuzz");
  } catch (const engine::ContentError& e) {
    fuzz::check_one_line(e.what());
    return std::nullopt;
  }
  return objects(h.engine()) - (as_scene ? 0 : before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Harness& h = fuzz::world();
  fuzz::put_resource("Prefabs/Fuzz", ".json", data, size);
  fuzz::put_resource("Scenes/Fuzz", ".json", data, size);
  for (bool as_scene : {false, true}) {
    const auto first = read(h, as_scene);
    const auto again = read(h, as_scene);
    if (first != again) fuzz::broken("the same file read twice builds differently");
  }
  return 0;
}
