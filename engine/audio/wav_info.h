#pragma once
// What the header of a RIFF/WAVE file says about its length, read without decoding samples.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  std::uint32_t data_bytes = 0;
  float length_s = 0;
};

// Empty with `error` set when the file is not a PCM WAVE file we can read.
std::optional<WavInfo> read_wav_info(const std::filesystem::path& file, std::string& error);

}  // namespace engine
