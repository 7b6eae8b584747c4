#pragma once
// A component lives on a scene object: the engine's own (sprite renderer, collider, button…) and
// the game's scripts alike. The engine calls the lifecycle hooks; see engine/core/engine.h for the
// order of one frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;
struct ComponentType;

// The one argument a named message or a bound button call may carry.
using MessageArg = std::variant<std::monostate, int, float, std::string, Vec3>;
// "nothing", "an int", "a float", "a text" or "3 floats", for error lines.
const char* describe_arg(const MessageArg& arg);

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  std::uint64_t id() const { return id_; }
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool active_and_enabled() const;

  // This component as a T (its class or an interface it has), or null. Scene walks ask this of
  // every component they pass, so the answer is worked out once per component type: a "no" then
  // costs no cast at all, a "yes" at most one.
  template <class T>
  T* as() const;

  // Lifecycle, called by the engine only.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_application_pause(bool /*paused*/) {}
  virtual void on_application_quit() {}
  virtual void on_scene_loaded(const std::string& /*scene*/) {}

 private:
  friend class SceneObject;
  friend class Engine;
  static std::size_t next_kind();
  template <class T>
  static std::size_t kind() {
    static const std::size_t k = next_kind();
    return k;
  }
  void note_kind(std::size_t kind, bool is) const;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::vector<std::int8_t>* kinds_ = nullptr;  // the type's answers: 1 is a T, -1 is not, 0 unknown
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
};

template <class T>
T* Component::as() const {
  auto* self = const_cast<Component*>(this);
  const std::size_t k = kind<std::remove_cv_t<T>>();
  const std::int8_t known = kinds_ && k < kinds_->size() ? (*kinds_)[k] : 0;
  if (known < 0) return nullptr;
  if constexpr (requires { static_cast<T*>(self); })
    if (known > 0) return static_cast<T*>(self);
  T* t = dynamic_cast<T*>(self);
  if (known == 0) note_kind(k, t != nullptr);
  return t;
}

}  // namespace engine
