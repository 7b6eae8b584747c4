// The engine core under load: many routines stepped per frame, and building a large template.
#include <benchmark/benchmark.h>

#include "engine/core/script.h"
#include "engine/register_types.h"
#include "engine/testing/harness.h"

namespace {

class Spinner : public engine::Script {
 public:
  engine::Routine Spin() {
    for (;;) {
      ++turns;
      co_await engine::next_frame();
    }
  }
  long turns = 0;
};

engine::Harness::Options bench_options() {
  engine::register_engine_types();
  engine::register_type<Spinner>("Spinner");
  engine::Harness::Options o;
  o.resource_roots = {CHORES_BENCH_FIXTURES};
  return o;
}

// One frame with 10,000 routines waiting a frame each, spread over 100 objects.
void BM_TenThousandRoutinesPerFrame(benchmark::State& state) {
  engine::Harness h(bench_options());
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 100; ++i)
    spinners.push_back(h.engine().create_object("spinner")->add_component<Spinner>());
  h.step();
  for (Spinner* s : spinners)
    for (int r = 0; r < 100; ++r)
      s->start_routine("Spin", s->Spin());
  for (auto _ : state)
    h.step();
  state.counters["routines"] = static_cast<double>(h.engine().scheduler().routine_count());
  state.counters["per_routine"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1e4,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TenThousandRoutinesPerFrame)->Unit(benchmark::kMillisecond);

// Building a 1,000-object template (after its file is read once) and removing it again.
void BM_InstantiateThousandObjectTemplate(benchmark::State& state) {
  engine::Harness h(bench_options());
  h.engine().destroy(h.engine().instantiate("Prefabs/Thousand"));  // reads and caches the file
  h.step();
  for (auto _ : state) {
    engine::SceneObject* o = h.engine().instantiate("Prefabs/Thousand");
    benchmark::DoNotOptimize(o);
    h.engine().destroy(o);
    h.step();
  }
}
BENCHMARK(BM_InstantiateThousandObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
