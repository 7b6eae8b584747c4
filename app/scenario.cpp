/*
 * Plays a script of player steps against a running engine. For each line, run splits off the verb
 * and run_step reads the rest from the same stream, so arguments are consumed strictly left to
 * right. Steps that act push input or ask for a scene, then run frames through the step hook,
 * since nothing advances between steps by itself. The single pointer goes through engine::input(),
 * while numbered fingers go through the touch hook and are remembered in fingers_. Helpers report
 * bad input by throwing, and run turns the first exception into the failure line.
 */
#include "app/scenario.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/autoplay.h"
#include "engine/core/content_error.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/state/game_data.h"

namespace app {
namespace {

struct StepFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string next(std::istringstream& args, const char* what) {
  std::string s;
  if (!(args >> s)) throw StepFailure(std::string("missing ") + what);
  return s;
}

// The bounds are cut to whole numbers for the message, so pass limits that have no fraction.
std::string range(const char* what, float lo, float hi, const std::string& text) {
  return std::string("wants ") + what + " from " + std::to_string(static_cast<int>(lo)) + " to " +
         std::to_string(static_cast<int>(hi)) + ", got '" + text + "'";
}

// A number step argument within [lo, hi]; a clear failure for "x", "nan" or "1e99".
float number(const std::string& text, const char* what, float lo, float hi) {
  std::istringstream in(text);
  float value = 0;
  // The eof test rejects "12x", where reading stops at the x. The range test is written as a
  // negation because comparisons with NaN are false, so NaN fails it too.
  if (!(in >> value) || !in.eof() || !(value >= lo && value <= hi))
    throw StepFailure(range(what, lo, hi, text));
  return value;
}
// The same `what` names a missing word ("missing seconds") and one out of range ("wants seconds
// from 0 to 3600").
float number(std::istringstream& args, const char* what, float lo, float hi) {
  return number(next(args, what), what, lo, hi);
}

// A whole number within [lo, hi], or `fallback` when the line has no more arguments.
int whole(std::istringstream& args, const char* what, int lo, int hi, int fallback) {
  std::string text;
  // The fallback is returned without a range check, so a caller can pass a value outside lo to hi
  // to detect a missing argument.
  if (!(args >> text)) return fallback;
  const float value = number(text, what, static_cast<float>(lo), static_cast<float>(hi));
  // With "2.5" the cast gives 2, which differs from 2.5, so the step fails instead of rounding.
  if (static_cast<float>(static_cast<int>(value)) != value)
    throw StepFailure(range(what, static_cast<float>(lo), static_cast<float>(hi), text));
  return static_cast<int>(value);
}

// Steps of a drag or a move: up to a minute of frames.
int steps_of(std::istringstream& args) {
  return whole(args, "steps", 1, 3600, 12);
}

// Called before a step pushes input or runs frames, so a line with a stray word fails without
// having acted.
void no_more(std::istringstream& args) {
  std::string extra;
  if (args >> extra) throw StepFailure("unexpected '" + extra + "'");
}

// Turns a target into screen coordinates as they are at this moment; the result does not follow an
// object or camera that moves later.
engine::Vec2 screen_point(engine::Engine& engine, const std::string& target) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw StepFailure("no main camera");
  if (!target.empty() && target[0] == '@') {
    float x = 0, y = 0;
    char comma = 0;
    std::istringstream in(target.substr(1));
    // All of the text must be used: "@1.5,2" passes, while "@1;2" fails on the separator and
    // "@1,2z" on the leftover letter.
    if (!(in >> x >> comma >> y) || comma != ',' || !(in >> std::ws).eof() || !std::isfinite(x) ||
        !std::isfinite(y))
      throw StepFailure("bad point " + target);
    return cam->world_to_screen({x, y, 0});
  }
  engine::SceneObject* o = engine.find(target);
  if (!o) throw StepFailure("no active object at " + target);
  return cam->world_to_screen(o->world_position());
}

}  // namespace

