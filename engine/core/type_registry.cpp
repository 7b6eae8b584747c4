/*
 * Keeps component types under both their name and their C++ type, and finds their fields, methods
 * and routines by name. Lookups return null on a miss and leave the error to the caller.
 */
#include "engine/core/type_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"

namespace engine {

void report_wrong_arg(const Component& c, std::string_view method, const MessageArg& arg) {
  // Without an engine there is nowhere to report to, so the message is dropped.
  if (!Engine::exists()) return;
  Engine::current().report_error(c.object().path() + ": " + c.type().name + "." +
                                 std::string(method) + " cannot take " + describe_arg(arg) +
                                 "; not called");
}

const FieldInfo* ComponentType::field(std::string_view n) const {
  // A linear search in order of registration: of two fields with one name the first is found,
  // whereas a repeated method or routine name replaces the earlier entry.
  auto it =
      std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == n; });
  return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
  auto it = methods.find(n);
  return it == methods.end() ? nullptr : &it->second;
}

const RoutineInfo* ComponentType::routine(std::string_view n) const {
  auto it = routines.find(n);
  return it == routines.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> type) {
  // Scene files name types; two under one name would leave one of them unreachable, and freed.
  if (by_name_.contains(type->name)) {
    std::fprintf(stderr, "engine: two component types are registered as %s\n", type->name.c_str());
    std::abort();
  }
  // Taken before the pointer moves into by_name_, which owns the type; by_type_ just refers to the
  // same object.
  ComponentType& ref = *type;
  by_type_[ref.type] = &ref;
  by_name_[ref.name] = std::move(type);
  return ref;
}

TypeRegistry& types() {
  static TypeRegistry registry;
  return registry;
}

}  // namespace engine
