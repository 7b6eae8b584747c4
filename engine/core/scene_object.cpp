/*
 * Holds up the scene tree: an object owns its children and components and points back at its
 * parent, while an object without a parent is handed over by the engine's root list. Objects and
 * components take ids from one counter and register with the engine, which lets references and
 * messages look them up by id instead of keeping pointers. Transforms are stored relative to the
 * parent, and world values are worked out by climbing the ancestors on each call. A change of
 * active flag or parent ends in propagate_activity, which settles the cached in_hierarchy_ flags
 * before scripts are told.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {
// Starts at 1 because ObjRef and Ref take id 0 to mean empty.
std::atomic<std::uint64_t> g_next_id{1};
}

SceneObject* object_by_id(std::uint64_t id) {
  return Engine::exists() ? Engine::current().object_by_id(id) : nullptr;
}
Component* component_by_id(std::uint64_t id) {
  return Engine::exists() ? Engine::current().component_by_id(id) : nullptr;
}
ObjRef::ObjRef(SceneObject* o) : id_(o ? o->id() : 0) {}

const ComponentType& component_type_of(const std::type_info& t) {
  const ComponentType* type = types().find(std::type_index(t));
  if (!type) throw ContentError(std::string("component type not registered: ") + t.name());
  return *type;
}

SceneObject::SceneObject(std::string name) : id_(g_next_id++), name_(std::move(name)) {
  if (Engine::exists()) Engine::current().register_object(this);
}

SceneObject::~SceneObject() {
  // Children go first, while this object is still registered and whole, so a subtree is torn down
  // from its leaves up.
  children_.clear();
  if (Engine::exists()) {
    // All components are unregistered before the first is destroyed below, so the engine is not
    // left with a pointer to a freed one.
    for (auto& c : components_)
      Engine::current().unregister_component(c.get());
    Engine::current().unregister_object(this);
  }
  components_.clear();
}

void SceneObject::set_name(std::string name) {
  // The old name is kept because the engine files objects under it and needs that key to move the
  // entry.
  const std::string old = std::exchange(name_, std::move(name));
  if (Engine::exists()) Engine::current().on_renamed(*this, old);
  Engine::on_lookup_changed();
}

void SceneObject::set_tag(std::string tag) {
  const std::string old = std::exchange(tag_, std::move(tag));
  if (Engine::exists()) Engine::current().on_retagged(*this, old);
  Engine::on_lookup_changed();
}

void SceneObject::set_active(bool active) {
  if (active_ == active) return;
  // Must be read before the flag changes. Switching on a child of an inactive parent gives false
  // before and after, so nothing is propagated.
  const bool was = active_in_hierarchy();
  active_ = active;
  propagate_activity(was);
}

void SceneObject::propagate_activity(bool was_active) {
  // The parent's cached flag already covers all its ancestors, so one level is enough.
  const bool now = active_ && (!parent_ || parent_->in_hierarchy_);
  if (was_active == now) return;
  // Only objects whose own flag is set change with their ancestors. Every flag is set before any
  // script hears of the change, so each sees the whole tree as it now is.
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // An object switched off itself stays off with everything below it. The starting object is
    // exempt: when it has just been switched off, its subtree still has to be updated.
    if (o != this && !o->active_) continue;
    o->in_hierarchy_ = now;
    for (auto& ch : o->children_)
      stack.push_back(ch.get());
  }
  Engine::on_lookup_changed();
  if (!Engine::exists()) return;
  Engine& e = Engine::current();
  stack.push_back(this);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o != this && !o->active_) continue;
    // Routines stop before the object's components hear that they went inactive.
    if (!now) e.scheduler().stop_object(o->id_);
    for (auto& c : o->components_)
      e.on_component_activity(*c);
    for (auto& ch : o->children_)
      stack.push_back(ch.get());
  }
}

Affine2 SceneObject::local_matrix() const {
  return Affine2::trs(position_.xy(), rotation_, {scale_.x, scale_.y});
}

Affine2 SceneObject::world_matrix() const {
  return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

Vec3 SceneObject::world_position() const {
  if (!parent_) return position_;
  // With a parent at (10, 0), turned 90 degrees and scaled by 2, a child at (3, 0) lands at (10,
  // 6). Depth is only added, untouched by scale.
  const Vec2 p = parent_->world_matrix().apply(position_.xy());
  return {p.x, p.y, parent_->world_position().z + position_.z};
}

void SceneObject::set_world_position(Vec3 p) {
  if (!parent_) {
    position_ = p;
    return;
  }
  // A parent with zero scale has an all-zero inverse, so x and y become 0 instead of dividing by
  // zero.
  const Vec2 local = parent_->world_matrix().inverse().apply(p.xy());
  position_ = {local.x, local.y, p.z - parent_->world_position().z};
}

float SceneObject::world_rotation() const {
  return parent_ ? parent_->world_rotation() + rotation_ : rotation_;
}

void SceneObject::set_world_rotation(float deg) {
  rotation_ = parent_ ? deg - parent_->world_rotation() : deg;
}

Vec3 SceneObject::lossy_scale() const {
  if (!parent_) return scale_;
  const Vec3 ps = parent_->lossy_scale();
  return {ps.x * scale_.x, ps.y * scale_.y, ps.z * scale_.z};
}

void SceneObject::set_parent(SceneObject* new_parent, bool keep_world) {
  if (new_parent == parent_) return;
  // Refuses a parent inside this object's own subtree, or the object itself, since ownership would
  // then form a loop.
  if (new_parent && new_parent->is_descendant_of(*this)) return;
  // World values are taken while the old parent is still linked; afterwards they would be computed
  // through the new one.
  const Vec3 world_pos = world_position();
  const float world_rot = world_rotation();
  const Vec3 world_scale = lossy_scale();
  const bool was_active = active_in_hierarchy();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& c) { return c.get() == this; });
    // Ownership moves out before the erase, which would otherwise destroy this object.
    self = std::move(*it);
    sib.erase(it);
  } else {
    self = Engine::current().release_root(this);
  }
  parent_ = new_parent;
  if (new_parent) {
    new_parent->children_.push_back(std::move(self));
    Engine::current().on_tree_changed();
  } else {
    Engine::current().adopt_root(std::move(self));
  }

  if (keep_world) {
    set_world_position(world_pos);
    set_world_rotation(world_rot);
    const Vec3 ps = new_parent ? new_parent->lossy_scale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // A world scale of 6 under a parent scale of 2 becomes 3. Under a parent scale of 0 the world
    // value itself is stored.
    scale_ = {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)};
  }
  // Comes last so that scripts told of the change see the new parent and transform.
  propagate_activity(was_active);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::find_child(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts and "." stay where they are, so "A//./B" equals "A/B" and an empty path gives
    // this object.
    if (part.empty() || part == ".") continue;
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        // The first child of that name wins; a later one with the same name is not tried if the
        // rest of the path fails.
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

std::size_t SceneObject::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : Engine::current().roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::is_descendant_of(const SceneObject& ancestor) const {
  // The walk starts at the object itself, so an object counts as its own descendant.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Component* SceneObject::add_component(const ComponentType& type) {
  auto c = type.create();
  Component* raw = c.get();
  attach_component(std::move(c), type);
  // Told only after attaching, when owner, type and id are set.
  if (Engine::exists()) Engine::current().on_component_activity(*raw);
  return raw;
}

void SceneObject::attach_component(std::unique_ptr<Component> c, const ComponentType& type) {
  c->object_ = this;
  c->type_ = &type;
  // Points into the type, which must therefore outlive the component.
  c->kinds_ = &type.kinds;
  c->id_ = g_next_id++;
  if (Engine::exists()) Engine::current().register_component(c.get());
  components_.push_back(std::move(c));
}

Component* SceneObject::get_component(std::string_view type_name) const {
  for (const auto& c : components_)
    if (c->type().name == type_name) return c.get();
  return nullptr;
}

int SceneObject::send_message(std::string_view method, const MessageArg& arg) {
  // Receivers may add components; walk by index over the ones present now.
  const std::size_t n = components_.size();
  // Ids are kept rather than pointers because a receiver may destroy a later component, whose id
  // then finds null and is skipped.
  std::vector<std::uint64_t> ids;
  for (std::size_t i = 0; i < n; ++i)
    ids.push_back(components_[i]->id());
  int receivers = 0;
  for (auto id : ids) {
    Component* c = component_by_id(id);
    if (!c) continue;
    if (const MethodInfo* m = c->type().method(method)) {
      if (!m->call(*c, arg)) report_wrong_arg(*c, method, arg);
      // Counts a receiver even when it rejected the argument, so send_required_message does not
      // also report it as missing.
      ++receivers;
    }
  }
  return receivers;
}

int SceneObject::send_required_message(std::string_view method, const MessageArg& arg) {
  const int receivers = send_message(method, arg);
  if (receivers == 0)
    Engine::current().report_error("message " + std::string(method) + " to " + path() +
                                   " has no receiver");
  return receivers;
}

}  // namespace engine