// Takes from args only the words that name the value. What follows is left to the caller: print
// rejects it, expect reads it as the wanted text.
std::string ScenarioRunner::value_of(const std::string& what, std::istringstream& args) {
  if (what == "text") {
    const std::string path = next(args, "a path");
    engine::SceneObject* o = engine_.find(path);
    auto* label = o ? o->get_component<engine::Text>() : nullptr;
    if (!label) throw StepFailure("no active text at " + path);
    return label->text;
  }
  if (what == "active") {
    const std::string path = next(args, "a path");
    return engine_.find(path) ? "true" : "false";
  }
  if (what == "routines") {
    std::string all;
    for (const auto& line : engine_.scheduler().describe())
      all += (all.empty() ? "" : "; ") + line;
    return all;
  }
  if (auto v = game_value(what)) return *v;
  throw StepFailure("unknown value " + what);
}

void ScenarioRunner::run_step(const std::string& verb, std::istringstream& args) {
  // Rounds up to whole frames at 60 a second: 2.5 s gives 150.999, cut to 150, and 0.01 s gives
  // 1.599, cut to 1. Zero seconds runs no frames.
  auto frames_for = [](float seconds) { return static_cast<int>(seconds * 60.0f + 0.999f); };
  if (verb == "room") {
    constexpr int kRooms = game::GameData::kLastRoom;
    const float room_value = number(args, "a room number", 1, kRooms);
    no_more(args);
    const int room = static_cast<int>(room_value);
    if (static_cast<float>(room) != room_value)
      throw StepFailure("rooms are 1 to " + std::to_string(kRooms));
    game::GameData::ChooseRoom(room);
    engine_.load_scene("Room");
    // The scene changes at the end of the first frame and the room is built in the second: until
    // then the task counts are the last room's.
    hooks_.step(2);
  } else if (verb == "load") {
    const std::string scene = next(args, "a scene name");
    no_more(args);
    engine_.load_scene(scene);
    hooks_.step(1);
  } else if (verb == "wait") {
    const float seconds = number(args, "seconds", 0, 3600);
    no_more(args);
    hooks_.step(frames_for(seconds));
  } else if (verb == "tap") {
    const engine::Vec2 at = screen_point(engine_, next(args, "a target"));
    no_more(args);
    // Press and release are pushed in separate frames, both at the point found before the press,
    // even if the object moves in between.
    engine::input().push({engine::PointerPhase::down, at, 0});
    hooks_.step(1);
    engine::input().push({engine::PointerPhase::up, at, 0});
    hooks_.step(1);
  } else if (verb == "drag") {
    const engine::Vec2 from = screen_point(engine_, next(args, "a start"));
    // Both ends are worked out before the press, so whatever the drag itself moves cannot shift
    // its destination.
    const engine::Vec2 to = screen_point(engine_, next(args, "an end"));
    const int steps = steps_of(args);
    no_more(args);
    engine::input().push({engine::PointerPhase::down, from, 0});
    hooks_.step(1);
    const engine::Vec2 end = slide(from, to, steps);
    engine::input().push({engine::PointerPhase::up, end, 0});
    hooks_.step(1);
  } else if (verb == "press" || verb == "release") {
    // A release happens wherever the pointer is now and reads no target, so a path after "release"
    // fails as an extra word.
    const engine::Vec2 at = verb == "release" ? engine::input().pointer_position()
                                              : screen_point(engine_, next(args, "a target"));
    no_more(args);
    engine::input().push(
        {verb == "press" ? engine::PointerPhase::down : engine::PointerPhase::up, at, 0});
    hooks_.step(1);
  } else if (verb == "move") {
    const engine::Vec2 to = screen_point(engine_, next(args, "a target"));
    const int steps = steps_of(args);
    no_more(args);
    slide(engine::input().pointer_position(), to, steps);
  } else if (verb == "finger") {
    finger_step(args);
  } else if (verb == "finish") {
    no_more(args);
    const AutoplayResult r = Autoplay(engine_, hooks_.step).finish_room();
    // The result is printed before the check, so the output has it even when the step fails.
    out_ << describe(r) << "\n";
    if (!r.completed) throw StepFailure("the room could not be finished: " + r.stuck);
  } else if (verb == "back") {
    no_more(args);
    engine::input().push_back_key();
    hooks_.step(1);
  } else if (verb == "print") {
    const std::string what = next(args, "what to print");
    if (what == "log") {
      no_more(args);
      // Memory holds the newest lines only: those let go before now are passed over.
      const auto& lines = engine::log().lines();
      // Number of the oldest line still held. With 120 written and 100 held it is 20, so a
      // log_seen_ of 5 jumps to 20 and ends at 120; the next print starts there.
      const std::size_t first = engine::log().written() - lines.size();
      for (log_seen_ = std::max(log_seen_, first); log_seen_ < first + lines.size(); ++log_seen_)
        out_ << lines[log_seen_ - first] << "\n";
    } else {
      const std::string value = value_of(what, args);
      no_more(args);
      out_ << what << " = " << value << "\n";
    }
  } else if (verb == "expect") {
    const std::string what = next(args, "what to expect");
    const std::string actual = value_of(what, args);
    std::string wanted;
    // The wanted text is the rest of the line, inner and trailing spaces included, and is compared
    // as text: "3" does not match "3.0".
    std::getline(args >> std::ws, wanted);
    if (actual != wanted)
      throw StepFailure("expected " + what + " to be " + wanted + ", it is " + actual);
  } else if (verb == "screenshot") {
    const std::string file = next(args, "a file");
    no_more(args);
    hooks_.step(1);
    // An unset hook is tested first because calling an empty std::function throws.
    if (!hooks_.screenshot || !hooks_.screenshot(file))
      throw StepFailure("could not write " + file);
  } else {
    throw StepFailure("unknown step " + verb);
  }
}

