/*
 * Keeps one list of object pointers per key, made by the first add and erased with its last entry,
 * so a key that is present never has an empty list.
 */
#include "engine/core/object_index.h"

#include <algorithm>

namespace engine {

void ObjectIndex::add(std::string_view key, SceneObject* o) {
  auto it = by_key_.find(key);
  if (it == by_key_.end())
    it = by_key_.emplace(std::string(key), std::vector<SceneObject*>{}).first;
  it->second.push_back(o);
}

void ObjectIndex::remove(std::string_view key, SceneObject* o) {
  auto it = by_key_.find(key);
  if (it == by_key_.end()) return;
  auto& list = it->second;
  // Objects mostly go in the reverse order they came (children first, last made first).
  const auto at = std::find(list.rbegin(), list.rend(), o);
  // An object not listed under the key changes nothing. Otherwise the last entry fills its place:
  // [A, B, C] less A becomes [C, B].
  if (at == list.rend()) return;
  *at = list.back();
  list.pop_back();
  if (list.empty()) by_key_.erase(it);
}

const std::vector<SceneObject*>* ObjectIndex::find(std::string_view key) const {
  const auto it = by_key_.find(key);
  return it == by_key_.end() ? nullptr : &it->second;
}

}  // namespace engine
