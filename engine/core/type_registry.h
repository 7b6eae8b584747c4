#pragma once
// Component types by name, with the fields a scene file may fill and the methods that named
// messages, button bindings, delayed calls and routines-by-name can reach.
//
//   static void describe(engine::TypeBuilder<Spinner>& t) {
//     t.field("Speed", &Spinner::Speed)
//      .method("Reverse", &Spinner::Reverse)
//      .routine("Spin", &Spinner::Spin);
//   }
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class ReadContext;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
};

struct MethodInfo {
  // False, without calling, when the argument is of a kind the method cannot take.
  std::function<bool(Component&, const MessageArg&)> call;
};

// One error line for a named message, button or call whose argument the method cannot take.
void report_wrong_arg(const Component& c, std::string_view method, const MessageArg& arg);

struct RoutineInfo {
  std::function<Routine(Component&)> make;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
  std::map<std::string, RoutineInfo, std::less<>> routines;
  // Whether the type has per-frame work; the frame loop walks only those that do.
  bool updates = true, late_updates = true;
  // Whether its components are of the classes Component::as asked about (see there).
  mutable std::vector<KindAnswer> kinds;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  const RoutineInfo* routine(std::string_view n) const;
};

template <class M>
struct FieldCodec;  // specialised per field type in engine/core/field_codec.h and by modules

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // `B` is T or a base of it, so fields of a shared base read the same way in every subclass.
  template <class M, class B>
  requires std::is_base_of_v<B, T> TypeBuilder& field(std::string name, M B::*member) {
    type_.fields.push_back(
        {std::move(name), [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
           FieldCodec<M>::read(static_cast<T&>(c).*member, j, ctx);
         }});
    return *this;
  }
  // A field read by hand, for values that are not a plain member.
  TypeBuilder& field_fn(std::string name,
                        std::function<void(T&, const nlohmann::json&, ReadContext&)> read) {
    type_.fields.push_back(
        {std::move(name), [read](Component& c, const nlohmann::json& j, ReadContext& ctx) {
           read(static_cast<T&>(c), j, ctx);
         }});
    return *this;
  }

  TypeBuilder& method(std::string name, void (T::*fn)()) {
    // An argument the method has no use for is dropped, as a handler bound with a parameter may be.
    type_.methods[std::move(name)] = {[fn](Component& c, const MessageArg&) {
      (static_cast<T&>(c).*fn)();
      return true;
    }};
    return *this;
  }
  template <class A>
  TypeBuilder& method(std::string name, void (T::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    type_.methods[std::move(name)] = {[fn](Component& c, const MessageArg& arg) {
      if (const V* v = std::get_if<V>(&arg)) {
        (static_cast<T&>(c).*fn)(*v);
        return true;
      }
      if constexpr (std::is_same_v<V, float>) {
        if (const int* i = std::get_if<int>(&arg)) {
          (static_cast<T&>(c).*fn)(static_cast<float>(*i));
          return true;
        }
      }
      return false;
    }};
    return *this;
  }
  TypeBuilder& routine(std::string name, Routine (T::*fn)()) {
    type_.routines[std::move(name)] = {[fn](Component& c) { return (static_cast<T&>(c).*fn)(); }};
    return *this;
  }

 private:
  ComponentType& type_;
};

class TypeRegistry {
 public:
  template <class T>
  ComponentType& add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = typeid(T);
    type->create = [] { return std::make_unique<T>(); };
    type->updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    type->late_updates = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
      TypeBuilder<T> builder(*type);
      T::describe(builder);
    }
    return insert(std::move(type));
  }
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  std::size_t size() const { return by_name_.size(); }

 private:
  ComponentType& insert(std::unique_ptr<ComponentType> type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> by_name_;
  std::map<std::type_index, const ComponentType*> by_type_;
};

// The process-wide registry; types are added once at start-up and never removed.
TypeRegistry& types();

template <class T>
void register_type(std::string name) {
  if (!types().find(typeid(T))) types().add<T>(std::move(name));
}

}  // namespace engine
