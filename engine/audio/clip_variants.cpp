/*
 * Picks which pitch and level a repeated sound takes next, and renders that variant from 16-bit
 * samples by linear interpolation. The picker keeps nothing itself: the caller holds the last
 * index and the random state.
 */
#include "engine/audio/clip_variants.h"

#include <algorithm>
#include <cmath>

namespace engine {

int next_clip_variant(int last, std::uint64_t& state) {
  // Xorshift never leaves zero, so the caller must seed `state` with a nonzero value.
  state ^= state << 13, state ^= state >> 7, state ^= state << 17;
  const int n = static_cast<int>(kClipVariants.size());
  if (last < 0 || last >= n) return static_cast<int>(state % static_cast<std::uint64_t>(n));
  // One of the others: a step of 1 to n-1 from the last.
  const int step = 1 + static_cast<int>(state % static_cast<std::uint64_t>(n - 1));
  // The step is never a multiple of n, so `last` cannot repeat: with n = 4, last 3 and step 2 give
  // 1.
  return (last + step) % n;
}

std::vector<std::int16_t> vary_samples(const std::int16_t* samples, std::size_t count, int channels,
                                       const ClipVariant& variant) {
  const std::size_t ch = static_cast<std::size_t>(std::max(1, channels));
  const std::size_t frames = count / ch;
  const double speed = std::pow(2.0, variant.semitones / 12.0);
  const double gain = std::pow(10.0, variant.level_db / 20.0);
  // At +0.9 semitones speed is about 1.053, so 1000 frames become 949.
  const std::size_t out_frames =
      frames < 2 ? frames : static_cast<std::size_t>(static_cast<double>(frames - 1) / speed) + 1;
  std::vector<std::int16_t> out(out_frames * ch);
  for (std::size_t f = 0; f < out_frames; ++f) {
    const double at = static_cast<double>(f) * speed;
    const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 1);
    const std::size_t j = std::min(i + 1, frames - 1);
    const double t = at - static_cast<double>(i);
    for (std::size_t c = 0; c < ch; ++c) {
      const double v = (samples[i * ch + c] * (1.0 - t) + samples[j * ch + c] * t) * gain;
      out[f * ch + c] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
    }
  }
  return out;
}

}  // namespace engine
