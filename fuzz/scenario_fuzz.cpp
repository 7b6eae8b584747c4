// Scenario files with any text in them. A run either passes or stops with one line naming the
// step ("step N (...): ..."); it never throws. Here each input gets a budget of frames.
#include <sstream>
#include <stdexcept>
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
  // Past the budget the step fails, as a step does, rather than run on without time passing (the
  // bot of "finish" would wait for ever on a clock that stands still).
  const auto step = [&](int n) {
    for (; n > 0; --n, --frames_left) {
      if (frames_left <= 0) throw std::runtime_error("the fuzzing frame budget is spent");
      h.step();
    }
  };
  app::ScenarioHooks hooks{step, nullptr};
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
