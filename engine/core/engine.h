#pragma once
// The engine: the scene graph's roots, the frame loop and everything scripts reach by name.
//
// One frame, always in this order:
//   1. input events (pointer, back key) delivered to their targets
//   2. start() of every component that has not started and is active and enabled
//   3. update() of every active, enabled component
//   4. timed routines whose wait is over (next frame, or enough seconds elapsed)
//   5. delayed and repeating calls that are due
//   6. late_update()
//   7. rendering
//   8. routines waiting for the end of the frame
//   9. deferred destruction (objects and components destroyed during the frame go now)
//  10. scene switch, if one was asked for (the scene-loaded notification follows)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/object_index.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"

namespace engine {

// A scene loading in the background: it activates at the end of a frame once allowed.
struct SceneLoad {
  std::string scene;
  float progress = 0;  // 0.9 while waiting for activation, 1 when done
  bool allow_activation = true;
  bool done = false;
};

class Engine {
 public:
  explicit Engine(Resources resources);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that scripts reach through the free functions below.
  static Engine& current();
  static bool exists();

  // Runs one frame lasting `step_us` microseconds of unscaled time.
  void frame(std::int64_t step_us);
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Resources& resources() { return resources_; }

  // Frame phases that other modules fill in (input routing, rendering).
  void set_input_phase(std::function<void()> f) { input_phase_ = std::move(f); }
  void set_render_phase(std::function<void()> f) { render_phase_ = std::move(f); }
  // Where engine errors (a failed routine, a call to a missing method) are written.
  void set_error_sink(std::function<void(const std::string&)> f) { error_sink_ = std::move(f); }

  // Screen size in pixels, as the platform reports it.
  int screen_width() const { return screen_w_; }
  int screen_height() const { return screen_h_; }
  void set_screen_size(int w, int h) { screen_w_ = w, screen_h_ = h; }

  // Scenes. load_scene switches at the end of the current frame; load_scene_now at once (between
  // frames only: tests, start-up).
  void load_scene(std::string name);
  std::shared_ptr<SceneLoad> load_scene_async(std::string name);
  void load_scene_now(const std::string& name);
  const std::string& scene_name() const { return scene_name_; }
  // How many scenes have been loaded: a new count is a new scene, even one of the same name.
  std::uint64_t scene_loads() const { return scene_loads_; }

  // Objects.
  SceneObject* create_object(std::string name, SceneObject* parent = nullptr);
  // Builds the template at `resource_path` (ContentError when missing) under `parent`, keeping the
  // template's local placement.
  SceneObject* instantiate(std::string_view resource_path, SceneObject* parent = nullptr);
  void destroy(SceneObject* object);
  void destroy(Component* component);
  void dont_destroy_on_load(SceneObject* object);

  // Look-ups see active objects only. A slash path starts at any object named by its first part
  // ("Panel/Row/Label"); without a slash it is a name searched everywhere.
  SceneObject* find(std::string_view name_or_path) const;
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_object_of_type() const;
  template <class T>
  std::vector<T*> find_objects_of_type() const;
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Every object in draw (depth-first, root) order, inactive ones included.
  void for_each_object(const std::function<void(SceneObject&)>& f) const;

  // Physics layers by name; a new name gets the next number.
  int layer_index(std::string_view name);
  std::string layer_name(int index) const;

  // Application notifications, from the platform. Quit reaches the scripts once per run.
  void notify_application_pause(bool paused);
  void notify_application_quit();

  // Called by objects and components as they change; not for scripts.
  void on_component_activity(Component& c);
  void register_object(SceneObject* o);
  void unregister_object(SceneObject* o);
  void on_renamed(SceneObject& o, std::string_view old_name);
  void on_retagged(SceneObject& o, std::string_view old_tag);
  void register_component(Component* c);
  void unregister_component(Component* c);
  SceneObject* object_by_id(std::uint64_t id) const;
  Component* component_by_id(std::uint64_t id) const;
  void adopt_root(std::unique_ptr<SceneObject> o);
  std::unique_ptr<SceneObject> release_root(SceneObject* o);
  void report_error(const std::string& line);
  // Objects or components came, went or moved in the tree.
  void on_tree_changed();
  // Changes whenever anything a look-up sees changes (the tree, activity, tags), in any engine;
  // look-ups keep a result for as long as it stays the same.
  static std::uint64_t lookup_version();
  static void on_lookup_changed();

 private:
  void run_starts();
  void refresh_update_order();
  struct PerFrame {
    Component* component;
    std::uint64_t id;
  };
  template <class Hook>
  void run_per_frame(const std::vector<PerFrame>& order, Hook hook);
  void for_each_live_component(const std::function<void(Component&)>& f);
  void flush_destroyed();
  void switch_scene();
  void wake_tree(SceneObject& root);
  void destroy_now(SceneObject& o);
  // Where `o` is in draw order, into `place`: its root's index, then each child index down to it;
  // false when it is not in the tree. Compared as sequences, earlier places come first.
  bool place_of(const SceneObject& o, std::vector<std::size_t>& place) const;
  // The active objects of `candidates` that are in the tree, in draw order.
  std::vector<SceneObject*> in_draw_order(const std::vector<SceneObject*>& candidates) const;

  Resources resources_;
  FrameClock clock_;
  Scheduler scheduler_;
  std::function<void()> input_phase_, render_phase_;
  std::function<void(const std::string&)> error_sink_;
  int screen_w_ = 1920, screen_h_ = 1080;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::unordered_map<std::uint64_t, SceneObject*> objects_;
  std::unordered_map<std::uint64_t, Component*> components_;
  std::vector<std::uint64_t> start_queue_;
  // Components with update or late-update work, in hierarchy order, rebuilt after the tree changes.
  std::vector<PerFrame> update_order_, late_order_;
  bool order_dirty_ = true;
  std::uint64_t components_gone_ = 0;  // components unregistered so far
  std::vector<std::uint64_t> destroy_objects_, destroy_components_;
  std::vector<std::string> layers_{"Default"};
  ObjectIndex names_, tags_;  // tags other than the default, which nearly every object has
  mutable std::pair<std::vector<std::size_t>, std::vector<std::size_t>> find_places_;
  std::string scene_name_;
  std::uint64_t scene_loads_ = 0;
  std::string pending_scene_;
  std::shared_ptr<SceneLoad> pending_load_;
  bool quit_notified_ = false;
};

template <class T>
T* Engine::find_object_of_type() const {
  const std::vector<T*> all = find_objects_of_type<T>();
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Engine::find_objects_of_type() const {
  // Scripts ask every frame; the answer is kept until a look-up could see another.
  static std::uint64_t version = 0;
  static std::vector<T*> found;
  if (version != lookup_version()) {
    found.clear();
    for_each_object([&](SceneObject& o) {
      if (o.active_in_hierarchy())
        for (T* t : o.get_components<T>())
          found.push_back(t);
    });
    version = lookup_version();
  }
  return found;
}

// Short forms for scripts.
inline SceneObject* find(std::string_view name_or_path) {
  return Engine::current().find(name_or_path);
}
inline SceneObject* instantiate(std::string_view path, SceneObject* parent = nullptr) {
  return Engine::current().instantiate(path, parent);
}
inline void destroy(SceneObject* o) {
  Engine::current().destroy(o);
}
inline void destroy(Component* c) {
  Engine::current().destroy(c);
}
inline float delta_time() {
  return Engine::current().clock().delta_s;
}
inline float time_scale() {
  return Engine::current().clock().time_scale;
}
inline void load_scene(std::string name) {
  Engine::current().load_scene(std::move(name));
}

}  // namespace engine
