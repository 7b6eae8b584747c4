/*
 * Works out an Ogg Vorbis file's playing time from two small reads, one at each end. The sample
 * rate comes from the identification header in the first page, the total sample count from the
 * last page's header, and their quotient is the length. Failures return empty with `error` filled
 * in.
 */
#include "engine/audio/ogg_info.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {
constexpr std::size_t kPageHeader = 27;  // up to the segment count
// The last page starts within this many bytes of the end: a page holds at most 255 * 255 bytes.
constexpr std::size_t kLastPageReach = kPageHeader + 255 + 255 * 255;

std::uint64_t little_endian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}
bool is_page(const std::vector<unsigned char>& b, std::size_t at) {
  return at + kPageHeader <= b.size() &&
         std::string_view(reinterpret_cast<const char*>(&b[at]), 4) == "OggS";
}
}  // namespace

std::optional<float> read_ogg_length_s(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open";
    return {};
  }
  const auto size = static_cast<std::size_t>(in.tellg());
  // The first page holds only the identification header: "\x01vorbis", version, channels, rate.
  std::vector<unsigned char> head(std::min<std::size_t>(size, kPageHeader + 255 + 30));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Byte 26 counts the segments, and the table after the fixed header has one byte for each, so
  // the packet starts past both.
  const std::size_t body = is_page(head, 0) ? kPageHeader + head[26] : head.size();
  if (!in || body + 16 > head.size() ||
      std::string_view(reinterpret_cast<const char*>(&head[body]), 7) != "\x01vorbis") {
    error = "not an Ogg Vorbis file";
    return {};
  }
  // The rate follows the 7-byte signature, 4-byte version and 1-byte channel count.
  const auto rate = little_endian(&head[body + 12], 4);

  std::vector<unsigned char> tail(std::min(size, kLastPageReach));
  in.seekg(static_cast<std::streamoff>(size - tail.size()));
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  std::size_t last = tail.size();
  // Searches backwards so that the first match is the page nearest the end.
  for (std::size_t at = tail.size(); in && at-- > 0;)
    if (is_page(tail, at)) {
      last = at;
      break;
    }
  if (rate == 0 || last == tail.size()) {
    error = "no length in its last page";
    return {};
  }
  // Bytes 6 to 13 hold the granule position, in Vorbis the samples so far: 96000 at 48000 Hz gives
  // 2 s.
  const auto samples = static_cast<std::int64_t>(little_endian(&tail[last + 6], 8));
  // A granule position of -1 means no packet ends on that page.
  if (samples < 0) {
    error = "no length in its last page";
    return {};
  }
  return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

}  // namespace engine
