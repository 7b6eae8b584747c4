#pragma once
// Writes mono 16-bit samples as an Ogg Vorbis file. Decoders give back exactly as many samples as
// went in, so a looped piece keeps its length to the sample.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

// `quality` runs from -0.1 (smallest) to 1 (best); `serial` names the stream, so that the same
// samples always make the same bytes. Throws std::runtime_error when encoding or writing fails.
void write_ogg(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm, int rate,
               float quality, int serial);

}  // namespace synth
