/*
 * Spells out the reader's current spot when a defect is reported, and runs the work put off until
 * the file's objects exist.
 */
#include "engine/core/read_context.h"

#include "engine/core/component.h"
#include "engine/core/content_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

void ReadContext::set_where(const Component& component, std::string_view field) {
  where_ = {{}, &component.object(), &component, field};
}

std::string ReadContext::Where::spelled() const {
  if (!object) return text;
  if (!component) return object->path();
  return object->path() + ": " + component->type().name + "." + std::string(field);
}

void ReadContext::run_deferred() {
  // Deferred work may add more (a template inside a template); run until none is left.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out first: the task may call defer, and a growing vector would invalidate a reference
    // into it.
    Deferred d = std::move(deferred_[i]);
    // Brings back the spot noted by defer, so fail names the field that asked rather than the last
    // one read.
    where_ = std::move(d.where);
    d.run();
  }
  deferred_.clear();
  where_ = {};
}

void ReadContext::fail(const std::string& what) const {
  const std::string where = where_.spelled();
  throw ContentError(file_ + (where.empty() ? "" : ": " + where) + ": " + what);
}

}  // namespace engine
