#pragma once
#include <filesystem>
#include <vector>

namespace app {
// The committed assets first, then what the build generated (emoji pictures, sounds).
std::vector<std::filesystem::path> resource_roots();
}  // namespace app
