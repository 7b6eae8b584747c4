#include "engine/core/resources.h"

#include <fstream>

#include "engine/core/content_error.h"

namespace engine {

std::optional<std::filesystem::path> Resources::find_file(
    std::string_view path, std::initializer_list<std::string_view> exts) const {
  // Resource paths are relative and never climb out of the resource folders.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return {};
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
  if (auto it = json_.find(path); it != json_.end()) return it->second;
  auto file = find_file(path, {".json"});
  if (!file) throw ContentError("missing resource: " + std::string(path));
  std::ifstream in(*file);
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false, true);
  if (parsed.is_discarded()) throw ContentError("malformed resource: " + file->string());
  return json_.emplace(std::string(path), std::move(parsed)).first->second;
}

}  // namespace engine
