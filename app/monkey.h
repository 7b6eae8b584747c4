#pragma once
// The monkey: random presses, drags, taps and back presses that go through the game's own screens
// and buttons, from the splash on, while a watch checks that the game never gets stuck.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/core/engine.h"

namespace app {

struct MonkeyResult {
  int events = 0;         // events sent, the one that broke a rule included
  std::string violation;  // the broken rule; empty when every check held
  // Scenes ("Room 3" for a room), popups, the daily reward and the grown-ups' check, by how
  // often each came up.
  std::map<std::string, int> screens;
};

// One line for the end of a run: "monkey: N events, 0 violations" or the seed, event and rule.
std::string describe(const MonkeyResult& r, std::uint64_t seed);
// "monkey: seen Home 2, Map 5, PopUpPause 3, Room 1 1, …": each name and how often it came up.
std::string describe_screens(const MonkeyResult& r);

class Monkey {
 public:
  Monkey(engine::Engine& engine, std::function<void(int frames)> step, std::uint64_t seed);
  MonkeyResult run(int events);

 private:
  void one_event();
  void note_screen(MonkeyResult& r);
  std::set<std::string> showing() const;
  void tap(engine::Vec2 at);
  void drag(engine::Vec2 from, engine::Vec2 to, int steps);
  void rub(engine::Vec2 from, engine::Vec2 over);
  void release(engine::Vec2 at);
  void frames(int n);
  engine::Vec2 any_point();
  bool tap_something();
  bool drag_item_home();
  bool drag_tool();
  void wait_a_second();
  bool answer_gate();
  bool visit_grown_ups();
  int between(int lo, int hi);

  engine::Engine& engine_;
  std::function<void(int)> step_;
  std::mt19937_64 random_;
  std::set<std::string> showing_;  // what was up after the last event
  bool walking_off_ = false;       // nobody touches the room until its time is up
  int still_s_ = 0;                // seconds the room's clock has not moved while walked off
};

}  // namespace app
