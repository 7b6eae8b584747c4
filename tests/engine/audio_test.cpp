// Clips and audio sources on the silent device: lengths from WAV headers and playing state on the
// frame clock.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_variants.h"
#include "engine/audio/master_limiter.h"
#include "engine/core/content_error.h"
#include "support/test_support.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  // The engine's scene holds the object; the reference is good only while that object lives.
  engine::AudioSource& source(const char* clip, bool loop = false) {
    auto* o = h.engine().create_object(clip);
    auto* s = o->add_component<engine::AudioSource>();
    s->clip = engine::load_clip(std::string("Sounds/") + clip);
    s->loop = loop;
    return *s;
  }
  engine::Harness h{test_support::options()};
};

TEST_F(AudioTest, ClipLengthComesFromTheHeader) {
  EXPECT_FLOAT_EQ(engine::load_clip("Sounds/HalfSecond")->length_s, 0.5f);
  // Stereo 16-bit with an odd-sized chunk before the samples.
  EXPECT_FLOAT_EQ(engine::load_clip("Sounds/Padded")->length_s, 0.25f);
  // Compares the clips themselves, not their contents: both calls must return the same one.
  EXPECT_EQ(engine::load_clip("Sounds/Tick"), engine::load_clip("Sounds/Tick"));  // loaded once
}

