/*
 * Builds live scene objects from parsed JSON by recursion: build() makes one object, new or from a
 * template, and fill() applies the keys of its JSON and calls build() again for the children. A
 * template goes through read_template() with a ReadContext of its own, so its errors and object
 * paths belong to that file. Values are applied while the tree grows, and work deferred on the
 * context runs after the file's tree is complete. templates_open is shared by the nested reads on
 * a thread.
 */
#include "engine/core/scene_reader.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/read_context.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

using nlohmann::json;

// A single number spreads over x and y but leaves z to the fallback, whose x and y go unread: with
// a fallback of {1, 1, 1}, 2 gives (2, 2, 1) and [2, 3] gives (2, 3, 1).
Vec3 read_vec3(const json& j, ReadContext& ctx, Vec3 fallback_z) {
  if (j.is_number()) {
    const float s = j.get<float>();
    return {s, s, fallback_z.z};
  }
  auto f = detail::floats(j, ctx, 2);
  return {f[0], f[1], f.size() > 2 ? f[2] : fallback_z.z};
}

// Every part of a file is checked for its kind before it is read, so a slip in the data gives a
// ContentError naming the spot, never a parser exception.
const json& expect_object(const json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.fail("expected an object, got " + j.dump());
  return j;
}
const json& expect_list(const json& j, const char* key, ReadContext& ctx) {
  if (!j.is_array()) ctx.fail(std::string("expected a list of ") + key + ", got " + j.dump());
  return j;
}

std::string name_of(const json& j, ReadContext& ctx) {
  auto it = j.find("name");
  return it == j.end() ? "Object" : detail::get_as<std::string>(*it, ctx, "a name");
}

// Serves both an entry of "components" and the inner object of a "set", so "type" is passed over
// rather than looked up as a field. The location moves to a key before its value is read, so a
// failure names the field.
void apply_fields(Component& c, const json& fields, ReadContext& ctx) {
  for (const auto& [key, value] : expect_object(fields, ctx).items()) {
    if (key == "type" || key == "enabled") continue;
    ctx.set_where(c, key);
    const FieldInfo* f = c.type().field(key);
    if (!f) ctx.fail("no such field");
    f->read(c, value, ctx);
  }
  // Applied after the loop wherever the key stands, so the component has its fields before it is
  // switched on or off.
  if (auto it = fields.find("enabled"); it != fields.end()) {
    ctx.set_where(c, "enabled");
    c.set_enabled(detail::get_as<bool>(*it, ctx, "true or false"));
  }
  ctx.set_where(c.object());
}

// The templates being read, outermost first. One that includes itself, directly or through
// others, would otherwise recurse until the stack runs out.
thread_local std::vector<std::string> templates_open;

struct OpenTemplate {
  explicit OpenTemplate(const std::string& path) { templates_open.push_back(path); }
  ~OpenTemplate() { templates_open.pop_back(); }
  OpenTemplate(const OpenTemplate&) = delete;
  OpenTemplate& operator=(const OpenTemplate&) = delete;
};

void refuse_cycle(const std::string& path, ReadContext& ctx) {
  const auto first = std::find(templates_open.begin(), templates_open.end(), path);
  if (first == templates_open.end()) return;
  // The chain starts where path was first opened and leaves out templates outside the loop: with
  // X, A and B open, asking for A reports "A > B > A".
  std::string chain;
  for (auto it = first; it != templates_open.end(); ++it)
    chain += *it + " > ";
  ctx.fail("template " + path + " includes itself (" + chain + path + ")");
}

SceneObject* build(Engine& engine, const json& j, ReadContext& ctx, SceneObject* parent);

// The keys an object may have, found in one pass over them.
struct ObjectKeys {
  // These point into the JSON given to the constructor, so they are valid only while it lives
  // unchanged; null means the key is absent.
  const json *name = nullptr, *tag = nullptr, *layer = nullptr, *position = nullptr,
             *scale = nullptr, *rotation = nullptr, *set = nullptr, *components = nullptr,
             *children = nullptr, *active = nullptr;
  const std::string* unknown = nullptr;  // the first key that is none of them

  explicit ObjectKeys(const json& j) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (const json** slot = slot_of(it.key())) {
        *slot = &it.value();
      } else if (it.key() != "template" && !unknown) {
        unknown = &it.key();
      }
    }
  }

 private:
  const json** slot_of(std::string_view key) {
    if (key == "name") return &name;
    if (key == "tag") return &tag;
    if (key == "layer") return &layer;
    if (key == "position") return &position;
    if (key == "scale") return &scale;
    if (key == "rotation") return &rotation;
    if (key == "set") return &set;
    if (key == "components") return &components;
    if (key == "children") return &children;
    if (key == "active") return &active;
    return nullptr;
  }
};

