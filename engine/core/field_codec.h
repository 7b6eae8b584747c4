#pragma once
// How scene files spell the values of component fields.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/read_context.h"
#include "engine/core/refs.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace detail {
template <class V>
V get_as(const nlohmann::json& j, ReadContext& ctx, const char* what) {
  try {
    return j.get<V>();
  } catch (const nlohmann::json::exception&) {
    ctx.fail(std::string("expected ") + what + ", got " + j.dump());
  }
}
// The numbers of a list of at least `n` of them; only the first four are kept (no field has
// more), the others are still checked.
struct Floats {
  float v[4] = {};
  std::size_t count = 0;
  std::size_t size() const { return count; }
  float operator[](std::size_t i) const { return v[i]; }
};
inline Floats floats(const nlohmann::json& j, ReadContext& ctx, std::size_t n) {
  if (!j.is_array() || j.size() < n)
    ctx.fail("expected " + std::to_string(n) + " numbers, got " + j.dump());
  Floats f;
  for (const auto& e : j) {
    const float x = get_as<float>(e, ctx, "a number");
    if (f.count < 4) f.v[f.count] = x;
    ++f.count;
  }
  return f;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void read(bool& v, const nlohmann::json& j, ReadContext& c) {
    v = detail::get_as<bool>(j, c, "true or false");
  }
};
template <>
struct FieldCodec<int> {
  static void read(int& v, const nlohmann::json& j, ReadContext& c) {
    // The parser would cut 2.5 down to 2 without a word.
    if (!j.is_number_integer()) c.fail("expected an integer, got " + j.dump());
    v = detail::get_as<int>(j, c, "an integer");
  }
};
template <>
struct FieldCodec<float> {
  static void read(float& v, const nlohmann::json& j, ReadContext& c) {
    v = detail::get_as<float>(j, c, "a number");
  }
};
template <>
struct FieldCodec<std::string> {
  static void read(std::string& v, const nlohmann::json& j, ReadContext& c) {
    v = detail::get_as<std::string>(j, c, "a text");
  }
};
template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& v, const nlohmann::json& j, ReadContext& c) {
    auto f = detail::floats(j, c, 2);
    v = {f[0], f[1]};
  }
};
template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& v, const nlohmann::json& j, ReadContext& c) {
    auto f = detail::floats(j, c, 2);
    v = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
  }
};
// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void read(Color& v, const nlohmann::json& j, ReadContext& c);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  // Enumerations are read by name through a free function `bool parse_enum(std::string_view, E&)`
  // found by argument-dependent lookup.
  static void read(E& v, const nlohmann::json& j, ReadContext& c) {
    if (!parse_enum(detail::get_as<std::string>(j, c, "a name"), v))
      c.fail("unknown value " + j.dump());
  }
};

template <class X>
struct FieldCodec<std::vector<X>> {
  static void read(std::vector<X>& v, const nlohmann::json& j, ReadContext& c) {
    if (!j.is_array()) c.fail("expected a list, got " + j.dump());
    v.clear();
    v.reserve(j.size());
    for (const auto& e : j)
      FieldCodec<X>::read(v.emplace_back(), e, c);
  }
};

// An object reference is a path from the file's root; null leaves it empty.
template <>
struct FieldCodec<ObjRef> {
  static void read(ObjRef& v, const nlohmann::json& j, ReadContext& c) {
    if (j.is_null()) return;
    const auto path = detail::get_as<std::string>(j, c, "an object path");
    c.defer([&v, path, &c] {
      SceneObject* o = c.find(path);
      if (!o) c.fail("no object at " + path);
      v = o;
    });
  }
};

// A component reference is the path of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>> {
  static void read(Ref<T>& v, const nlohmann::json& j, ReadContext& c) {
    if (j.is_null()) return;
    const auto path = detail::get_as<std::string>(j, c, "an object path");
    c.defer([&v, path, &c] {
      SceneObject* o = c.find(path);
      if (!o) c.fail("no object at " + path);
      T* t = o->get_component<T>();
      if (!t) c.fail("object " + path + " has no such component");
      v = t;
    });
  }
};

}  // namespace engine
