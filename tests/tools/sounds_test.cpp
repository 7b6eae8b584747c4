// Checks what the build synthesised: what a listener would notice first is a missing sound, a
// wrong format, a level that is too loud, or a click where the music loops.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Clip {
  int rate = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  std::vector<std::int16_t> samples;

  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  double peak_db() const {
    int peak = 1;
    for (std::int16_t s : samples)
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(peak / 32767.0);
  }
};

Clip load(const std::string& name) {
  const auto file = std::filesystem::path(CHORES_GENERATED_DIR) / "Sounds" / (name + ".wav");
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

struct Expected {
  const char* name;
  double min_s, max_s;
  double peak_db;
};

constexpr Expected kEffects[] = {
    {"ButtonClick", 0.02, 0.2, -6},   {"ToolClick", 0.03, 0.3, -6},
    {"TaskCompleted", 0.3, 1.2, -6},  {"Error", 0.2, 0.8, -6},
    {"TimeCountdown", 0.03, 0.3, -6}, {"PopUp", 0.1, 0.6, -6},
    {"LevelCleared", 0.8, 2.5, -6},   {"LevelFailed", 0.8, 2.5, -6},
};
constexpr Expected kMusic[] = {{"MenuMusic", 8, 16, -12}, {"GameplayMusic", 8, 16, -12}};

void expect_format_length_and_level(const Expected& e, const Clip& clip) {
  SCOPED_TRACE(e.name);
  EXPECT_EQ(clip.rate, 44100);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.format, AUDIO_S16LSB);
  EXPECT_GE(clip.seconds(), e.min_s);
  EXPECT_LE(clip.seconds(), e.max_s);
  EXPECT_NEAR(clip.peak_db(), e.peak_db, 0.5);
}

// A sound that starts or stops away from zero clicks; a loop also clicks at its seam.
void expect_silent_edges(const Clip& clip) {
  ASSERT_FALSE(clip.samples.empty());
  EXPECT_LE(std::abs(clip.samples.front()), 16);
  EXPECT_LE(std::abs(clip.samples.back()), 16);
}

TEST(Sounds, EffectsAreShortAndModeratelyLoud) {
  for (const Expected& e : kEffects) {
    const Clip clip = load(e.name);
    expect_format_length_and_level(e, clip);
    expect_silent_edges(clip);
  }
}

TEST(Sounds, MusicLoopsLastEightToSixteenSecondsAndAreQuieter) {
  for (const Expected& e : kMusic) {
    const Clip clip = load(e.name);
    expect_format_length_and_level(e, clip);
    expect_silent_edges(clip);
    // A loop that is silent for long stretches would sound broken.
    const std::size_t second = 44100;
    for (std::size_t at = 0; at + second <= clip.samples.size(); at += second) {
      const auto [lo, hi] =
          std::minmax_element(clip.samples.begin() + at, clip.samples.begin() + at + second);
      EXPECT_GT(*hi - *lo, 1000) << e.name << " is silent near second " << at / second;
    }
  }
}

}  // namespace
