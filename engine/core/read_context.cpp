#include "engine/core/read_context.h"

#include "engine/core/content_error.h"

namespace engine {

void ReadContext::run_deferred() {
  // Deferred work may add more (a template inside a template); run until none is left.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    Deferred d = std::move(deferred_[i]);
    where_ = std::move(d.where);
    d.run();
  }
  deferred_.clear();
  where_.clear();
}

void ReadContext::fail(const std::string& what) const {
  throw ContentError(file_ + (where_.empty() ? "" : ": " + where_) + ": " + what);
}

}  // namespace engine
