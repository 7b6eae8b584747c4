#pragma once
// Small changes of pitch and level that a sound heard again and again plays with, so that no two
// plays in a row sound the same.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct ClipVariant {
  double semitones;
  double level_db;
};

// About two semitones and 1.5 dB from end to end, each pitch with its own level.
inline constexpr std::array<ClipVariant, 4> kClipVariants{
    {{-0.9, 0.5}, {0.3, -0.75}, {-0.3, 0.75}, {0.9, -0.5}}};

// Any variant but `last` (-1: none yet), drawn from `state`.
int next_clip_variant(int last, std::uint64_t& state);

// Interleaved 16-bit samples played faster or slower by the variant's pitch (so shorter or
// longer) and at its level.
std::vector<std::int16_t> vary_samples(const std::int16_t* samples, std::size_t count, int channels,
                                       const ClipVariant& variant);

}  // namespace engine
