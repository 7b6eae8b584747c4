#pragma once
// What a scene or template reader knows while it fills fields: how to find objects named by a
// path (resolved once the whole file is built) and where to report a bad value.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class ReadContext {
 public:
  using Finder = std::function<SceneObject*(std::string_view path)>;
  ReadContext(std::string file, Finder find) : file_(std::move(file)), find_(std::move(find)) {}

  // Runs after every object of the file exists, in the order the calls were added; a failure
  // there still names the spot that asked for it.
  void defer(std::function<void()> f) { deferred_.push_back({where_, std::move(f)}); }
  void run_deferred();

  // An object by path from the file's root; the path "." is the root itself.
  SceneObject* find(std::string_view path) const { return find_(path); }
  // Reports a defect as "<file>: <where>: <what>" (a ContentError).
  [[noreturn]] void fail(const std::string& what) const;
  void set_where(std::string where) { where_ = {std::move(where)}; }
  // The spot is an object's path, or "<path>: <Type>.<field>"; it is spelled out only when a
  // defect is reported, since readers move through thousands of spots that are sound. `field`
  // must outlive the read.
  void set_where(const SceneObject& object) { where_ = {{}, &object}; }
  void set_where(const Component& component, std::string_view field);
  const std::string& file() const { return file_; }

 private:
  struct Where {
    std::string text;
    const SceneObject* object = nullptr;
    const Component* component = nullptr;
    std::string_view field;
    std::string spelled() const;
  };
  std::string file_;
  Where where_;
  Finder find_;
  struct Deferred {
    Where where;
    std::function<void()> run;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace engine
