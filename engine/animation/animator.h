#pragma once
// An animator described in data: states with a length and property tracks (position, scale,
// rotation, alpha, colour, active), transitions on named triggers and bools, and events that call a
// named method at a time of a state. The description is a resource ("Animations/Panel"):
//
//   { "default": "Closed", "bools": { "bPointerIn": false },
//     "states": [
//       { "name": "Closed", "length": 0 },
//       { "name": "Open", "length": 0.3, "loop": false,
//         "tracks": [ { "path": "Panel", "property": "scale", "keys": [[0, 0], [0.3, 1]] },
//                     { "property": "alpha", "keys": [[0, 0], [0.3, 1]] },
//                     { "path": "Panel/Icon", "property": "color", "keys": [[0, "#ffffff00"]] },
//                     { "path": "Glow", "property": "active", "keys": [[0, false], [0.2, true]] }
//                     ],
//         "events": [ { "time": 0.3, "method": "MenuOpened", "arg": 1 } ] } ],
//     "transitions": [ { "from": "Closed", "to": "Open", "trigger": "tOpen" },
//                      { "from": "*", "to": "Closed", "trigger": "tClose" },
//                      { "from": "Open", "to": "Idle", "exit": true },
//                      { "from": "Idle", "to": "Pressed", "bool": "bPointerIn", "value": true } ] }
//
// Properties: position.x, position.y, scale.x, scale.y, scale (both), rotation, alpha (an overlay
// group's, else the colour's of a graphic or sprite renderer), color, active (steps, no blend).
// Keys blend linearly; a track's path is below the animator's object (none: the object itself).
// A state's length defaults to its last key or event. Each frame the first transition in file
// order whose conditions all hold is taken (a trigger it names is consumed; "exit" holds once the
// state has run its length); a trigger no transition takes stays set until reset. Events call
// the method on the animator's object. An animator shown again starts over in its default state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

struct AnimatorController;  // the parsed description, shared by every animator that uses it

class Animator : public Component {
 public:
  std::string controller;  // resource path of the description
  float speed = 1;

  static void describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller).field("speed", &Animator::speed);
  }

  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool trigger_set(std::string_view name) const;
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  // Jumps to the state at its start.
  void play(std::string_view state);
  const std::string& current_state() const { return state_; }
  // Length in seconds of the current state (0 when there is none).
  float current_state_length() const;
  float state_time() const { return time_; }

  // Reads the description ahead of the first showing, which would otherwise read it in its own
  // frame; the animator itself is left as it is. True when a file was read. A broken description
  // is left to be reported when the animator wakes.
  bool read_ahead() const;

  void awake() override;
  void update() override;
  void on_enable() override;
  void on_disable() override;

 private:
  bool ensure_loaded();
  void enter(int state);
  bool take_transition();
  void fire_events(float from, float to, bool inclusive);
  void sample();
  void reset_to_default();

  std::shared_ptr<const AnimatorController> data_;
  std::string state_;
  float time_ = 0;
  int state_index_ = -1;
  bool fresh_ = false;  // entered since the last update: events at time 0 still due
  bool was_disabled_ = false;
  std::uint64_t generation_ = 0;  // counts state entries, so an event that jumps ends the update
  std::map<std::string, bool, std::less<>> triggers_, bools_;
};

}  // namespace engine
