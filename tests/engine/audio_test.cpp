// Clips and audio sources on the silent device: lengths from WAV headers and playing state on the
// frame clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content_error.h"
#include "support/test_support.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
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
  h.advance(0.45f);
  EXPECT_TRUE(s.is_playing());
  h.advance(0.1f);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
  auto& s = source("Tick", true);
  s.play();
  h.advance(1.0f);
  EXPECT_TRUE(s.is_playing());
  s.stop();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, PausedGameDoesNotStretchAClip) {
  auto& s = source("Tick");
  h.engine().clock().time_scale = 0;
  s.play();
  h.advance(0.2f);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  auto* o = h.engine().create_object("empty");
  auto* empty = o->add_component<engine::AudioSource>();
  empty->play();
  EXPECT_FALSE(empty->is_playing());
  EXPECT_EQ(empty->play_count(), 0);

  auto& s = source("HalfSecond");
  s.play();
  s.object().set_active(false);  // hiding a source stops it
  EXPECT_FALSE(s.is_playing());
  s.play();
  EXPECT_EQ(s.play_count(), 1);
}

TEST_F(AudioTest, WithoutADeviceOneLineAndSilence) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(engine::open_audio());
  EXPECT_FALSE(engine::open_audio());
  engine::close_audio();
  int lines = 0;
  for (const auto& line : h.log().lines())
    if (line.find("audio: no sound device (") == 0 && line.ends_with("); playing silently"))
      ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(engine::audio_device_open());
}

}  // namespace
