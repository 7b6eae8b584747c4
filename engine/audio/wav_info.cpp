/*
 * Walks the chunks of a RIFF/WAVE file to work out its playing time from the headers alone. The
 * format chunk supplies the byte rate and must come before the data chunk, whose declared size
 * divided by that rate is the length.
 */
#include "engine/audio/wav_info.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {
// Little-endian. The top byte is widened to unsigned before the shift, to keep its high bit out of
// int's sign. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::optional<WavInfo> read_wav_info(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return {};
  }
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
      std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
      std::string(riff.begin() + 8, riff.end()) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return {};
  }
  WavInfo info;
  bool have_fmt = false;
  std::uint32_t byte_rate = 0;
  for (;;) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
    const std::string id(head.begin(), head.begin() + 4);
    const std::uint32_t size = u32(head.data() + 4);
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) break;
      info.channels = u16(fmt.data() + 2);
      info.sample_rate = static_cast<int>(u32(fmt.data() + 4));
      byte_rate = u32(fmt.data() + 8);
      info.bits_per_sample = u16(fmt.data() + 14);
      have_fmt = true;
      // Skips what is left of a longer format chunk: size 18 leaves 2 bytes.
      in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
    } else if (id == "data") {
      if (!have_fmt) break;
      info.data_bytes = size;
      if (byte_rate == 0) {
        error = "zero byte rate";
        return {};
      }
      // 352800 bytes at 176400 bytes per second give 2 s.
      info.length_s =
          static_cast<float>(static_cast<double>(size) / static_cast<double>(byte_rate));
      return info;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
    }
  }
  // Reached when reading stops early, including on a format chunk that is cut short.
  error = have_fmt ? "no data chunk" : "no fmt chunk";
  return {};
}

}  // namespace engine
