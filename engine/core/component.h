#pragma once
// A component lives on a scene object: the engine's own (sprite renderer, collider, button…) and
// the game's scripts alike. The engine calls the lifecycle hooks; see engine/core/engine.h for the
// order of one frame.
#include <cstddef>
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

// Whether one component type is of some class or interface (1 yes, -1 no, 0 not asked yet), and
// where that part lies from its Component part.
struct KindAnswer {
  std::int8_t is = 0;
  std::ptrdiff_t offset = 0;
};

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
  // every component they pass, so the answer is worked out once per component type and then
  // costs no cast.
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
  void note_kind(std::size_t kind, const void* as_kind) const;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::vector<KindAnswer>* kinds_ = nullptr;  // the type's answers, by kind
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
  const KindAnswer known = kinds_ && k < kinds_->size() ? (*kinds_)[k] : KindAnswer{};
  if (known.is < 0) return nullptr;
  // A class or interface sits at the same distance from the Component part in every object of
  // one class.
  if (known.is > 0) return reinterpret_cast<T*>(reinterpret_cast<char*>(self) + known.offset);
  T* t = dynamic_cast<T*>(self);
  note_kind(k, t);
  return t;
}

}  // namespace engine
