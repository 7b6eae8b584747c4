#pragma once
// Objects by a text key (their name, their tag), wherever they are in the tree and whether or not
// they are active: a look-up starts from the few objects that bear the key instead of walking
// every object. The engine keeps it as objects are made, renamed, retagged and freed.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class ObjectIndex {
 public:
  void add(std::string_view key, SceneObject* o);
  void remove(std::string_view key, SceneObject* o);
  // The objects bearing `key`, in no particular order; null when none does.
  const std::vector<SceneObject*>* find(std::string_view key) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>> by_key_;
};

}  // namespace engine
