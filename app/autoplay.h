#pragma once
// The bot: plays a room to its end through pointer events alone, as a finger would. It reads the
// scene (objects, their places, their scripts' fields) to decide, but never calls game operations.
#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace app {

struct AutoplayResult {
  int room = 0;
  int done = 0;
  int total = 0;
  float seconds = 0;  // virtual seconds from the room's start to its last task
  bool completed = false;
  std::string stuck;  // what the bot could not do, when it gave up
};

class Autoplay {
 public:
  Autoplay(engine::Engine& engine, std::function<void(int frames)> step)
      : engine_(engine), step_(std::move(step)) {}

  // Opens the room and plays it to its end.
  AutoplayResult play_room(int room);
  // Plays the room that is open now to its end.
  AutoplayResult finish_room();

 private:
  bool act_on_tutorial();
  bool act_on_next_task();
  void settle();
  void tap(engine::Vec3 world);
  void drag(engine::Vec3 from, engine::Vec3 to);

  engine::Engine& engine_;
  std::function<void(int)> step_;
  int attempts_ = 0;
};

// "room 1: 24/24 tasks in 61.3 s" (or "… gave up: <why>").
std::string describe(const AutoplayResult& r);

}  // namespace app
