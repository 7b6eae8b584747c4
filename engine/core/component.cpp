#include "engine/core/component.h"

#include <atomic>
#include <typeindex>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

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

std::size_t Component::next_kind() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Component::note_kind(std::size_t kind, const void* as_kind) const {
  // Every component of a type is made by its type's factory; one of another class under that
  // type would not answer for the rest.
  if (!kinds_ || !type_ || std::type_index(typeid(*this)) != type_->type) return;
  if (kinds_->size() <= kind) kinds_->resize(kind + 1);
  KindAnswer& a = (*kinds_)[kind];
  a.is = as_kind ? 1 : -1;
  if (as_kind) a.offset = static_cast<const char*>(as_kind) - reinterpret_cast<const char*>(this);
}

}  // namespace engine
