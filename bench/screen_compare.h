#pragma once
// Compares two folders of screenshots pixel by pixel, file by file of the same name.
#include <filesystem>

namespace bench {

// Prints one line per picture: how many pixels differ by more than a small tolerance in any
// channel, and the largest difference. Returns 0 when every picture matches within it. With
// `marks`, each picture that differs is saved there faded, its differing pixels red.
int compare_screens(const std::filesystem::path& before, const std::filesystem::path& after,
                    const std::filesystem::path& marks = {});

}  // namespace bench
