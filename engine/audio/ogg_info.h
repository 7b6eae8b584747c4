#pragma once
// How long an Ogg Vorbis file plays, read from its first and last pages without decoding.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Empty with `error` set when the file is not an Ogg Vorbis stream we can read.
std::optional<float> read_ogg_length_s(const std::filesystem::path& file, std::string& error);

}  // namespace engine