// The order matters: "set" comes before "components", so it reaches components a template brought
// along, not those added by this same entry.
void fill(Engine& engine, SceneObject& o, const json& j, ReadContext& ctx) {
  expect_object(j, ctx);
  const ObjectKeys keys(j);
  // A plain object got its name when it was made; a template's root takes the one given here.
  if (keys.name &&
      !(keys.name->is_string() && keys.name->get_ref<const std::string&>() == o.name()))
    o.set_name(detail::get_as<std::string>(*keys.name, ctx, "a name"));
  ctx.set_where(o);
  // A misspelled key would otherwise vanish without a word.
  if (keys.unknown) ctx.fail("no such field " + *keys.unknown);
  if (keys.tag) o.set_tag(detail::get_as<std::string>(*keys.tag, ctx, "a tag"));
  if (const json* layer = keys.layer)
    o.set_layer(layer->is_number()
                    ? detail::get_as<int>(*layer, ctx, "a layer number")
                    : engine.layer_index(detail::get_as<std::string>(*layer, ctx, "a layer name")));
  // A position without z takes it from a default Vec3, not from the object, so it also replaces
  // the z a template gave.
  if (keys.position) o.set_local_position(read_vec3(*keys.position, ctx, {}));
  if (keys.scale) o.set_local_scale(read_vec3(*keys.scale, ctx, {1, 1, 1}));
  if (keys.rotation) o.set_local_rotation(detail::get_as<float>(*keys.rotation, ctx, "degrees"));
  if (keys.set) {
    for (const auto& [type_name, fields] : expect_object(*keys.set, ctx).items()) {
      Component* c = o.get_component(type_name);
      if (!c) ctx.fail("no " + type_name + " to set fields on");
      apply_fields(*c, fields, ctx);
    }
  }
  if (keys.components) {
    for (const auto& cj : expect_list(*keys.components, "components", ctx)) {
      expect_object(cj, ctx);
      const auto type_at = cj.find("type");
      const ComponentType* type = type_at != cj.end() && type_at->is_string()
                                      ? types().find(type_at->get_ref<const std::string&>())
                                      : nullptr;
      if (!type)
        ctx.fail("unknown component type " +
                 detail::get_as<std::string>(cj.value("type", json()), ctx, "a component type"));
      Component* c = o.add_component(*type);
      apply_fields(*c, cj, ctx);
    }
  }
  if (keys.children)
    for (const auto& cj : expect_list(*keys.children, "children", ctx)) {
      build(engine, cj, ctx, &o);
      ctx.set_where(o);
    }
  // Left until last so that the components and children are in place when the state changes.
  if (keys.active) o.set_active(detail::get_as<bool>(*keys.active, ctx, "true or false"));
}

SceneObject* build(Engine& engine, const json& j, ReadContext& ctx, SceneObject* parent) {
  expect_object(j, ctx);
  SceneObject* o = nullptr;
  if (auto it = j.find("template"); it != j.end()) {
    const std::string path = detail::get_as<std::string>(*it, ctx, "a template path");
    const json* file = engine.resources().find_json(path);
    if (!file) ctx.fail("missing template " + path);
    // Checked before read_template() puts path on the open list, where it would match itself.
    refuse_cycle(path, ctx);
    // References inside the template are resolved before this returns, so they see the names
    // written in its file, not a new name that fill() applies below.
    o = read_template(engine, *file, path, parent);
  } else {
    o = engine.create_object(name_of(j, ctx), parent);
  }
  fill(engine, *o, j, ctx);
  return o;
}

}  // namespace

std::vector<SceneObject*> read_scene(Engine& engine, const json& file,
                                     const std::string& file_name) {
  std::vector<SceneObject*> roots;
  ReadContext ctx(file_name, [&roots](std::string_view path) -> SceneObject* {
    // "A/B/C" finds the root named A and asks it for the child "B/C"; without a slash the root
    // itself is the answer. Of two roots with one name the first is used, even if it lacks the
    // child.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* r : roots)
      if (r->name() == first)
        return slash == std::string_view::npos ? r : r->find_child(path.substr(slash + 1));
    return nullptr;
  });
  auto objects = file.find("objects");
  if (objects == file.end() || !objects->is_array()) ctx.fail("a scene needs a list \"objects\"");
  for (const auto& j : *objects)
    roots.push_back(build(engine, j, ctx, nullptr));
  ctx.set_where("");
  // Must follow the loop, because the lookup above searches roots and an object enters that list
  // after its build() has returned.
  ctx.run_deferred();
  return roots;
}

SceneObject* read_template(Engine& engine, const json& file, const std::string& file_name,
                           SceneObject* parent) {
  const OpenTemplate open(file_name);
  SceneObject* root = nullptr;
  // root is captured by reference because the context is needed to read the name before the object
  // exists; lookups have to wait until root is set.
  ReadContext ctx(file_name, [&root](std::string_view path) -> SceneObject* {
    if (path.empty() || path == ".") return root;
    return root->find_child(path);
  });
  root = engine.create_object(name_of(expect_object(file, ctx), ctx), parent);
  fill(engine, *root, file, ctx);
  ctx.set_where("");
  ctx.run_deferred();
  return root;
}

}  // namespace engine
