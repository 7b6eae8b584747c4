#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

const char* describe_arg(const MessageArg& arg) {
  static constexpr const char* kKinds[] = {"nothing", "an int", "a float", "a text", "3 floats"};
  return kKinds[arg.index()];
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && Engine::exists()) Engine::current().on_component_activity(*this);
}

bool Component::active_and_enabled() const {
  return enabled_ && object_ && object_->active_in_hierarchy();
}

}  // namespace engine
