// Checks what the build synthesised, measured as a listener would: every sound at the loudness its
// recipe asks for, the effects in the order of importance their design gives them, nothing that
// clips, no click at either end of an effect and none where a loop starts again.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/ogg_info.h"
#include "tools/synth/loudness.h"

namespace {

struct Clip {
  int rate = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  std::vector<std::int16_t> samples;

  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  std::vector<double> signal() const {
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
      out[i] = samples[i] / 32767.0;
    return out;
  }
  int peak() const {
    int p = 0;
    for (std::int16_t s : samples)
      p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
  }
};

// Decodes what the build wrote as Ogg Vorbis (the music), as the game's mixer would.
Clip load_ogg(const std::filesystem::path& file) {
  Clip clip;
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) {
    ADD_FAILURE() << file << ": not an Ogg Vorbis file";
    return clip;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  clip.rate = static_cast<int>(info->rate);
  clip.channels = info->channels;
  clip.format = AUDIO_S16LSB;
  char buffer[8192];
  int section = 0;
  for (long got; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
    const std::size_t at = clip.samples.size();
    clip.samples.resize(at + static_cast<std::size_t>(got) / 2);
    std::memcpy(clip.samples.data() + at, buffer, static_cast<std::size_t>(got));
  }
  ov_clear(&vf);
  return clip;
}

Clip load(const std::string& name) {
  const auto sounds = std::filesystem::path(CHORES_GENERATED_DIR) / "Sounds";
  if (std::filesystem::exists(sounds / (name + ".ogg"))) return load_ogg(sounds / (name + ".ogg"));
  const auto file = sounds / (name + ".wav");
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  Clip clip;
  if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes) == nullptr) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return clip;
  }
  clip.rate = spec.freq;
  clip.channels = spec.channels;
  clip.format = spec.format;
  clip.samples.resize(bytes / 2);
  SDL_memcpy(clip.samples.data(), buffer, clip.samples.size() * 2);
  SDL_FreeWAV(buffer);
  return clip;
}

nlohmann::json recipes() {
  std::ifstream in(CHORES_SOUND_RECIPES);
  return nlohmann::json::parse(in);
}

// A recipe's own fields, or those of the sound it is a variant of.
nlohmann::json recipe(const nlohmann::json& all, const std::string& name) {
  nlohmann::json r = all["sounds"][name];
  if (r.contains("like")) {
    nlohmann::json merged = all["sounds"][r["like"].get<std::string>()];
    for (const auto& [key, value] : r.items())
      merged[key] = value;
    return merged;
  }
  return r;
}

double loudness_of(const Clip& clip, const nlohmann::json& r) {
  const bool loop = r.value("loop", false);
  return r.contains("momentary_lufs") ? loudness::max_momentary(clip.signal(), clip.rate, loop)
                                      : loudness::integrated(clip.signal(), clip.rate, loop);
}

double target_of(const nlohmann::json& r) {
  return r.contains("momentary_lufs") ? r["momentary_lufs"].get<double>()
                                      : r["integrated_lufs"].get<double>();
}

TEST(Loudness, MatchesTheReferenceFilterAndLevel) {
  // At 48 kHz the K-weighting sections are the published ones.
  const auto shelf = loudness::shelf_for(48000);
  EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-12);
  EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-12);
  EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-12);
  EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-12);
  EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-12);
  const auto highpass = loudness::highpass_for(48000);
  EXPECT_NEAR(highpass.a1, -1.99004745483398, 1e-12);
  EXPECT_NEAR(highpass.a2, 0.99007225036621, 1e-12);

  // A 1 kHz tone peaking at -20 dBFS reads -23 LUFS at any rate. The silence after it is gated
  // out of the integrated figure (without the gate the half-silent signal would read -26; only
  // the blocks across the tone's end still count), but not out of the loudest window of a blip.
  for (const int rate : {22050, 44100, 48000}) {
    SCOPED_TRACE(rate);
    std::vector<double> tone(static_cast<std::size_t>(rate) * 4, 0.0);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
      tone[i] = 0.1 * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / rate);
    EXPECT_NEAR(loudness::integrated(tone, rate, false), -23.0, 0.5);
    EXPECT_NEAR(loudness::max_momentary(tone, rate, false), -23.0, 0.05);
    const std::vector<double> blip(tone.begin(), tone.begin() + rate / 10);  // 100 ms of 400
    EXPECT_NEAR(loudness::max_momentary(blip, rate, false), -23.0 - 10 * std::log10(4.0), 0.1);
  }
}

