#pragma once
// The last stage of the mix: a make-up gain that lifts the whole game to what tablets play at, and
// a limiter that keeps the sum of many sounds at once under a ceiling instead of clipping.
#include <cstdint>
#include <vector>

namespace engine {

class MasterLimiter {
 public:
  // `rate` frames a second of interleaved `channels`; the gain and the ceiling in dB (full scale).
  MasterLimiter(int rate, int channels, double gain_db, double ceiling_db);

  // Works in place; the output is delayed by the look-ahead (under 2 ms).
  void process(std::int16_t* samples, std::size_t count);

 private:
  int channels_;
  double gain_, ceiling_;
  double release_;  // share of the way back to full gain per frame
  double gain_now_ = 1.0;
  // The look-ahead: frames not yet sent, each with the gain it needs to stay under the ceiling.
  std::vector<double> delayed_, needed_;
  std::size_t at_ = 0;
};

}  // namespace engine
