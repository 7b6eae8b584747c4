#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_variants.h"
#include "engine/audio/ogg_info.h"
#include "engine/audio/wav_info.h"
#include "engine/core/content_error.h"
#include "engine/core/engine.h"

namespace engine {
namespace {
float now_s() {
  // Sound runs in real time: pausing the game through the time scale does not stretch a clip.
  return static_cast<float>(static_cast<double>(Engine::current().clock().unscaled_us) / 1e6);
}
}  // namespace

AudioClipRef load_clip(std::string_view path) {
  auto& res = Engine::current().resources();
  return res.cached<AudioClip>(path, [&]() -> std::shared_ptr<AudioClip> {
    // Music comes as Ogg Vorbis, the short effects as WAV.
    const auto file = res.find_file(path, {".ogg", ".wav"});
    if (!file) throw ContentError("missing sound: " + std::string(path));
    std::string error;
    std::optional<float> length_s;
    if (file->extension() == ".ogg") {
      length_s = read_ogg_length_s(*file, error);
    } else if (const auto info = read_wav_info(*file, error)) {
      length_s = info->length_s;
    }
    if (!length_s) throw ContentError("unreadable sound " + file->string() + ": " + error);
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->length_s = *length_s;
    if (void* chunk = audio_detail::load_chunk(file->c_str()))
      clip->samples = std::shared_ptr<void>(chunk, audio_detail::free_chunk);
    return clip;
  });
}

void AudioSource::play() {
  if (!clip || !active_and_enabled()) return;
  stop();
  ++play_count_;
  started_at_s_ = now_s();
  if (vary && !loop) {
    // Seeded by the source, not the game's generator: varying a sound changes nothing in play.
    if (vary_state_ == 0) vary_state_ = (id() + 1) * 0x9E3779B97F4A7C15ull;
    variant_ = next_clip_variant(variant_, vary_state_);
  } else {
    variant_ = -1;
  }
  channel_ = audio_detail::play(*clip, loop, id(), mute ? 0.0f : volume, variant_, vary_level_only);
  applied_volume_ = -1;
  apply_volume();
}

void AudioSource::stop() {
  audio_detail::halt(channel_, id(), paused_);
  channel_ = -1;
  started_at_s_ = -1;
  played_before_s_ = 0;
  paused_ = false;
}

void AudioSource::pause() {
  if (!is_playing()) return;
  played_before_s_ += now_s() - started_at_s_;
  started_at_s_ = -1;
  paused_ = true;
  audio_detail::pause(channel_, id(), true);
}

void AudioSource::resume() {
  if (!paused_) return;
  paused_ = false;
  started_at_s_ = now_s();
  applied_volume_ = -1;
  apply_volume();
  audio_detail::pause(channel_, id(), false);
}

float AudioSource::position_s() const {
  if (!clip || (started_at_s_ < 0 && !paused_)) return 0;
  const float played = played_before_s_ + (started_at_s_ < 0 ? 0 : now_s() - started_at_s_);
  if (!loop || clip->length_s <= 0) return std::min(played, clip->length_s);
  return std::fmod(played, clip->length_s);
}

bool AudioSource::is_playing() const {
  if (started_at_s_ < 0 || !clip) return false;
  if (audio_device_open() && channel_ >= 0) return audio_detail::playing(channel_, id());
  // The silent device, or a clip the mixer could not take (undecodable, every channel busy):
  // it still "plays" for its length, as it would headless.
  return loop || played_before_s_ + now_s() - started_at_s_ < clip->length_s;
}

void AudioSource::apply_volume() {
  if (applied_volume_ == volume && applied_mute_ == mute) return;
  applied_volume_ = volume;
  applied_mute_ = mute;
  audio_detail::set_volume(channel_, id(), volume, mute);
}

void AudioSource::awake() {
  if (play_on_awake) play();
}

void AudioSource::update() {
  apply_volume();
}

void AudioSource::on_disable() {
  stop();
}

void AudioSource::on_destroy() {
  stop();
}

}  // namespace engine
