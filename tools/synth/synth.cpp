// chores_synth RECIPES.json OUT_DIR [--ogg NAME]...
// Renders every sound of the recipe file into OUT_DIR/<name>.wav (16-bit mono PCM), each at the
// loudness its recipe asks for; the sounds named with --ogg (the long music) go into
// OUT_DIR/<name>.ogg as Ogg Vorbis instead. The output is the same on every run: noise comes from
// a generator seeded by the sound's name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/loudness.h"
#include "tools/synth/ogg_writer.h"
#include "tools/synth/recipe.h"

namespace {

using synth::Note;
using synth::RecipeError;
using synth::Sound;
using synth::Voice;
using synth::Wave;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Headroom kept above the loudest sample, so that nothing clips once written as integers.
constexpr double kMaxPeakDb = -1.0;

// `phase` is in radians and may grow without bound. The triangle starts at its peak: a phase of 0
// gives 1, a quarter turn 0 and a half turn -1, whereas the sine starts at 0.
double wave_value(Wave wave, double phase) {
  if (wave == Wave::kTriangle) {
    const double x = phase / kTwoPi - std::floor(phase / kTwoPi);
    return 4.0 * std::abs(x - 0.5) - 1.0;
  }
  return std::sin(phase);
}

// Attack, decay and release are multiplied, so they may overlap in a short note. With a duration
// of 0.1 s and a release of 0.02 s, t = 0.09 leaves 0.01 s and halves the level.
double envelope(const Voice& v, double t, double duration) {
  double a = v.attack_s > 0 && t < v.attack_s ? t / v.attack_s : 1.0;
  if (v.decay_s > 0 && t > v.attack_s) a *= std::exp(-(t - v.attack_s) / v.decay_s);
  const double left = duration - t;
  if (v.release_s > 0 && left < v.release_s) a *= std::max(0.0, left / v.release_s);
  return a;
}

// Share of the distance to the input that the filter covers per sample. Capping the cutoff at half
// the rate keeps it at or below 1 - exp(-pi), about 0.957.
double one_pole(double cutoff_hz, int rate) {
  return 1.0 - std::exp(-kTwoPi * std::min(cutoff_hz, rate / 2.0) / rate);
}

// Adds one note into `out`; loops wrap, other sounds grow to hold the whole note.
void render(const Note& n, int rate, bool loop, std::uint64_t& noise_state,
            std::vector<double>& out) {
  const std::size_t start = static_cast<std::size_t>(std::lround(n.at_s * rate));
  const std::size_t count = static_cast<std::size_t>(std::lround(n.duration_s * rate));
  // The buffer only ever grows, so a short note after a long one cuts nothing off. A loop's buffer
  // keeps its size, which is its period.
  if (!loop && out.size() < start + count) out.resize(start + count, 0.0);
  const Voice& v = n.voice;
  const double nyquist = rate / 2.0;
  const double highpass = v.highpass_hz > 0 ? one_pole(v.highpass_hz, rate) : 0.0;
  double phase = 0.0, low_part = 0.0;
  double filtered[4] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double freq = n.freq_hz;
    if (n.to_freq_hz > 0) {
      const double bend = v.bend_s > 0 ? v.bend_s : n.duration_s;
      // Glides by equal ratios in equal times: from 440 to 220 Hz the midpoint is about 311 Hz.
      // The min holds the target once the bend time is over.
      freq *= std::pow(n.to_freq_hz / n.freq_hz, std::min(1.0, t / bend));
    }
    if (v.vibrato_hz > 0) freq *= 1.0 + v.vibrato_depth * std::sin(kTwoPi * v.vibrato_hz * t);
    // The phase is summed sample by sample instead of computed from t, so a glide or vibrato
    // changes the speed of the wave without making it jump.
    phase += kTwoPi * freq / rate;

    double s = 0.0;
    if (v.wave == Wave::kNoise) {
      // The generator's state is shared by all notes of a sound, so each burst continues where the
      // last one stopped, and reordering the notes changes the noise.
      noise_state ^= noise_state << 13, noise_state ^= noise_state >> 7;
      noise_state ^= noise_state << 17;
      // The top 53 bits divided by 2^52 lie from 0 up to just under 2, giving samples from -1 up
      // to just under 1.
      s = static_cast<double>(noise_state >> 11) / static_cast<double>(1ull << 52) - 1.0;
    } else {
      // Partials at or above half the rate would fold back as false tones. The test runs for every
      // sample because the pitch may move.
      for (std::size_t k = 0; k < v.harmonics.size() && freq * (k + 1) < nyquist; ++k) {
        s += v.harmonics[k] * wave_value(v.wave, phase * static_cast<double>(k + 1));
      }
    }
    if (highpass > 0) {
      // Follows the slow part of the signal and subtracts it, which leaves the highs.
      low_part += highpass * (s - low_part);
      s -= low_part;
    }
    if (v.lowpass_hz > 0) {
      // The sweep is geometric too: from 4000 to 1000 Hz it passes 2000 halfway through the note.
      const double cutoff =
          v.lowpass_to_hz > 0
              ? v.lowpass_hz * std::pow(v.lowpass_to_hz / v.lowpass_hz, t / n.duration_s)
              : v.lowpass_hz;
      const double k = one_pole(cutoff, rate);
      for (int p = 0; p < v.lowpass_poles; ++p) {
        // Each stage filters the output of the one before and keeps its own memory between
        // samples.
        filtered[p] += k * (s - filtered[p]);
        s = filtered[p];
      }
    }
    // In a loop of 44100 samples, sample 150 of a note starting at 44000 lands at 50.
    const std::size_t at = loop ? (start + i) % out.size() : start + i;
    out[at] += s * envelope(v, t, n.duration_s) * v.volume;
  }
}

