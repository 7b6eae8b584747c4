#pragma once
// An audio source: one clip, volume, mute and loop. Where no sound device opens (headless, or a
// machine without one) a silent device keeps the same state: a clip "plays" for its length.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip_variants.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

struct AudioClip {
  std::string path;
  float length_s = 0;
  std::shared_ptr<void> samples;  // the device's own data; null on the silent device
  // Pitched and levelled copies of `samples` (see clip_variants.h), then the same levelled only,
  // made on a varied source's first play of each; a cache, so filled in on a shared clip.
  mutable std::array<std::shared_ptr<void>, 2 * kClipVariants.size()> variants;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Loads (once) a WAV clip by resource path; ContentError naming the path when missing.
AudioClipRef load_clip(std::string_view path);

template <>
struct FieldCodec<AudioClipRef> {
  static void read(AudioClipRef& v, const nlohmann::json& j, ReadContext& c) {
    v = j.is_null() ? nullptr : load_clip(detail::get_as<std::string>(j, c, "a clip path"));
  }
};

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool play_on_awake = false;
  // Each play a little higher or lower and louder or softer than the one before; for effects
  // heard again and again.
  bool vary = false;
  // Varied in level only: a sound in tune with the music keeps its pitch.
  bool vary_level_only = false;

  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::play_on_awake)
        .field("vary", &AudioSource::vary)
        .field("varyLevelOnly", &AudioSource::vary_level_only);
  }

  // Plays the clip from its start (restarting it if it plays); nothing without a clip.
  void play();
  void stop();
  // Holds the clip where it is, to go on from there; nothing when it does not play.
  void pause();
  void resume();
  bool is_playing() const;
  bool is_paused() const { return paused_; }
  // How far into the clip it is (a loop counts round again from its start).
  float position_s() const;
  // Times this source was started, for tests that ask what sounded.
  int play_count() const { return play_count_; }
  // Which of the clip variants the last play used; -1 for the clip as it is.
  int variant() const { return variant_; }

  void awake() override;
  void update() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void apply_volume();

  int channel_ = -1;
  float started_at_s_ = -1;
  float played_before_s_ = 0;  // playing time before the last pause
  bool paused_ = false;
  int play_count_ = 0;
  int variant_ = -1;
  std::uint64_t vary_state_ = 0;
  float applied_volume_ = -1;
  bool applied_mute_ = false;
};

}  // namespace engine
