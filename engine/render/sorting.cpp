/*
 * Finds a name's place in kSortingLayers by linear search; "HINT" gives 2, and an unknown name
 * gives 0.
 */
#include "engine/render/sorting.h"

namespace engine {

int sorting_layer_rank(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kSortingLayers)); ++i)
    if (kSortingLayers[i] == name) return i;
  return 0;
}

bool is_sorting_layer(std::string_view name) {
  for (std::string_view known : kSortingLayers)
    if (known == name) return true;
  return false;
}

}  // namespace engine
