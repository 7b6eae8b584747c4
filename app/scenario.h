#pragma once
// The scenario runner: end-to-end cases as a player would do them, one step per line.
//
//   room 1                      start room 1 (through the "Room" scene)
//   load Home                   load a scene by name
//   wait 2.5                    let virtual seconds pass
//   tap Canvas/TopBar/BtnPause  tap an object (its world position) or a point "@x,y" (world units)
//   drag ImageBG/Room1/A27/Sock1 ImageBG/Room1/E11 [steps]   the point pressed ends on the end
//   press PATH | move PATH [steps] | release   a finger held down, moved, lifted
//   finger N down PATH|@x,y | finger N move PATH|@x,y [steps] | finger N up
//                               one of four fingers (N from 1 to 4) at once, each lifted where it
//                               is, through the platform's touch events as a screen gives them
//   finish                      let the bot play the open room to its end
//   back                        press the back key
//   print GameData.CompletedTasks | print text PATH | print active PATH | print log | print
//   routines expect GameData.CompletedTasks 3 | expect text PATH 0:45 | expect active PATH true
//   screenshot docs/room1.png
//
// Steps are 1 to 3600 frames (12 by default). Blank lines and lines starting with "#" are
// skipped. The run stops at the first failing step with one line naming it ("step 4 (tap Foo): no
// active object at Foo"): a bad number, a missing or an extra argument is a failing step.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace app {

struct ScenarioHooks {
  std::function<void(int frames)> step;                     // runs frames on the virtual clock
  std::function<bool(const std::string& file)> screenshot;  // false when it could not be written
  // A touch as the platform takes it (engine::Platform::touch); finger steps fail without it.
  std::function<void(engine::PointerPhase, std::int64_t finger, float x, float y)> touch;
};

class ScenarioRunner {
 public:
  ScenarioRunner(engine::Engine& engine, ScenarioHooks hooks, std::ostream& out)
      : engine_(engine), hooks_(std::move(hooks)), out_(out) {}

  // True when every step passed; otherwise `failure` holds the one line naming the step.
  bool run(std::istream& in, std::string& failure);

 private:
  void run_step(const std::string& verb, std::istringstream& args);
  std::string value_of(const std::string& what, std::istringstream& args);
  void finger_step(std::istringstream& args);
  void touch(engine::PointerPhase phase, int finger, engine::Vec2 screen);
  // Moves the held finger in `steps` frames; returns where it ended.
  engine::Vec2 slide(engine::Vec2 from, engine::Vec2 to, int steps);

  engine::Engine& engine_;
  ScenarioHooks hooks_;
  std::ostream& out_;
  std::size_t log_seen_ = 0;
  std::array<engine::Vec2, 5> fingers_{};  // where each numbered finger is
};

// A GameData field or a class-wide flag by its name ("GameData.TimeLeft", "RoomScene.bPause"),
// as text; nothing when the name is unknown.
std::optional<std::string> game_value(const std::string& name);

}  // namespace app
