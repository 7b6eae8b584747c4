// Animator files as content authors may get them wrong. Loading one either gives a content error
// of one line or an animator that, driven by its triggers and bools, stays in a state of finite
// length and time.
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Harness& h = fuzz::world();
  fuzz::put_resource("Animations/Fuzz", ".json", data, size);
  h.engine().load_scene_now("Bare");
  try {
    engine::SceneObject* o = h.engine().create_object("Animated", nullptr);
    h.engine().create_object("Panel", o);
    auto* a = o->add_component<engine::Animator>();
    a->controller = "Animations/Fuzz";
    h.step();
    for (const char* trigger : {"tOpen", "tClose", "Highlighted"}) {
      a->set_trigger(trigger);
      a->set_bool("bPointerIn", trigger[0] == 't');
      h.step(20);
      if (!std::isfinite(a->current_state_length()) || a->current_state_length() < 0 ||
          !std::isfinite(a->state_time()))
        fuzz::broken("state " + a->current_state() + " has no finite length or time");
    }
  } catch (const engine::ContentError& e) {
    fuzz::check_one_line(e.what());
  }
  return 0;
}
