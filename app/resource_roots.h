#pragma once
#include <filesystem>
#include <vector>

namespace app {
// Where the game's pictures, scenes and sounds are, found from the program's own place: an
// installed program's ../share/chores; a program in its build folder, the folders that build lists
// in its "resource-roots.txt" (the committed assets, then what the build generated); in the
// browser, the packed files.
std::vector<std::filesystem::path> resource_roots();
}  // namespace app
