#include "engine/register_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace engine {

void register_engine_types() {
  register_type<Camera>("Camera");
}

}  // namespace engine
