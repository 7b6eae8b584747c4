#include "app/resource_roots.h"

namespace app {

std::vector<std::filesystem::path> resource_roots() {
  return {CHORES_ASSET_DIR, CHORES_GENERATED_DIR};
}

}  // namespace app
