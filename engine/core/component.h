#pragma once
// A component lives on a scene object: the engine's own (sprite renderer, collider, button…) and
// the game's scripts alike. The engine calls the lifecycle hooks; see engine/core/engine.h for the
// order of one frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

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
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
};

}  // namespace engine
