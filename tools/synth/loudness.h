#pragma once
// Loudness of a mono signal as ears weigh it: the K-weighting filter (a high shelf for the head's
// effect, a high-pass against rumble) followed by a mean square, in LUFS.
#include <vector>

namespace loudness {

// One second-order filter section, direct form: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct Biquad {
  double b0, b1, b2, a1, a2;
};

// The two K-weighting sections for a sample rate.
Biquad shelf_for(int rate);
Biquad highpass_for(int rate);

// A second-order Butterworth high-pass at `hz`: a phone's or tablet's small speaker, roughly.
Biquad butterworth_highpass(double hz, int rate);
std::vector<double> filtered(const std::vector<double>& samples, const Biquad& f);

// Squares of the K-weighted signal. A loop is filtered as if it had played round once already,
// so its start is measured as it sounds when repeating.
std::vector<double> weighted_squares(const std::vector<double>& samples, int rate, bool loop);

// The loudest 400 ms window (a sound shorter than that is measured with silence after it), in
// LUFS; for short effects, whose whole sound fits one window.
double max_momentary(const std::vector<double>& samples, int rate, bool loop);
// The loudest window of `window_s`; 100 ms shows what a short sound sounds like to the ear.
double max_window(const std::vector<double>& samples, int rate, bool loop, double window_s);

// Loudness of the whole signal over gated 400 ms blocks (75 % overlap; blocks below -70 LUFS and
// then below 10 LU under the mean are left out), in LUFS; for music and other long sounds.
double integrated(const std::vector<double>& samples, int rate, bool loop);

// The same two measures from weighted squares; for several channels, the sum of each channel's
// squares (loudness adds across speakers).
double max_window_of(const std::vector<double>& squares, int rate, bool loop, double window_s);
double integrated_of(const std::vector<double>& squares, int rate, bool loop);

// The highest peak between samples as well as on them (four times oversampled), in dB of full
// scale: what a speaker's converter actually reaches.
double true_peak_db(const std::vector<double>& samples);

}  // namespace loudness
