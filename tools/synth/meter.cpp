// chores_meter FILE [RATE CHANNELS]
// Measures a recording of the game's mix as SDL's disk audio driver writes it (raw 16-bit
// samples, interleaved; 44100 Hz stereo unless told): integrated loudness, the loudest 400 ms and
// 100 ms, and the true peak, one "name value" a line so scripts can read them.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/synth/loudness.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: chores_meter FILE [RATE CHANNELS]\n");
    return 2;
  }
  const int rate = argc == 4 ? std::stoi(argv[2]) : 44100;
  const int channels = argc == 4 ? std::stoi(argv[3]) : 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t frames = bytes.size() / 2 / static_cast<std::size_t>(channels);
  if (!in || rate < 8000 || channels < 1 || frames < static_cast<std::size_t>(rate)) {
    std::fprintf(stderr, "chores_meter: %s: not a second of sound to measure\n", argv[1]);
    return 1;
  }
  std::vector<double> squares(frames, 0.0);
  double peak = -1e9;
  for (int c = 0; c < channels; ++c) {
    std::vector<double> channel(frames);
    for (std::size_t f = 0; f < frames; ++f) {
      const std::size_t at = 2 * (f * static_cast<std::size_t>(channels) + c);
      const auto lo = static_cast<unsigned char>(bytes[at]);
      const auto hi = static_cast<unsigned char>(bytes[at + 1]);
      channel[f] = static_cast<std::int16_t>(lo | (hi << 8)) / 32768.0;
    }
    const auto weighted = loudness::weighted_squares(channel, rate, false);
    for (std::size_t f = 0; f < frames; ++f)
      squares[f] += weighted[f];
    peak = std::max(peak, loudness::true_peak_db(channel));
  }
  std::printf("integrated_lufs %.1f\n", loudness::integrated_of(squares, rate, false));
  std::printf("loudest_400ms_lufs %.1f\n", loudness::max_window_of(squares, rate, false, 0.4));
  std::printf("loudest_100ms_lufs %.1f\n", loudness::max_window_of(squares, rate, false, 0.1));
  std::printf("true_peak_dbtp %.1f\n", peak);
  return 0;
}