TEST(Loudness, TruePeakFindsWhatLiesBetweenSamples) {
  // A tone at a quarter of the rate, sampled 45 degrees off its crests: every sample is at 0.707
  // of a wave that reaches 0.5 between them.
  std::vector<double> tone(4000);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.5 * std::sin(std::numbers::pi / 2 * static_cast<double>(i) + std::numbers::pi / 4);
  EXPECT_NEAR(loudness::true_peak_db(tone), 20 * std::log10(0.5), 0.2);
  EXPECT_LT(*std::max_element(tone.begin(), tone.end()), 0.36);
}

TEST(Sounds, EachIsAtItsTargetLoudnessAndNeverClips) {
  const auto all = recipes();
  for (const auto& [name, raw] : all["sounds"].items()) {
    SCOPED_TRACE(name);
    const nlohmann::json r = recipe(all, name);
    const Clip clip = load(name);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.rate, r.value("sample_rate", all.value("sample_rate", 44100)));
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.format, AUDIO_S16LSB);
    EXPECT_NEAR(loudness_of(clip, r), target_of(r), 1.0);
    EXPECT_LT(clip.peak(), 32767 * 0.9) << "closer than 1 dB to clipping";
  }
}

// A click is a jump the sound never makes elsewhere: at the ends of an effect (from and to
// silence), or at the seam of a loop (from its last sample to its first).
TEST(Sounds, EffectsStartAndEndSilentAndLoopsJoinWithoutAJump) {
  const auto all = recipes();
  for (const auto& [name, raw] : all["sounds"].items()) {
    SCOPED_TRACE(name);
    const Clip clip = load(name);
    ASSERT_GT(clip.samples.size(), 2u);
    if (!recipe(all, name).value("loop", false)) {
      EXPECT_LE(std::abs(clip.samples.front()), 16);
      EXPECT_LE(std::abs(clip.samples.back()), 16);
      continue;
    }
    std::vector<int> steps;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
      steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), std::max(usual, 16));
  }
}

double level(const char* name) {
  const auto all = recipes();
  return loudness_of(load(name), recipe(all, name));
}

// What the ear makes of a short sound: its loudest 100 ms.
double short_level(const char* name) {
  const Clip clip = load(name);
  return loudness::max_window(clip.signal(), clip.rate, false, 0.1);
}

double db(double ratio) {
  return 20.0 * std::log10(ratio);
}

std::vector<std::string> music() {
  const auto all = recipes();
  std::vector<std::string> names;
  for (const auto& [name, raw] : all["sounds"].items())
    if (name.ends_with("Music")) names.push_back(name);
  return names;
}

std::vector<std::string> effects() {
  const auto all = recipes();
  std::vector<std::string> names;
  for (const auto& [name, raw] : all["sounds"].items())
    if (recipe(all, name).contains("momentary_lufs")) names.push_back(name);
  return names;
}

// A phone's or tablet's speaker gives almost nothing under 400 Hz and every effect still has to
// be heard through it; above 6 kHz sits only what makes a small speaker shrill.
TEST(Sounds, EffectsCarryThroughASmallSpeakerWithoutShrillness) {
  for (const auto& name : effects()) {
    SCOPED_TRACE(name);
    const Clip clip = load(name);
    const auto signal = clip.signal();
    const double whole = loudness::max_momentary(signal, clip.rate, false);
    const auto speaker = loudness::filtered(signal, loudness::butterworth_highpass(400, clip.rate));
    EXPECT_LE(whole - loudness::max_momentary(speaker, clip.rate, false), 3.0);
    const auto shrill = loudness::filtered(signal, loudness::butterworth_highpass(6000, clip.rate));
    EXPECT_GE(whole - loudness::max_momentary(shrill, clip.rate, false), 20.0);
  }
}

