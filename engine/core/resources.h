#pragma once
// Resource paths ("Prefabs/Spinner", "Pictures/Arrow") resolved against an ordered list of
// folders and file extensions. Loaded things are cached for the life of the engine.
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
 public:
  Resources() = default;
  explicit Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

  void add_root(std::filesystem::path root) { roots_.push_back(std::move(root)); }
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // The first file "<root>/<path><ext>" that exists, over roots then extensions.
  std::optional<std::filesystem::path> find_file(
      std::string_view path, std::initializer_list<std::string_view> exts) const;
  bool exists(std::string_view path, std::initializer_list<std::string_view> exts) const {
    return find_file(path, exts).has_value();
  }

  // A scene or template file, parsed once. ContentError (one line naming the path) when missing
  // or malformed.
  const nlohmann::json& json(std::string_view path);
  // The same, or null when there is no such file.
  const nlohmann::json* find_json(std::string_view path);
  // Reads a scene or template ahead of its use, so the use finds it parsed. A missing or
  // malformed file is left for the use to report.
  void preload_json(std::string_view path);
  // The resource paths of the files under `folder` in every root whose names end in one of `exts`
  // ("Items/Room1/Cobweb" for "Items/Room1/Cobweb.json").
  std::vector<std::string> paths_under(std::string_view folder,
                                       std::initializer_list<std::string_view> exts) const;

  // A typed cache for modules (sprites, audio clips, fonts): `load` runs once per path.
  template <class T>
  std::shared_ptr<T> cached(std::string_view path,
                            const std::function<std::shared_ptr<T>()>& load) {
    auto& slot = cache_[{typeid(T), std::string(path)}];
    if (!slot.has_value()) slot = load();
    return std::any_cast<std::shared_ptr<T>>(slot);
  }

 private:
  const nlohmann::json& read_json(std::string_view path, const std::filesystem::path& file);

  std::vector<std::filesystem::path> roots_;
  std::map<std::string, nlohmann::json, std::less<>> json_;
  std::map<std::pair<std::type_index, std::string>, std::any> cache_;
};

}  // namespace engine
