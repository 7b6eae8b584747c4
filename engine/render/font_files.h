#pragma once
// Where the game's fonts come from: the copy among the resources, else the system's copy of the
// same font. A file that does not open, or opens and draws nothing (cut short, overwritten), is
// named in one log line and passed over, so that texts never vanish without a word.
#include <string>

namespace engine {

// The first usable file of `name` ("Quicksand-Bold"), or "" when there is none. SDL_ttf must be
// running.
std::string find_font(const std::string& name);

}  // namespace engine
