/*
 * Maps extensionless resource paths to files under the roots and keeps each parsed JSON document
 * by its resource path. The look-ups share one route: the cache, then a search of the roots, then
 * a parse that fills the cache.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>

#include "engine/core/content_error.h"

namespace engine {

std::optional<std::filesystem::path> Resources::find_file(
    std::string_view path, std::initializer_list<std::string_view> exts) const {
  // Resource paths are relative and never climb out of the resource folders.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return {};
  // Roots are the outer loop, so an earlier root wins with any of its extensions over a later root
  // with the first one.
  for (const auto& root : roots_) {
    for (auto ext : exts) {
      std::filesystem::path p = root / (std::string(path) + std::string(ext));
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return {};
}

const nlohmann::json& Resources::json(std::string_view path) {
  if (const nlohmann::json* j = find_json(path)) return *j;
  throw ContentError("missing resource: " + std::string(path));
}

const nlohmann::json* Resources::find_json(std::string_view path) {
  if (auto it = json_.find(path); it != json_.end()) return &it->second;
  auto file = find_file(path, {".json"});
  return file ? &read_json(path, *file) : nullptr;
}

const nlohmann::json& Resources::read_json(std::string_view path,
                                           const std::filesystem::path& file) {
  std::ifstream in(file);
  // The arguments turn parse exceptions off and let comments in the JSON pass; a syntax error
  // shows as a discarded value instead.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false, true);
  if (parsed.is_discarded()) throw ContentError("malformed resource: " + file.string());
  // Map nodes stay put as entries are added, so references handed out earlier remain good. A
  // malformed file throws before this and is never cached.
  return json_.emplace(std::string(path), std::move(parsed)).first->second;
}

void Resources::preload_json(std::string_view path) {
  try {
    find_json(path);
  } catch (const ContentError&) {
    // read again, and reported, where it is used
  }
}

std::vector<std::string> Resources::paths_under(
    std::string_view folder, std::initializer_list<std::string_view> exts) const {
  std::vector<std::string> paths;
  for (const auto& root : roots_) {
    std::error_code ec;
    // A root without this folder sets the error code, which ends the loop for that root only.
    for (std::filesystem::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::filesystem::path& p = it->path();
      const std::string ext = p.extension().string();
      std::error_code file_ec;  // a broken entry is passed over; the walk goes on
      if (std::find(exts.begin(), exts.end(), ext) == exts.end() || !it->is_regular_file(file_ec))
        continue;
      std::string path = p.lexically_relative(root).replace_extension().generic_string();
      // The same path in two roots, or under two extensions, is listed once.
      if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(std::move(path));
    }
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
