// Scenario files with any text in them. A run either passes or stops with one line naming the
// step ("step N (...): ..."); it never throws, and never runs longer than its frame budget here.
#include <sstream>
#include <string>

#include "app/scenario.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kFrameBudget = 600;  // ten seconds of play per input keeps the fuzzer quick

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Harness& h = fuzz::world();
  h.engine().load_scene_now("Bare");
  int frames_left = kFrameBudget;
  app::ScenarioHooks hooks{[&](int n) {
                             for (; n > 0 && frames_left > 0; --n, --frames_left)
                               h.step();
                           },
                           nullptr};
  std::ostringstream out;
  app::ScenarioRunner runner(h.engine(), hooks, out);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string failure;
  if (!runner.run(in, failure)) {
    fuzz::check_one_line(failure);
    if (failure.rfind("step ", 0) != 0) fuzz::broken("failure names no step: " + failure);
  }
  return 0;
}
