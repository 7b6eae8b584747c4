#pragma once
// The monkey: random presses, drags, taps and back presses that go through the game's own screens
// and buttons, from the splash on, while a watch checks that the game never gets stuck.
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "engine/core/engine.h"

namespace app {

struct MonkeyResult {
  int events = 0;                 // events sent, the one that broke a rule included
  std::string violation;          // the broken rule; empty when every check held
  std::set<std::string> screens;  // scenes ("Room 3" for a room) and popups seen open
};

// One line for the end of a run: "monkey: N events, 0 violations" or the seed, event and rule.
std::string describe(const MonkeyResult& r, std::uint64_t seed);
// "monkey: seen Home, Map, PopUpPause, Room 1, …".
std::string describe_screens(const MonkeyResult& r);

class Monkey {
 public:
  Monkey(engine::Engine& engine, std::function<void(int frames)> step, std::uint64_t seed);
  MonkeyResult run(int events);

 private:
  void one_event();
  void note_screen(MonkeyResult& r) const;
  void tap(engine::Vec2 at);
  void drag(engine::Vec2 from, engine::Vec2 to, int steps);
  void rub(engine::Vec2 from, engine::Vec2 over);
  void release(engine::Vec2 at);
  void frames(int n);
  engine::Vec2 any_point();
  bool tap_something();
  bool drag_item_home();
  bool drag_tool();
  int between(int lo, int hi);

  engine::Engine& engine_;
  std::function<void(int)> step_;
  std::mt19937_64 random_;
};

}  // namespace app
