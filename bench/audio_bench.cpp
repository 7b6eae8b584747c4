// The mixer's master stage, which runs on the sound thread for every buffer the device asks for.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/master_limiter.h"

namespace {

// One device buffer (1024 stereo frames) of a loud tone that keeps the limiter working.
void BM_MasterLimiterOneBuffer(benchmark::State& state) {
  engine::MasterLimiter limiter(44100, 2, 3.0, -1.5);
  std::vector<std::int16_t> tone(2048);
  for (std::size_t f = 0; f < 1024; ++f)
    tone[2 * f] = tone[2 * f + 1] = static_cast<std::int16_t>(
        30000 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(f) / 44100));
  std::vector<std::int16_t> buffer(tone.size());
  for (auto _ : state) {
    buffer = tone;
    limiter.process(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MasterLimiterOneBuffer);

}  // namespace
