#pragma once
// What a scene or template reader knows while it fills fields: how to find objects named by a
// path (resolved once the whole file is built) and where to report a bad value.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
  void set_where(std::string where) { where_ = std::move(where); }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::string where_;
  Finder find_;
  struct Deferred {
    std::string where;
    std::function<void()> run;
  };
  std::vector<Deferred> deferred_;
};

}  // namespace engine
