/*
 * Measures loudness in stages: the K-weighting sections filter the samples, the outputs are
 * squared, and window_powers averages the squares over sliding windows. The loudest-window
 * measures take the greatest average, while the integrated one gates the averages and takes their
 * mean; both turn into LUFS only at the end. The entry points that take samples pass through
 * weighted_squares to those that take squares, so both give the same figures. The true peak works
 * apart from this, on unweighted samples.
 */
#include "tools/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace loudness {
namespace {

// The published analogue design of the two sections; at 48 kHz they give the standard's
// coefficients, and any other rate gets the same curve.
constexpr double kShelfHz = 1681.974450955533, kShelfGainDb = 3.999843853973347,
                 kShelfQ = 0.7071752369554196;
constexpr double kHighpassHz = 38.13547087602444, kHighpassQ = 0.5003270373238773;
// Blocks for the integrated measure step 100 ms; the loudest window is searched in finer steps.
constexpr double kMomentaryS = 0.4, kBlockHopS = 0.1, kSearchHopS = 0.01;
// Minus infinity is not above any gate, so a block of pure zeros never enters a gated mean.
constexpr double kSilence = -std::numeric_limits<double>::infinity();

double lufs(double mean_square) {
  return mean_square > 0 ? -0.691 + 10.0 * std::log10(mean_square) : kSilence;
}

// `state` holds x1, x2, y1, y2 and must start at zero and stay with one section. The older slot of
// each pair is written first, or x1 and y1 would be lost.
double run(const Biquad& f, double x, double state[4]) {
  const double y = f.b0 * x + f.b1 * state[0] + f.b2 * state[1] - f.a1 * state[2] - f.a2 * state[3];
  state[1] = state[0], state[0] = x, state[3] = state[2], state[2] = y;
  return y;
}

// Mean square of every window (400 ms unless asked), one every `hop_s` (a loop's windows wrap round
// its end).
std::vector<double> window_powers(const std::vector<double>& squares, int rate, bool loop,
                                  double hop_s, double window_s = kMomentaryS) {
  const std::size_t window = static_cast<std::size_t>(std::lround(window_s * rate));
  // The hop must round to at least one sample, or the loop over `at` below would never advance.
  const std::size_t hop = static_cast<std::size_t>(std::lround(hop_s * rate));
  const std::size_t n = squares.size();
  // With running totals a window's sum is one subtraction, however long the window is.
  std::vector<double> prefix(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    prefix[i + 1] = prefix[i] + squares[i];
  auto sum = [&](std::size_t from, std::size_t count) {
    double s = 0.0;
    while (count > 0) {
      if (from >= n) {
        if (!loop || n == 0) break;  // past the end of a sound that does not repeat: silence
        from %= n;
      }
      // Stops at the end of the data; a loop then carries on from its start, and goes round
      // repeatedly if it is shorter than the window.
      const std::size_t take = std::min(count, n - from);
      s += prefix[from + take] - prefix[from];
      from += take, count -= take;
    }
    return s;
  };
  std::vector<double> powers;
  // The extra hop lets the last window reach the tail: with n 1050, window 400 and hop 100, starts
  // run to 700 and that window ends in 50 samples of silence.
  const std::size_t last = loop || n <= window ? n : n - window + hop;
  // The first window is taken even from empty input, so callers can rely on at least one value.
  for (std::size_t at = 0; at == 0 || at < last; at += hop)
    powers.push_back(sum(at, window) / static_cast<double>(window));
  return powers;
}

}  // namespace

Biquad shelf_for(int rate) {
  // The tangent cancels the frequency warping of the digital form, keeping the corner in place at
  // each rate; the corner must lie below half the rate.
  const double k = std::tan(std::numbers::pi * kShelfHz / rate);
  const double vh = std::pow(10.0, kShelfGainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / kShelfQ + k * k;
  return {(vh + vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
          (vh - vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
          (1.0 - k / kShelfQ + k * k) / a0};
}

Biquad highpass_for(int rate) {
  const double k = std::tan(std::numbers::pi * kHighpassHz / rate);
  const double a0 = 1.0 + k / kHighpassQ + k * k;
  // The numerator is not divided by a0, unlike in butterworth_highpass, which leaves the passband
  // gain at a0 instead of one.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kHighpassQ + k * k) / a0};
}

Biquad butterworth_highpass(double hz, int rate) {
  const double k = std::tan(std::numbers::pi * hz / rate);
  const double q = std::numbers::sqrt2 / 2.0;
  const double a0 = 1.0 + k / q + k * k;
  return {1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

std::vector<double> filtered(const std::vector<double>& samples, const Biquad& f) {
  double state[4] = {};
  std::vector<double> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = run(f, samples[i], state);
  return out;
}

std::vector<double> weighted_squares(const std::vector<double>& samples, int rate, bool loop) {
  const Biquad shelf = shelf_for(rate), highpass = highpass_for(rate);
  double s1[4] = {}, s2[4] = {};
  std::vector<double> out(samples.size());
  // The filter states carry over into a loop's second pass, which overwrites the squares of the
  // first.
  for (int pass = loop ? 2 : 1; pass > 0; --pass) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double y = run(highpass, run(shelf, samples[i], s1), s2);
      out[i] = y * y;
    }
  }
  return out;
}

double max_momentary(const std::vector<double>& samples, int rate, bool loop) {
  return max_window(samples, rate, loop, kMomentaryS);
}

double max_window(const std::vector<double>& samples, int rate, bool loop, double window_s) {
  return max_window_of(weighted_squares(samples, rate, loop), rate, loop, window_s);
}

double integrated(const std::vector<double>& samples, int rate, bool loop) {
  return integrated_of(weighted_squares(samples, rate, loop), rate, loop);
}

double max_window_of(const std::vector<double>& squares, int rate, bool loop, double window_s) {
  const auto powers = window_powers(squares, rate, loop, kSearchHopS, window_s);
  return lufs(*std::max_element(powers.begin(), powers.end()));
}

double integrated_of(const std::vector<double>& squares, int rate, bool loop) {
  const auto powers = window_powers(squares, rate, loop, kBlockHopS);
  auto gated_mean = [&](double gate_lufs) {
    double sum = 0.0;
    int count = 0;
    for (double p : powers) {
      if (lufs(p) > gate_lufs) sum += p, ++count;
    }
    return count > 0 ? sum / count : 0.0;
  };
  const double ungated = gated_mean(-70.0);
  // Blocks at -20 and -50 LUFS in equal number average about -23, so the gate falls at -33 and the
  // result is -20.
  return lufs(gated_mean(lufs(ungated) - 10.0));
}

double true_peak_db(const std::vector<double>& samples) {
  // Points a quarter, a half and three quarters between samples, from a Hann-windowed sinc over
  // 8 samples either side.
  constexpr int kTaps = 8, kSteps = 4;
  // The same few weights for every sample: worked out once.
  double weight[kSteps][2 * kTaps]{};
  // Step 0 would be the sample itself, which is read directly below; skipping it also keeps x from
  // being zero in the division.
  for (int step = 1; step < kSteps; ++step)
    for (int k = -kTaps + 1; k <= kTaps; ++k) {
      const double x = k - static_cast<double>(step) / kSteps;
      const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kTaps);
      weight[step][k + kTaps - 1] = sinc * window;
    }
  double peak = 0.0;
  const long n = static_cast<long>(samples.size());
  for (long i = 0; i < n; ++i) {
    peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(i)]));
    for (int step = 1; step < kSteps; ++step) {
      double v = 0.0;
      for (int k = -kTaps + 1; k <= kTaps; ++k) {
        const long j = i + k;
        // Neighbours beyond either end count as silence.
        if (j < 0 || j >= n) continue;
        v += samples[static_cast<std::size_t>(j)] * weight[step][k + kTaps - 1];
      }
      peak = std::max(peak, std::abs(v));
    }
  }
  return peak > 0 ? 20.0 * std::log10(peak) : kSilence;
}

}  // namespace loudness