double measure(const Sound& sound, const std::vector<double>& mix) {
  return sound.measure == synth::Measure::kMomentary
             ? loudness::max_momentary(mix, sound.rate, sound.loop)
             : loudness::integrated(mix, sound.rate, sound.loop);
}

// FNV-1a of the name: the same on every machine.
std::uint64_t name_hash(const std::string& name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : name)
    hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::vector<std::int16_t> synthesise(const std::string& name, const Sound& sound) {
  const int rate = sound.rate;
  std::vector<double> mix;
  if (sound.loop) mix.assign(static_cast<std::size_t>(std::lround(sound.length_s * rate)), 0.0);
  std::uint64_t noise_state = name_hash(name);
  for (const Note& n : sound.notes)
    render(n, rate, sound.loop, noise_state, mix);

  // Both ends of a single sound reach silence, so its first sample and its last do not click; a
  // loop's tails already wrap round into its start, so its seam is continuous as it is.
  if (!sound.loop) {
    const std::size_t fade =
        std::min(mix.size() / 2, static_cast<std::size_t>(sound.edge_fade_s * rate));
    for (std::size_t i = 0; i < fade; ++i) {
      const double g = static_cast<double>(i) / static_cast<double>(fade);
      mix[i] *= g;
      mix[mix.size() - 1 - i] *= g;
    }
  }

  const double level = measure(sound, mix);
  if (!std::isfinite(level)) throw RecipeError(name + ": is silent");
  const double gain = std::pow(10.0, (sound.target_lufs - level) / 20.0);
  double peak = 0.0;
  for (double s : mix)
    peak = std::max(peak, std::abs(s * gain));
  const double peak_db = 20.0 * std::log10(peak);
  if (peak_db > kMaxPeakDb) {
    throw RecipeError(name + ": at " + std::to_string(sound.target_lufs) + " LUFS its peak is " +
                      std::to_string(peak_db) + " dBFS; make it quieter or less spiky");
  }
  std::vector<std::int16_t> pcm(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767.0));
  return pcm;
}

// Writes the low byte first, as WAV wants, whatever the machine's own byte order: 16 in two bytes
// becomes 10 00 in hex.
void put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void write_wav(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm, int rate) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::string bytes = "RIFF";
  // The RIFF size leaves out its own eight bytes, hence 36 and not the full 44 of the header.
  put(bytes, 36 + data_bytes, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // PCM
  put(bytes, 1, 2);  // mono
  put(bytes, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second, then bytes per sample, then bits per sample; at 44100 Hz the first is 88200.
  put(bytes, static_cast<std::uint32_t>(rate * 2), 4);
  put(bytes, 2, 2);
  put(bytes, 16, 2);
  bytes += "data";
  put(bytes, data_bytes, 4);
  for (std::int16_t s : pcm)
    put(bytes, static_cast<std::uint16_t>(s), 2);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one test after flushing
  // catches both.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  std::set<std::string> as_ogg;
  for (int i = 3; i + 1 < argc && std::string_view(argv[i]) == "--ogg"; i += 2)
    as_ogg.insert(argv[i + 1]);
  if (argc < 3 || argc != 3 + 2 * static_cast<int>(as_ogg.size())) {
    std::fprintf(stderr, "usage: chores_synth RECIPES.json OUT_DIR [--ogg NAME]...\n");
    return 2;
  }
  const std::filesystem::path recipes = argv[1], out_dir = argv[2];
  try {
    std::ifstream in(recipes);
    if (!in) throw std::runtime_error("cannot read " + recipes.string());
    const std::string file = recipes.filename().string();
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
      throw RecipeError(file + ": " + e.what());
    }
    std::filesystem::create_directories(out_dir);
    for (const auto& [name, sound] : synth::read_recipes(doc, file)) {
      const auto pcm = synthesise(name, sound);
      const bool ogg = as_ogg.erase(name) != 0;
      // A sound that changed form leaves no old file behind to be packed or found first.
      std::filesystem::remove(out_dir / (name + (ogg ? ".wav" : ".ogg")));
      if (!ogg) {
        write_wav(out_dir / (name + ".wav"), pcm, sound.rate);
        continue;
      }
      // The lowest quality of the scale (-0.1 to 1), about 12 kbit/s at 16 kHz: four pieces fit the
      // browser download, and a bed of soft tones loses little to it.
      constexpr float kMusicQuality = -0.1f;
      synth::write_ogg(out_dir / (name + ".ogg"), pcm, sound.rate, kMusicQuality,
                       static_cast<int>(name_hash(name) & 0x7fffffff));
    }
    if (!as_ogg.empty()) throw RecipeError("--ogg " + *as_ogg.begin() + ": no such sound");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chores_synth: %s\n", e.what());
    return 1;
  }
  return 0;
}