TEST(Sounds, FeedbackKeepsItsOrder) {
  EXPECT_NEAR(level("ToolClick"), level("ButtonClick"), 1.0);
  // Heard over 100 ms, as a short sound is: a tap on nothing is barely there, a missed drop is a
  // nudge and a finished task is the loudest answer of all.
  const double tick = short_level("Tick"), click = short_level("ButtonClick"),
               error = short_level("Error");
  EXPECT_LT(tick, click);
  EXPECT_LT(click, error);
  EXPECT_LT(short_level("ToolClick"), error);
  EXPECT_LT(short_level("TimeCountdown"), error) << "the countdown warns, it does not reward";
  for (const char* chime :
       {"TaskCompleted", "TaskCompleted2", "TaskCompleted3", "TaskCompleted4", "TaskCompleted5"}) {
    EXPECT_GE(short_level(chime), error + 2) << chime;
  }
}

// A click's or beep's first milliseconds set its peak, and the peak is what limits how loud the
// whole game can play: their attacks stay soft next to what they sound like.
TEST(Sounds, ClicksAndBeepsPeakCloseToTheirLoudness) {
  for (const char* name : {"ButtonClick", "ToolClick", "TimeCountdown", "Tick", "Plop"}) {
    EXPECT_LE(db(load(name).peak() / 32767.0) - short_level(name), 12.0) << name;
  }
}

// Where the scrub's noise lies; the music's bass and shimmer do not mask it.
double in_scrub_band(const char* name) {
  const Clip clip = load(name);
  const auto band =
      loudness::filtered(clip.signal(), loudness::butterworth_highpass(700, clip.rate));
  return loudness::integrated(band, clip.rate, true);
}

// The music is a bed under the play: loud enough that rubbing and a finished task sit on it, not
// miles above it, and never louder than the answers that matter.
TEST(Sounds, MusicSitsUnderTheEffectsWithinReach) {
  const auto cluster = [] {
    // A finished task: the tool's click, the chime and the star's sparkle at once.
    const Clip a = load("ToolClick"), b = load("TaskCompleted"), c = load("Sparkle");
    std::vector<double> mix(std::max({a.samples.size(), b.samples.size(), c.samples.size()}), 0.0);
    for (const Clip* clip : {&a, &b, &c}) {
      const auto s = clip->signal();
      for (std::size_t i = 0; i < s.size(); ++i)
        mix[i] += s[i];
    }
    return loudness::max_momentary(mix, a.rate, false);
  }();
  for (const std::string& piece : music()) {
    const char* name = piece.c_str();
    SCOPED_TRACE(name);
    const Clip clip = load(name);
    const double loudest = loudness::max_momentary(clip.signal(), clip.rate, true);
    EXPECT_LT(loudest, short_level("Error"));
    EXPECT_LE(cluster - level(name), 8.0);
    EXPECT_GE(in_scrub_band("Scrub"), in_scrub_band(name)) << "rubbing is heard over the music";
  }
}

TEST(Sounds, MusicPiecesLastOverAMinuteAndNeverFallSilent) {
  EXPECT_GE(music().size(), 4u) << "the menus' piece and three for the rooms";
  for (const std::string& piece : music()) {
    const char* name = piece.c_str();
    SCOPED_TRACE(name);
    const Clip clip = load(name);
    std::string error;
    const auto file =
        std::filesystem::path(CHORES_GENERATED_DIR) / "Sounds" / (std::string(name) + ".ogg");
    EXPECT_NEAR(engine::read_ogg_length_s(file, error).value_or(0), clip.seconds(), 1e-4) << error;
    EXPECT_GE(clip.seconds(), 60);
    EXPECT_LE(clip.seconds(), 90) << "longer costs size for little";
    const std::size_t second = static_cast<std::size_t>(clip.rate);
    for (std::size_t at = 0; at + second <= clip.samples.size(); at += second) {
      const auto [lo, hi] =
          std::minmax_element(clip.samples.begin() + at, clip.samples.begin() + at + second);
      EXPECT_GT(*hi - *lo, 1000) << "silent near second " << at / second;
    }
  }
}

}  // namespace
