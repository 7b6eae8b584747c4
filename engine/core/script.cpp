/*
 * Forwards a script's timing requests to the running engine's scheduler with the script itself as
 * owner, after looking up registered names in its component type. Starting an unknown name or
 * starting a routine on an inactive object reports an error and does nothing more.
 */
#include "engine/core/script.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

void Script::start_routine(std::string name, Routine routine) {
  Engine& e = Engine::current();
  if (!object().active_in_hierarchy()) {
    e.report_error("routine " + name + " not started: " + object().path() + " is inactive");
    return;
  }
  e.scheduler().start(std::move(name), object().id(), this, std::move(routine));
}

void Script::start_routine(std::string_view name) {
  const RoutineInfo* r = type().routine(name);
  if (!r) {
    Engine::current().report_error(type().name + " has no routine " + std::string(name));
    return;
  }
  // The active check sits in the other overload, so for an inactive object the coroutine is still
  // made and then discarded.
  start_routine(std::string(name), r->make(*this));
}

void Script::stop_routine(std::string_view name) {
  Engine::current().scheduler().stop(this, name);
}
void Script::stop_all_routines() {
  Engine::current().scheduler().stop_all(this);
}
bool Script::is_routine_running(std::string_view name) const {
  return Engine::current().scheduler().is_running(this, name);
}

void Script::invoke(std::string_view method, float delay_s) {
  invoke_repeating(method, delay_s, -1);
}

void Script::invoke_repeating(std::string_view method, float first_delay_s, float period_s) {
  const MethodInfo* m = type().method(method);
  if (!m) {
    Engine::current().report_error(type().name + " has no method " + std::string(method));
    return;
  }
  // The lambda outlives this call, so it keeps its own copy of the name instead of the view. m
  // stays valid because registered types are not removed.
  Engine::current().scheduler().invoke(
      this, std::string(method),
      [this, m, name = std::string(method)] {
        if (!m->call(*this, {})) report_wrong_arg(*this, name, {});
      },
      first_delay_s, period_s);
}

void Script::cancel_invoke(std::string_view method) {
  Engine::current().scheduler().cancel_invoke(this, method);
}
bool Script::is_invoking(std::string_view method) const {
  return Engine::current().scheduler().is_invoking(this, method);
}

}  // namespace engine
