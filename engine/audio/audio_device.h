#pragma once
// The process-wide sound device. The program opens it once at start-up and closes it at exit;
// until then, and wherever no device opens, audio sources play on a silent device that keeps the
// same state on the frame clock (a clip "plays" for its length).
#include <cstdint>

namespace engine {

struct AudioClip;

// Opens the mixer (44100 Hz, stereo, 1024-sample buffer) once. Without a device (or on SDL's dummy
// driver) it writes one log line and stays silent. Returns whether real sound plays.
bool open_audio();
// Closes the mixer; call after the engine (and with it every clip) is gone.
void close_audio();
// Whether a real device plays.
bool audio_device_open();

namespace audio_detail {
// Channel play for one source (`owner`, its component id), at `volume` from its first sample, as
// the clip is or as one of its variants (clip_variants.h), perhaps at its own pitch; -1 when
// nothing could start.
int play(const AudioClip& clip, bool loop, std::uint64_t owner, float volume, int variant = -1,
         bool level_only = false);
// Whether `channel` still plays what `owner` started on it.
bool playing(int channel, std::uint64_t owner);
// Ends what `owner` plays on `channel`; `paused`: the source paused it.
void halt(int channel, std::uint64_t owner, bool paused);
void pause(int channel, std::uint64_t owner, bool paused);
void set_volume(int channel, std::uint64_t owner, float volume, bool mute);
// Device data for a clip file, or null on the silent device.
void* load_chunk(const char* file);
void free_chunk(void* chunk);
}  // namespace audio_detail

}  // namespace engine
