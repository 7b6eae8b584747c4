/*
 * Turns mono 16-bit samples into a complete Ogg Vorbis stream in memory, then writes it to disk in
 * one go. Samples pass through libvorbis's analysis into blocks, the blocks become packets, and
 * libogg gathers the packets into pages that are appended to one byte string. The headers must go
 * in before any audio, and a zero-length write must follow the last sample so that the remaining
 * blocks come out.
 */
#include "tools/synth/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// libvorbis's encoder state, released however the encoding ends.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // True once `dsp` and `block` are set up; release() clears those two only then.
  bool analysing = false;
  std::string bytes;

  Encoder(int rate, float quality, int serial) {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    ogg_stream_init(&stream, serial);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
      // A constructor that throws never reaches the destructor, so the cleanup is called by hand.
      release();
      throw std::runtime_error("the Vorbis encoder takes no " + std::to_string(rate) + " Hz");
    }
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    analysing = true;
  }
  ~Encoder() { release(); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void release() {
    if (analysing) {
      // Reverse order of setup: `block` refers to `dsp`, and `dsp` to `info`, so `info` goes last.
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      analysing = false;
    }
    ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  void keep(const ogg_page& page) {
    // The page only points into the stream's own buffers, which later calls reuse, so its bytes
    // are copied at once.
    bytes.append(reinterpret_cast<const char*>(page.header),
                 static_cast<std::size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  }

  void headers() {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)  // the audio starts on a page of its own
      keep(page);
  }

  void encode_ready_blocks() {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0)
          keep(page);
      }
    }
  }
};

}  // namespace

void write_ogg(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm, int rate,
               float quality, int serial) {
  Encoder encoder(rate, quality, serial);
  encoder.headers();
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < pcm.size(); at += kChunk) {
    // 10000 samples go in as 4096, 4096 and 1808; `n` is never 0, which would end the stream
    // early.
    const std::size_t n = std::min(kChunk, pcm.size() - at);
    float** channels = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
      channels[0][i] = static_cast<float>(pcm[at + i]) / 32768.0f;
    vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(n));
    encoder.encode_ready_blocks();
  }
  vorbis_analysis_wrote(&encoder.dsp, 0);  // the end: the last page records the exact length
  encoder.encode_ready_blocks();
  ogg_page page;
  while (ogg_stream_flush(&encoder.stream, &page) != 0)
    encoder.keep(page);

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(encoder.bytes.data(), static_cast<std::streamsize>(encoder.bytes.size()));
  // Flushing here brings out errors that the destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace synth
