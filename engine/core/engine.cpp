/*
 * Owns the tree of scene objects, indexes it by id, name and tag, and drives the script hooks
 * frame by frame. Objects and components report their changes here; on_component_activity turns
 * these into awake, enable and disable calls and queues the starts, which frame() runs before the
 * updates. Destruction and scene changes asked for by scripts are recorded first and carried out
 * at the end of the frame. Because a hook may add, move or remove objects, the queues hold ids and
 * look each one up again before use.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/content_error.h"
#include "engine/core/scene_reader.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
// Starts at 1 because the cache in find_objects_of_type starts at version 0, so its first call
// always fills it.
std::uint64_t g_lookup_version = 1;
int g_building = 0;  // while a file is being built, components wake only at its end

// A count, not a flag, so the end of an inner build does not let components wake while an outer
// one is still reading. The destructor also restores it when a reader throws.
struct BuildScope {
  BuildScope() { ++g_building; }
  ~BuildScope() { --g_building; }
};
}  // namespace

Engine::Engine(Resources resources)
    : resources_(std::move(resources)),
      scheduler_(clock_, [this](const std::string& line) { report_error(line); }) {
  if (g_engine) {
    std::fprintf(stderr, "engine: only one engine may run at a time\n");
    std::abort();
  }
  g_engine = this;
}

Engine::~Engine() {
  // Scripts see their objects go as in a scene change.
  while (!roots_.empty()) {
    destroy_now(*roots_.back());
  }
  // Cleared only now, since the on_disable and on_destroy hooks run above may still call
  // Engine::current().
  g_engine = nullptr;
}

Engine& Engine::current() {
  if (!g_engine) {
    std::fprintf(stderr, "engine: no engine is running\n");
    std::abort();
  }
  return *g_engine;
}
bool Engine::exists() {
  return g_engine != nullptr;
}

void Engine::report_error(const std::string& line) {
  if (error_sink_)
    error_sink_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

// ---- objects -------------------------------------------------------------------------------

namespace {
constexpr std::string_view kDefaultTag = "Untagged";
}  // namespace

void Engine::register_object(SceneObject* o) {
  objects_[o->id()] = o;
  names_.add(o->name(), o);
  // The default tag stays out of the index, and find_all_with_tag walks the tree for it.
  // Unregistering and retagging make the same test, which keeps the index in step.
  if (o->tag() != kDefaultTag) tags_.add(o->tag(), o);
  on_tree_changed();
}
void Engine::unregister_object(SceneObject* o) {
  objects_.erase(o->id());
  names_.remove(o->name(), o);
  if (o->tag() != kDefaultTag) tags_.remove(o->tag(), o);
  on_tree_changed();
}
void Engine::on_renamed(SceneObject& o, std::string_view old_name) {
  // An object that is not registered has no index entry to move; register_object will add it under
  // the name it has by then.
  if (!objects_.contains(o.id())) return;
  names_.remove(old_name, &o);
  names_.add(o.name(), &o);
}
void Engine::on_retagged(SceneObject& o, std::string_view old_tag) {
  if (!objects_.contains(o.id())) return;
  if (old_tag != kDefaultTag) tags_.remove(old_tag, &o);
  if (o.tag() != kDefaultTag) tags_.add(o.tag(), &o);
}
void Engine::register_component(Component* c) {
  components_[c->id()] = c;
  on_tree_changed();
}
void Engine::unregister_component(Component* c) {
  components_.erase(c->id());
  // Tells a run_per_frame in progress that its stored pointers may be dead.
  ++components_gone_;
  on_tree_changed();
}

void Engine::on_tree_changed() {
  order_dirty_ = true;
  on_lookup_changed();
}
std::uint64_t Engine::lookup_version() {
  return g_lookup_version;
}
void Engine::on_lookup_changed() {
  ++g_lookup_version;
}

SceneObject* Engine::object_by_id(std::uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}
Component* Engine::component_by_id(std::uint64_t id) const {
  auto it = components_.find(id);
  return it == components_.end() ? nullptr : it->second;
}

void Engine::adopt_root(std::unique_ptr<SceneObject> o) {
  roots_.push_back(std::move(o));
  on_tree_changed();
}

// Passes ownership to the caller, or returns an empty pointer when `o` is not a root. Dropping the
// result destroys the object.
std::unique_ptr<SceneObject> Engine::release_root(SceneObject* o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == o; });
  if (it == roots_.end()) return {};
  auto owned = std::move(*it);
  roots_.erase(it);
  on_tree_changed();
  return owned;
}

SceneObject* Engine::create_object(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(std::move(name));
  SceneObject* o = owned.get();
  adopt_root(std::move(owned));
  if (parent) o->set_parent(parent, false);
  return o;
}

// Brings one component's hooks in line with its present state, and may be called repeatedly. Each
// flag is set before its hook runs, so a hook that changes activity and comes back here does not
// get the same call twice. Awake needs only an active object, even if the component is disabled;
// enabled_ is read after it, so a component that disables itself in awake gets no on_enable.
void Engine::on_component_activity(Component& c) {
  if (g_building > 0) return;
  const bool live = c.object().active_in_hierarchy() && !c.object().destroy_pending();
  if (live && !c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (live && c.enabled_) {
    if (!c.enable_sent_) {
      c.enable_sent_ = true;
      c.on_enable();
    }
    // Switching off and on before the first start queues the id twice; run_starts skips the second
    // one through started_.
    if (!c.started_) start_queue_.push_back(c.id());
  } else if (c.enable_sent_) {
    c.enable_sent_ = false;
    c.on_disable();
  }
}

// Wakes an object's own components before its children. They are walked by index because an awake
// may add a component and so reallocate the list.
void Engine::wake_tree(SceneObject& root) {
  if (!root.active_in_hierarchy()) return;
  for (std::size_t i = 0; i < root.components_.size(); ++i)
    on_component_activity(*root.components_[i]);
  // A waking script may move its object out (to survive loads), which shifts its siblings.
  std::vector<std::uint64_t> children;
  // With children A, B and C, A leaving during its awake would put C at index 1 and skip B; the
  // ids still lead to B.
  for (const auto& c : root.children_)
    children.push_back(c->id());
  for (auto id : children)
    if (SceneObject* c = object_by_id(id); c && c->active_self()) wake_tree(*c);
}

SceneObject* Engine::instantiate(std::string_view resource_path, SceneObject* parent) {
  const nlohmann::json& file = resources_.json(resource_path);
  SceneObject* root = nullptr;
  {
    // This scope must close before wake_tree, because on_component_activity returns at once while
    // anything is being built.
    BuildScope building;
    root = read_template(*this, file, std::string(resource_path), parent);
  }
  wake_tree(*root);
  return root;
}

void Engine::destroy(SceneObject* object) {
  if (!object || object->destroy_pending_) return;
  // Set at once, so a second call queues nothing and on_component_activity no longer counts the
  // object as live, though it stays in the tree until flush_destroyed.
  object->destroy_pending_ = true;
  destroy_objects_.push_back(object->id());
}

void Engine::destroy(Component* component) {
  if (component) destroy_components_.push_back(component->id());
}

void Engine::dont_destroy_on_load(SceneObject* object) {
  if (!object) return;
  // load_scene_now checks the persistent mark on roots only, so a child has to become a root for
  // the mark to count.
  if (object->parent()) object->set_parent(nullptr, true);
  object->persistent_ = true;
}

void Engine::destroy_now(SceneObject& o) {
  // Children first, so a parent's on_destroy still sees a consistent tree above it.
  while (!o.children_.empty())
    destroy_now(*o.children_.back());
  // By index: an on_destroy may still add a component, which goes with the object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->enable_sent_) {
      c->enable_sent_ = false;
      c->on_disable();
    }
    if (c->awoken_) c->on_destroy();
    scheduler_.drop_script(c);
  }
  scheduler_.stop_object(o.id());
  // Leaving the owner's list comes last; `o` must not be touched after it.
  if (SceneObject* p = o.parent_) {
    auto& sib = p->children_;
    std::erase_if(sib, [&](const auto& ch) { return ch.get() == &o; });
  } else {
    release_root(&o);  // the returned owner frees the object here
  }
}

void Engine::flush_destroyed() {
  // An on_destroy may destroy more (its partner, its overlay); those go in this frame too.
  while (!destroy_components_.empty() || !destroy_objects_.empty()) {
    // Taken out of the member first, because the hooks below may queue more while this batch is
    // walked; the outer loop then picks those up.
    auto components = std::move(destroy_components_);
    destroy_components_.clear();
    for (auto id : components) {
      Component* c = component_by_id(id);
      // Already gone: queued twice, or removed along with its object.
      if (!c) continue;
      SceneObject& o = c->object();
      if (c->enable_sent_) {
        c->enable_sent_ = false;
        c->on_disable();
      }
      if (c->awoken_) c->on_destroy();
      scheduler_.drop_script(c);
      // Unregistered before it is freed, so a look-up by id cannot return a dead pointer.
      unregister_component(c);
      std::erase_if(o.components_, [&](const auto& p) { return p.get() == c; });
    }
    auto objects = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto id : objects)
      if (SceneObject* o = object_by_id(id)) destroy_now(*o);
  }
}

// ---- look-ups ------------------------------------------------------------------------------

void Engine::for_each_object(const std::function<void(SceneObject&)>& f) const {
  // Siblings are pushed in reverse so that the first is popped first: roots A and B with A1 under
  // A are visited as A, A1, B. Children are read after `f` returns, so `f` must not free the
  // object it is given or one still waiting on the stack.
  std::vector<SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    f(*o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
}

namespace {
// The first active object at `path` below `from`, trying every active child of a repeated name,
// so an inactive namesake earlier in the list does not hide it.
SceneObject* find_active_below(const SceneObject& from, std::string_view path) {
  while (path.starts_with('/') || path.starts_with("./"))
    path.remove_prefix(path.starts_with('/') ? 1 : 2);
  // Nothing left to match means `from` itself, which is how a plain name without a slash is
  // answered.
  if (path.empty() || path == ".") return const_cast<SceneObject*>(&from);
  const auto slash = path.find('/');
  const std::string_view part = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& c : from.children()) {
    if (c->name() != part || !c->active_self()) continue;
    // A failed branch does not end the search: for "Row/Label" with two active Rows, the second is
    // tried when the first has no Label.
    if (SceneObject* found = find_active_below(*c, rest)) return found;
  }
  return nullptr;
}
}  // namespace

bool Engine::place_of(const SceneObject& o, std::vector<std::size_t>& place) const {
  place.clear();
  const SceneObject* at = &o;
  for (; at->parent_; at = at->parent_) {
    const auto& sib = at->parent_->children_;
    const auto it =
        std::find_if(sib.begin(), sib.end(), [&](const auto& c) { return c.get() == at; });
    if (it == sib.end()) return false;  // on its way out of its parent
    place.push_back(static_cast<std::size_t>(it - sib.begin()));
  }
  const auto root =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == at; });
  if (root == roots_.end()) return false;  // made, but not yet placed in the tree
  place.push_back(static_cast<std::size_t>(root - roots_.begin()));
  // Gathered from the object upwards, so it is turned round: the third child of the first child of
  // the second root is collected as 2, 0, 1 and becomes 1, 0, 2.
  std::reverse(place.begin(), place.end());
  return true;
}

std::vector<SceneObject*> Engine::in_draw_order(const std::vector<SceneObject*>& candidates) const {
  std::vector<std::pair<std::vector<std::size_t>, SceneObject*>> placed;
  for (SceneObject* o : candidates) {
    std::vector<std::size_t> place;
    if (o->active_in_hierarchy() && place_of(*o, place)) placed.emplace_back(std::move(place), o);
  }
  // Places compare number by number and a prefix comes first, so a parent at {1} precedes its
  // child at {1, 0}, and both precede the root at {2}.
  std::sort(placed.begin(), placed.end());
  std::vector<SceneObject*> out;
  for (auto& p : placed)
    out.push_back(p.second);
  return out;
}

SceneObject* Engine::find(std::string_view name_or_path) const {
  const auto slash = name_or_path.find('/');
  const std::string_view first = name_or_path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : name_or_path.substr(slash + 1);
  const std::vector<SceneObject*>* named = names_.find(first);
  if (!named) return nullptr;
  // The first object in draw order that bears the first name and has the rest below it. Asked
  // often (some scripts every frame), so the places compared are kept from one call to the next.
  SceneObject* found = nullptr;
  auto& [place, found_place] = find_places_;
  for (SceneObject* o : *named) {
    if (!o->active_in_hierarchy()) continue;
    SceneObject* below = find_active_below(*o, rest);
    // The place compared is that of the object bearing the first name, not of the one found below
    // it. found_place is left over from an earlier call until `found` is set, hence the test of
    // `found` first.
    if (!below || !place_of(*o, place) || (found && !(place < found_place))) continue;
    found = below;
    std::swap(place, found_place);
  }
  return found;
}

SceneObject* Engine::find_with_tag(std::string_view tag) const {
  const auto all = find_all_with_tag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
  if (tag == kDefaultTag) {
    std::vector<SceneObject*> out;
    // This walk already goes in draw order, so the result needs no sorting.
    for_each_object([&](SceneObject& o) {
      if (o.tag() == tag && o.active_in_hierarchy()) out.push_back(&o);
    });
    return out;
  }
  const std::vector<SceneObject*>* tagged = tags_.find(tag);
  return tagged ? in_draw_order(*tagged) : std::vector<SceneObject*>{};
}

int Engine::layer_index(std::string_view name) {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  if (it != layers_.end()) return static_cast<int>(it - layers_.begin());
  // Layers are only ever appended, so a number once given stays valid; "Default" is 0 and the
  // first new name gets 1.
  layers_.emplace_back(name);
  return static_cast<int>(layers_.size() - 1);
}

std::string Engine::layer_name(int index) const {
  return index >= 0 && index < static_cast<int>(layers_.size()) ? layers_[index] : std::string();
}

// ---- scenes --------------------------------------------------------------------------------

void Engine::load_scene(std::string name) {
  // Only recorded: a later call in the same frame replaces the name, and an empty name counts as
  // no request.
  pending_scene_ = std::move(name);
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(std::string name) {
  pending_load_ = std::make_shared<SceneLoad>();
  pending_load_->scene = std::move(name);
  return pending_load_;
}

void Engine::load_scene_now(const std::string& name) {
  // Fetched before anything is destroyed, so a failure here leaves the old scene standing.
  const nlohmann::json& file = resources_.json("Scenes/" + name);
  // Everything of the old scene goes, but what was marked to survive.
  std::vector<SceneObject*> doomed;
  // Collected first because destroy_now takes entries out of roots_.
  for (auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (SceneObject* o : doomed)
    destroy_now(*o);
  std::erase_if(start_queue_, [this](std::uint64_t id) { return !component_by_id(id); });

  std::vector<SceneObject*> fresh;
  {
    BuildScope building;
    fresh = read_scene(*this, file, "Scenes/" + name);
  }
  // Set before waking, so an awake that asks for the scene name gets the new one.
  scene_name_ = name;
  ++scene_loads_;
  for (SceneObject* r : fresh)
    wake_tree(*r);
  // Reaches surviving components as well as new ones, after the new scene's awakes but before its
  // starts, which wait for run_starts.
  for_each_live_component([&](Component& c) { c.on_scene_loaded(name); });
}

void Engine::switch_scene() {
  if (pending_load_) {
    if (pending_load_->progress < 0.9f) {
      pending_load_->progress = 0.9f;  // read on this frame, ready on a later one
    } else if (pending_load_->allow_activation) {
      // Moved out before loading, so a hook that asks for another background load during this one
      // is not overwritten.
      auto load = std::move(pending_load_);
      load_scene_now(load->scene);
      load->progress = 1;
      load->done = true;
    }
  }
  if (!pending_scene_.empty()) {
    // Emptied before loading for the same reason. A plain request is handled after the background
    // one, so if both are due in one frame, the plain one's scene is the one that remains.
    const std::string name = std::exchange(pending_scene_, {});
    load_scene_now(name);
  }
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::for_each_live_component(const std::function<void(Component&)>& f) {
  std::vector<std::uint64_t> ids;
  for_each_object([&](SceneObject& o) {
    for (auto& c : o.components_)
      ids.push_back(c->id());
  });
  // Looked up and tested again at its turn, since an earlier call may have removed or disabled it.
  // Components added meanwhile are not visited.
  for (auto id : ids) {
    Component* c = component_by_id(id);
    if (c && c->active_and_enabled()) f(*c);
  }
}

void Engine::refresh_update_order() {
  if (!order_dirty_) return;
  order_dirty_ = false;
  update_order_.clear();
  late_order_.clear();
  for_each_object([this](SceneObject& o) {
    for (const auto& c : o.components_) {
      // Inactive components are listed too; run_per_frame tests activity at the call, so switching
      // one on or off needs no rebuild.
      if (c->type().updates) update_order_.push_back({c.get(), c->id()});
      if (c->type().late_updates) late_order_.push_back({c.get(), c->id()});
    }
  });
}

template <class Hook>
void Engine::run_per_frame(const std::vector<PerFrame>& order, Hook hook) {
  // The list was made after the last component went, so its pointers hold until another goes
  // (a scene change from a script, say); from then on each is looked up by id.
  const std::uint64_t gone = components_gone_;
  for (const PerFrame& at : order) {
    Component* c = components_gone_ == gone ? at.component : component_by_id(at.id);
    // A component switched on during this pass has not started yet, so its first update waits
    // until run_starts has reached it in the next frame.
    if (c && c->started_ && c->enabled_ && c->object_ && c->object_->in_hierarchy_) hook(*c);
  }
}

void Engine::run_starts() {
  // Repeats until nothing is queued, so objects created by a start() also start in this frame.
  while (!start_queue_.empty()) {
    auto queue = std::move(start_queue_);
    start_queue_.clear();
    for (auto id : queue) {
      Component* c = component_by_id(id);
      // One that is inactive now is dropped, and on_component_activity queues it again when it
      // becomes active.
      if (!c || c->started_ || !c->active_and_enabled()) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::frame(std::int64_t step_us) {
  clock_.advance(step_us);
  if (input_phase_) input_phase_();
  run_starts();
  refresh_update_order();
  run_per_frame(update_order_, [](Component& c) { c.update(); });
  scheduler_.resume_due();
  scheduler_.run_due_invokes();
  // Updates, routines and delayed calls may have changed the tree since the first refresh.
  refresh_update_order();
  run_per_frame(late_order_, [](Component& c) { c.late_update(); });
  if (render_phase_) render_phase_();
  scheduler_.resume_end_of_frame();
  flush_destroyed();
  // Last, so no hook called by this frame is still running when the old scene's objects are freed.
  switch_scene();
}

void Engine::notify_application_pause(bool paused) {
  for_each_live_component([paused](Component& c) { c.on_application_pause(paused); });
}

void Engine::notify_application_quit() {
  // The window's close and the program's own shutdown both report it; scripts hear it once.
  if (std::exchange(quit_notified_, true)) return;
  for_each_live_component([](Component& c) { c.on_application_quit(); });
}

}  // namespace engine
