#pragma once
// Sorting layers by name, back to front. Within a layer, lower sorting order draws first; ties go
// by hierarchy order.
#include <string_view>

namespace engine {

inline constexpr std::string_view kSortingLayers[] = {"Default", "MOVE", "HINT", "TOOL", "UI"};

// Rank of a sorting layer; unknown names sort with "Default".
int sorting_layer_rank(std::string_view name);

}  // namespace engine