TEST_F(AudioTest, MissingOrBrokenClipNamesThePath) {
  for (const char* path : {"Sounds/Nowhere", "Sounds/Broken", "Sounds/BrokenMusic"}) {
    try {
      engine::load_clip(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(AudioTest, PlaysForItsLengthOnTheFrameClock) {
  auto& s = source("HalfSecond");
  EXPECT_FALSE(s.is_playing());
  s.play();
  EXPECT_TRUE(s.is_playing());
  h.advance(0.3f);
  s.play();  // restarts from the start
  EXPECT_EQ(s.play_count(), 2);
  // 0.45 s after the restart is 0.75 s after the first play, so only a clip that began again still
  // sounds. The next 0.1 s makes 0.55 s, past its half second.
  h.advance(0.45f);
  EXPECT_TRUE(s.is_playing());
  h.advance(0.1f);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
  auto& s = source("Tick", true);
  s.play();
  // Many times the length of Tick, which ends within 0.2 s when it does not loop.
  h.advance(1.0f);
  EXPECT_TRUE(s.is_playing());
  s.stop();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, PausedGameDoesNotStretchAClip) {
  auto& s = source("Tick");
  // With game time stopped, the clip must still end, so its length is measured in unscaled time.
  h.engine().clock().time_scale = 0;
  s.play();
  h.advance(0.2f);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  auto* o = h.engine().create_object("empty");
  auto* empty = o->add_component<engine::AudioSource>();
  // A play() that cannot sound is not counted either.
  empty->play();
  EXPECT_FALSE(empty->is_playing());
  EXPECT_EQ(empty->play_count(), 0);

  auto& s = source("HalfSecond");
  s.play();
  s.object().set_active(false);  // hiding a source stops it
  EXPECT_FALSE(s.is_playing());
  // The object is still hidden, so this call is ignored and the count stays at 1.
  s.play();
  EXPECT_EQ(s.play_count(), 1);
}

TEST_F(AudioTest, AVariedSourceNeverPlaysTheSameVariantTwiceInARow) {
  auto& s = source("Tick");
  s.vary = true;
  std::vector<int> seen(engine::kClipVariants.size(), 0);
  int last = -1;
  for (int i = 0; i < 40; ++i) {
    s.play();
    ASSERT_GE(s.variant(), 0);
    EXPECT_NE(s.variant(), last);
    last = s.variant();
    ++seen[static_cast<std::size_t>(last)];
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "every variant comes round";
  auto& loop = source("HalfSecond", true);
  loop.vary = true;  // a loop would jump at its seam
  loop.play();
  EXPECT_EQ(loop.variant(), -1);
}

// On a real mixer (SDL's disk driver, writing nowhere): a piece paused and then stopped, as music
// is when its switch goes off on another screen, gives its channel back every time.
TEST_F(AudioTest, APausedSourceStoppedGivesItsChannelBack) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ASSERT_TRUE(engine::open_audio());
  auto& s = source("Tick", true);
  for (int i = 0; i < 40; ++i) {
    s.play();
    s.pause();
    s.stop();
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
  engine::close_audio();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioTest, WithoutADeviceOneLineAndSilence) {
  // SDL reads the variable when its audio starts, so it is set before open_audio(). It stays set
  // for the rest of the process. The dummy driver makes no sound and has to count as no device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(engine::open_audio());
  // A second failed attempt must not log a second line.
  EXPECT_FALSE(engine::open_audio());
  engine::close_audio();
  int lines = 0;
  for (const auto& line : h.log().lines())
    if (line.find("audio: no sound device (") == 0 && line.ends_with("); playing silently"))
      ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(engine::audio_device_open());
}

// Stereo frames of a 1 kHz tone at `amplitude` of full scale, with a full-scale click every
// `click_every` frames (0: none).
std::vector<std::int16_t> tone(double seconds, double amplitude, std::size_t click_every = 0) {
  constexpr int kRate = 44100;
  std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate) * 2);
  for (std::size_t f = 0; f < out.size() / 2; ++f) {
    double v = amplitude * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(f) / kRate);
    if (click_every > 0 && f % click_every < 20) v = f % click_every < 10 ? 1.0 : -1.0;
    out[2 * f] = out[2 * f + 1] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return out;
}

int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int p = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i)
    p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

TEST(ClipVariants, EachIsShiftedByItsPitchAndLevel) {
  const auto s = tone(0.5, 0.25);
  for (const auto& v : engine::kClipVariants) {
    SCOPED_TRACE(v.semitones);
    const auto varied = engine::vary_samples(s.data(), s.size(), 2, v);
    // Played faster by the pitch's ratio: as much shorter.
    EXPECT_NEAR(static_cast<double>(s.size()) / static_cast<double>(varied.size()),
                std::pow(2.0, v.semitones / 12.0), 1e-3);
    EXPECT_NEAR(20 * std::log10(peak(varied, 0, varied.size()) / (0.25 * 32767)), v.level_db, 0.05);
  }
  // Together they span a semitone or two and about 1.5 dB.
  const auto [lo, hi] =
      std::minmax_element(engine::kClipVariants.begin(), engine::kClipVariants.end(),
                          [](const auto& a, const auto& b) { return a.semitones < b.semitones; });
  EXPECT_GE(hi->semitones - lo->semitones, 1.0);
  EXPECT_LE(hi->semitones - lo->semitones, 2.0);
}

TEST(MasterLimiter, LiftsQuietSoundByItsGainAndHoldsLoudOnesUnderTheCeiling) {
  const int ceiling = static_cast<int>(std::pow(10.0, -1.5 / 20.0) * 32767) + 1;
  {
    engine::MasterLimiter limiter(44100, 2, 4.0, -1.5);
    auto s = tone(0.5, 0.25);
    limiter.process(s.data(), s.size());
    EXPECT_NEAR(peak(s, 0, s.size()), 0.25 * std::pow(10.0, 4.0 / 20.0) * 32767, 2.0);
  }
  {
    // Full-scale clicks over a loud tone, then the tone alone: nothing passes the ceiling, and the
    // tone comes back up once the clicks stop, fed in pieces as the mixer does.
    engine::MasterLimiter limiter(44100, 2, 4.0, -1.5);
    auto s = tone(1.0, 0.5, 2205);
    const auto quiet = tone(1.0, 0.5);
    s.insert(s.end(), quiet.begin(), quiet.end());
    for (std::size_t at = 0; at < s.size(); at += 2048)
      limiter.process(s.data() + at, std::min<std::size_t>(2048, s.size() - at));
    EXPECT_LE(peak(s, 0, s.size()), ceiling);
    const std::size_t last_tenth = s.size() - s.size() / 20;
    EXPECT_NEAR(peak(s, last_tenth, s.size()), 0.5 * std::pow(10.0, 4.0 / 20.0) * 32767, 300);
  }
}

}  // namespace
