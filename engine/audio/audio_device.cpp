#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_variants.h"
#include "engine/audio/master_limiter.h"
#include "engine/core/services.h"
#include "engine/device/log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
// The mixer steps a fade once per buffer (1024 frames, 23 ms): a few steps are needed.
constexpr int kDeclick_ms = 70;
// The recipes set the balance; this lifts the whole mix to what tablets play at, and the limiter
// keeps a burst of sounds at once from clipping. Its ceiling leaves room for the peaks between
// samples that a speaker's converter makes.
constexpr double kMasterGain_db = 3.0, kCeiling_db = -1.5;

struct Device {
  bool tried = false;
  bool open = false;
  std::vector<std::uint64_t> owners;  // which source started each channel
  std::unique_ptr<MasterLimiter> limiter;
};

Device& device() {
  static Device d;
  return d;
}

int mixer_volume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void limit(void* limiter, Uint8* stream, int bytes) {
  static_cast<MasterLimiter*>(limiter)->process(reinterpret_cast<std::int16_t*>(stream),
                                                static_cast<std::size_t>(bytes) / 2);
}

// The clip's variant as mixer data, made the first time it plays.
Mix_Chunk* variant_chunk(const AudioClip& clip, int variant, bool level_only) {
  auto* base = static_cast<Mix_Chunk*>(clip.samples.get());
  if (variant < 0 || variant >= static_cast<int>(kClipVariants.size())) return base;
  const std::size_t at =
      static_cast<std::size_t>(variant) + (level_only ? kClipVariants.size() : 0);
  auto& made = clip.variants[at];
  if (!made) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) return base;
    ClipVariant v = kClipVariants[static_cast<std::size_t>(variant)];
    if (level_only) v.semitones = 0;
    const auto samples = vary_samples(reinterpret_cast<const std::int16_t*>(base->abuf),
                                      base->alen / 2, channels, v);
    const Uint32 bytes = static_cast<Uint32>(samples.size() * 2);
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    Mix_Chunk* chunk = buffer ? Mix_QuickLoad_RAW(buffer, bytes) : nullptr;
    if (!chunk) {
      SDL_free(buffer);
      return base;
    }
    SDL_memcpy(buffer, samples.data(), bytes);
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer with it
    made = std::shared_ptr<void>(chunk, audio_detail::free_chunk);
  }
  return static_cast<Mix_Chunk*>(made.get());
}

bool owns(int channel, std::uint64_t owner) {
  const auto& d = device();
  return d.open && channel >= 0 && channel < static_cast<int>(d.owners.size()) &&
         d.owners[channel] == owner;
}
}  // namespace

bool open_audio() {
  Device& d = device();
  if (d.tried) return d.open;
  d.tried = true;
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else if (const char* driver = SDL_GetCurrentAudioDriver();
             driver && std::string(driver) == "dummy") {
    // The dummy driver consumes sound at its own pace; the silent device keeps the frame clock's.
    reason = "dummy driver";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!reason.empty()) {
    log().write("audio: no sound device (" + reason + "); playing silently");
    return false;
  }
  Mix_AllocateChannels(kChannels);
  d.owners.assign(kChannels, 0);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
    d.limiter = std::make_unique<MasterLimiter>(rate, channels, kMasterGain_db, kCeiling_db);
    Mix_SetPostMix(limit, d.limiter.get());
  } else {
    log().write("audio: the device took no 16-bit samples; playing without the master limiter");
  }
  d.open = true;
  return true;
}

void close_audio() {
  Device& d = device();
  if (d.open) {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  d = Device{};
}

bool audio_device_open() {
  return device().open;
}

namespace audio_detail {

int play(const AudioClip& clip, bool loop, std::uint64_t owner, float volume, int variant,
         bool level_only) {
  Device& d = device();
  if (!d.open || !clip.samples) return -1;
  // A channel keeps the volume of whatever played on it last; set before the start, or the mixer
  // may play the first buffer at that old volume and then jump.
  const int free = Mix_GroupAvailable(-1);
  if (free < 0 || free >= static_cast<int>(d.owners.size())) return -1;
  Mix_Volume(free, mixer_volume(volume));
  const int ch = Mix_PlayChannel(free, variant_chunk(clip, variant, level_only), loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(d.owners.size())) return -1;
  d.owners[ch] = owner;
  return ch;
}

bool playing(int channel, std::uint64_t owner) {
  return owns(channel, owner) && Mix_Playing(channel) != 0;
}

void halt(int channel, std::uint64_t owner, bool paused) {
  if (!owns(channel, owner)) return;
  // Cut off mid-wave, a sound clicks; a few milliseconds of fade do not. The channel frees itself
  // once the fade is over, and the source is done with it at once.
  // A paused channel is silent already, and would never step a fade: it would stay taken.
  // (SDL_mixer's own Mix_Paused reads 0 for a pause in the process's first millisecond.)
  if (paused)
    Mix_HaltChannel(channel);
  else
    Mix_FadeOutChannel(channel, kDeclick_ms);
  device().owners[channel] = 0;
}

void pause(int channel, std::uint64_t owner, bool paused) {
  if (!owns(channel, owner)) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void set_volume(int channel, std::uint64_t owner, float volume, bool mute) {
  if (!owns(channel, owner)) return;
  Mix_Volume(channel, mixer_volume(mute ? 0.0f : volume));
}

void* load_chunk(const char* file) {
  if (!device().open) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(file);
  if (!chunk)
    log().write(std::string("audio: cannot decode ") + file + " (" + Mix_GetError() +
                "); it plays silently");
  return chunk;
}

void free_chunk(void* chunk) {
  // Freed after the mixer closed is fine: SDL_mixer then only releases the memory.
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

}  // namespace audio_detail
}  // namespace engine
