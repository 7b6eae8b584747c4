#pragma once
// Weak references to scene objects and components: they turn null when the target is destroyed,
// so a script never follows a dangling pointer.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class SceneObject;
class Component;

SceneObject* object_by_id(std::uint64_t id);
Component* component_by_id(std::uint64_t id);

class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(SceneObject* o);  // NOLINT: implicit, a reference is made from an object
  SceneObject* get() const { return id_ ? object_by_id(id_) : nullptr; }
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjRef& o) const { return id_ == o.id_; }
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) : id_(c ? static_cast<const Component*>(c)->id() : 0) {}  // NOLINT: implicit
  T* get() const { return id_ ? static_cast<T*>(component_by_id(id_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