void ScenarioRunner::finger_step(std::istringstream& args) {
  // 0 lies outside the allowed 1 to 4, so it can only mean that the number was missing.
  const int n = whole(args, "a finger", 1, 4, 0);
  if (n == 0) throw StepFailure("missing a finger");
  const std::string action = next(args, "down, move or up");
  if (action == "down") {
    const engine::Vec2 at = screen_point(engine_, next(args, "a target"));
    no_more(args);
    touch(engine::PointerPhase::down, n, at);
  } else if (action == "move") {
    // A copy, because touch overwrites this entry on every step and the path must be measured from
    // the fixed start.
    const engine::Vec2 from = fingers_[static_cast<std::size_t>(n)];
    const engine::Vec2 to = screen_point(engine_, next(args, "a target"));
    const int steps = steps_of(args);
    no_more(args);
    for (int i = 1; i <= steps; ++i)
      touch(engine::PointerPhase::move, n,
            from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  } else if (action == "up") {
    no_more(args);
    touch(engine::PointerPhase::up, n, fingers_[static_cast<std::size_t>(n)]);
  } else {
    throw StepFailure("wants down, move or up, got '" + action + "'");
  }
}

// Sends one touch as fractions of the screen with y flipped, then runs a frame. On an 800 by 600
// screen, (200, 150) becomes (0.25, 0.75). The unscaled point is stored so that a later move or up
// starts from it.
void ScenarioRunner::touch(engine::PointerPhase phase, int finger, engine::Vec2 screen) {
  if (!hooks_.touch) throw StepFailure("no touch screen here");
  const float w = static_cast<float>(engine_.screen_width());
  const float h = static_cast<float>(engine_.screen_height());
  hooks_.touch(phase, finger, screen.x / w, 1 - screen.y / h);
  fingers_[static_cast<std::size_t>(finger)] = screen;
  hooks_.step(1);
}

engine::Vec2 ScenarioRunner::slide(engine::Vec2 from, engine::Vec2 to, int steps) {
  // Counting from 1 skips the start point, where the pointer already is, and makes the last t
  // exactly 1, so the final move lands on `to`.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::input().push({engine::PointerPhase::move, from + (to - from) * t, 0});
    hooks_.step(1);
  }
  return to;
}

bool ScenarioRunner::run(std::istream& in, std::string& failure) {
  std::string line;
  // Skipped lines are counted too, so the number in the failure is the line's place in the script.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream args(line);
    std::string verb;
    args >> verb;
    try {
      // Any std::exception ends the run here, including those thrown by the engine or game during
      // a step, not just StepFailure.
      run_step(verb, args);
    } catch (const std::exception& e) {
      failure = "step " + std::to_string(number) + " (" + line.substr(first) + "): " + e.what();
      return false;
    }
  }
  return true;
}

}  // namespace app
