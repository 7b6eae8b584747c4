#include "engine/render/sorting.h"

namespace engine {

int sorting_layer_rank(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kSortingLayers)); ++i)
    if (kSortingLayers[i] == name) return i;
  return 0;
}

}  // namespace engine
