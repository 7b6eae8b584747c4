#pragma once
// Base of the game's scripts: a component with timed routines, delayed and repeating calls and
// named messages. Everything runs on the frame loop's one thread.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {

class Script : public Component {
 public:
  // Starts `routine` under `name`; it runs up to its first wait inside this call.
  void start_routine(std::string name, Routine routine);
  // Starts the routine registered under `name` (TypeBuilder::routine).
  void start_routine(std::string_view name);
  // Stops only the routines this script started under `name`.
  void stop_routine(std::string_view name);
  void stop_all_routines();
  bool is_routine_running(std::string_view name) const;

  // Calls the registered method `method` once after `delay_s` seconds of scaled time.
  void invoke(std::string_view method, float delay_s);
  // Calls it after `first_delay_s`, then every `period_s`; a first delay of 0 means the next frame.
  void invoke_repeating(std::string_view method, float first_delay_s, float period_s);
  void cancel_invoke(std::string_view method = {});
  bool is_invoking(std::string_view method) const;

  SceneObject& game_object() const { return object(); }
};

}  // namespace engine
