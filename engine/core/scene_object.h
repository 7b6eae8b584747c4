#pragma once
// A scene object: name, tag, layer, active flag, a 2D transform (with depth carried along),
// children and components. Objects are owned by their parent, root objects by the engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace engine {

class SceneObject {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // Activity. Deactivating disables the components below (on_disable) and ends the routines of
  // every object below; activating wakes components that never woke.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const { return in_hierarchy_; }
  void set_active(bool active);
  bool destroy_pending() const { return destroy_pending_; }

  // Transform, in the parent's space. Rotation is in degrees about the depth axis,
  // counter-clockwise.
  Vec3 local_position() const { return position_; }
  void set_local_position(Vec3 p) { position_ = p; }
  Vec3 local_scale() const { return scale_; }
  void set_local_scale(Vec3 s) { scale_ = s; }
  float local_rotation() const { return rotation_; }
  void set_local_rotation(float deg) { rotation_ = deg; }
  // Adds to the current rotation.
  void rotate(float deg) { rotation_ += deg; }

  Affine2 local_matrix() const;
  Affine2 world_matrix() const;
  Vec3 world_position() const;
  void set_world_position(Vec3 p);
  float world_rotation() const;
  void set_world_rotation(float deg);
  Vec3 lossy_scale() const;
  // Moves a world point into this object's space and back.
  Vec2 world_to_local(Vec2 p) const { return world_matrix().inverse().apply(p); }
  Vec2 local_to_world(Vec2 p) const { return world_matrix().apply(p); }

  // Hierarchy. `keep_world` keeps the world position, rotation and scale across the move.
  SceneObject* parent() const { return parent_; }
  void set_parent(SceneObject* new_parent, bool keep_world = true);
  std::size_t child_count() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;
  // Direct child by name, or a slash path of names below this object; inactive objects included.
  SceneObject* find_child(std::string_view path) const;
  std::size_t sibling_index() const;
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // Slash path from the root, for messages.
  std::string path() const;
  bool is_descendant_of(const SceneObject& ancestor) const;

  // Components, in the order they were added.
  template <class T>
  T* add_component();
  Component* add_component(const ComponentType& type);
  template <class T>
  T* get_component() const;
  template <class T>
  std::vector<T*> get_components() const;
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  Component* get_component(std::string_view type_name) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers a named message to every component of this object that has the method; silently
  // ignored where none has it. Returns the number of receivers.
  int send_message(std::string_view method, const MessageArg& arg = {});
  // For a message that must be heard: an engine error when no component has the method, so a
  // misspelt or missing receiver shows in the log and fails tests.
  int send_required_message(std::string_view method, const MessageArg& arg = {});

 private:
  friend class Engine;
  void attach_component(std::unique_ptr<Component> c, const ComponentType& type);
  void propagate_activity(bool was_active);

  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool in_hierarchy_ = true;  // active, and every ancestor too; kept as flags and parents change
  bool destroy_pending_ = false;
  bool persistent_ = false;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  float rotation_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

const ComponentType& component_type_of(const std::type_info& t);

template <class T>
T* SceneObject::add_component() {
  return static_cast<T*>(add_component(component_type_of(typeid(T))));
}

template <class T>
T* SceneObject::get_component() const {
  for (const auto& c : components_)
    if (auto* t = c->template as<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = c->template as<T>()) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy()) return nullptr;
  if (auto* t = get_component<T>()) return t;
  for (const auto& ch : children_)
    if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
  return nullptr;
}

}  // namespace engine
