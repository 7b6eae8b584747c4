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
const json& expect(const json& j, json::value_t kind, const std::string& what, ReadContext& ctx) {
  if (j.type() != kind) ctx.fail("expected " + what + ", got " + j.dump());
  return j;
}
const json& expect_object(const json& j, ReadContext& ctx) {
  return expect(j, json::value_t::object, "an object", ctx);
}
const json& expect_list(const json& j, const char* key, ReadContext& ctx) {
  return expect(j, json::value_t::array, std::string("a list of ") + key, ctx);
}

std::string name_of(const json& j, ReadContext& ctx) {
  auto it = j.find("name");
  return it == j.end() ? "Object" : detail::get_as<std::string>(*it, ctx, "a name");
}

void apply_fields(Component& c, const json& fields, ReadContext& ctx) {
  const std::string at = c.object().path() + ": " + c.type().name;
  for (const auto& [key, value] : expect_object(fields, ctx).items()) {
    if (key == "type" || key == "enabled") continue;
    ctx.set_where(at + "." + key);
    const FieldInfo* f = c.type().field(key);
    if (!f) ctx.fail("no such field");
    f->read(c, value, ctx);
  }
  if (auto it = fields.find("enabled"); it != fields.end()) {
    ctx.set_where(at + ".enabled");
    c.set_enabled(detail::get_as<bool>(*it, ctx, "true or false"));
  }
  ctx.set_where(c.object().path());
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
  std::string chain;
  for (auto it = first; it != templates_open.end(); ++it)
    chain += *it + " > ";
  ctx.fail("template " + path + " includes itself (" + chain + path + ")");
}

SceneObject* build(Engine& engine, const json& j, ReadContext& ctx, SceneObject* parent);

// A misspelled key would otherwise vanish without a word.
void refuse_unknown_keys(const json& j, ReadContext& ctx) {
  static constexpr std::string_view kKeys[] = {"name",       "template", "tag",      "layer",
                                               "position",   "scale",    "rotation", "set",
                                               "components", "children", "active"};
  for (const auto& [key, value] : j.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      ctx.fail("no such field " + key);
}

void fill(Engine& engine, SceneObject& o, const json& j, ReadContext& ctx) {
  expect_object(j, ctx);
  if (j.contains("name")) o.set_name(name_of(j, ctx));
  ctx.set_where(o.path());
  refuse_unknown_keys(j, ctx);
  if (auto it = j.find("tag"); it != j.end())
    o.set_tag(detail::get_as<std::string>(*it, ctx, "a tag"));
  if (auto it = j.find("layer"); it != j.end())
    o.set_layer(it->is_number()
                    ? detail::get_as<int>(*it, ctx, "a layer number")
                    : engine.layer_index(detail::get_as<std::string>(*it, ctx, "a layer name")));
  if (auto it = j.find("position"); it != j.end()) o.set_local_position(read_vec3(*it, ctx, {}));
  if (auto it = j.find("scale"); it != j.end()) o.set_local_scale(read_vec3(*it, ctx, {1, 1, 1}));
  if (auto it = j.find("rotation"); it != j.end())
    o.set_local_rotation(detail::get_as<float>(*it, ctx, "degrees"));
  if (auto it = j.find("set"); it != j.end()) {
    for (const auto& [type_name, fields] : expect_object(*it, ctx).items()) {
      Component* c = o.get_component(type_name);
      if (!c) ctx.fail("no " + type_name + " to set fields on");
      apply_fields(*c, fields, ctx);
    }
  }
  if (auto it = j.find("components"); it != j.end()) {
    for (const auto& cj : expect_list(*it, "components", ctx)) {
      expect_object(cj, ctx);
      const std::string type_name =
          detail::get_as<std::string>(cj.value("type", json()), ctx, "a component type");
      const ComponentType* type = types().find(type_name);
      if (!type) ctx.fail("unknown component type " + type_name);
      Component* c = o.add_component(*type);
      apply_fields(*c, cj, ctx);
    }
  }
  if (auto it = j.find("children"); it != j.end())
    for (const auto& cj : expect_list(*it, "children", ctx)) {
      build(engine, cj, ctx, &o);
      ctx.set_where(o.path());
    }
  if (auto it = j.find("active"); it != j.end())
    o.set_active(detail::get_as<bool>(*it, ctx, "true or false"));
}

SceneObject* build(Engine& engine, const json& j, ReadContext& ctx, SceneObject* parent) {
  expect_object(j, ctx);
  SceneObject* o = nullptr;
  if (auto it = j.find("template"); it != j.end()) {
    const std::string path = detail::get_as<std::string>(*it, ctx, "a template path");
    if (!engine.resources().exists(path, {".json"})) ctx.fail("missing template " + path);
    refuse_cycle(path, ctx);
    o = read_template(engine, engine.resources().json(path), path, parent);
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
  ctx.run_deferred();
  return roots;
}

SceneObject* read_template(Engine& engine, const json& file, const std::string& file_name,
                           SceneObject* parent) {
  const OpenTemplate open(file_name);
  SceneObject* root = nullptr;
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
