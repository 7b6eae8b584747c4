#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Long enough to turn the gain down smoothly before a click's first peak; short enough that
// nobody hears the delay between a touch and its sound.
constexpr double kLookAhead_s = 0.0015;
// Slow enough not to pump on a run of clicks.
constexpr double kRelease_s = 0.15;

double from_db(double db) {
  return std::pow(10.0, db / 20.0);
}
}  // namespace

MasterLimiter::MasterLimiter(int rate, int channels, double gain_db, double ceiling_db)
    : channels_(std::max(1, channels)),
      gain_(from_db(gain_db)),
      ceiling_(from_db(ceiling_db) * 32767.0),
      release_(1.0 - std::exp(-1.0 / (kRelease_s * rate))) {
  const std::size_t frames = std::max<std::size_t>(1, std::lround(kLookAhead_s * rate));
  delayed_.assign(frames * static_cast<std::size_t>(channels_), 0.0);
  needed_.assign(frames, 1.0);
}

void MasterLimiter::process(std::int16_t* samples, std::size_t count) {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const std::size_t frames = needed_.size();
  for (std::size_t f = 0; f + ch <= count; f += ch) {
    double peak = 0.0;
    for (std::size_t c = 0; c < ch; ++c)
      peak = std::max(peak, std::abs(samples[f + c] * gain_));
    // The frame that leaves now was taken in `frames` frames ago; the new one takes its place.
    const double need_out = needed_[at_];
    needed_[at_] = peak > ceiling_ ? ceiling_ / peak : 1.0;

    // Down as far as anything in the look-ahead needs, spread over it; back up slowly.
    const double lowest = *std::min_element(needed_.begin(), needed_.end());
    if (lowest < gain_now_)
      gain_now_ += (lowest - gain_now_) / static_cast<double>(frames);
    else
      gain_now_ += (lowest - gain_now_) * release_;
    const double g = std::min(gain_now_, need_out);
    for (std::size_t c = 0; c < ch; ++c) {
      const double in = samples[f + c] * gain_;
      const double out = delayed_[at_ * ch + c] * g;
      samples[f + c] = static_cast<std::int16_t>(std::lround(std::clamp(out, -32768.0, 32767.0)));
      delayed_[at_ * ch + c] = in;
    }
    at_ = (at_ + 1) % frames;
  }
}

}  // namespace engine
