#pragma once
// The bot: plays a room to its end as a child's finger would, through pointer events alone, at
// points on the screen that no UI covers. It reads the scene (objects, their places, their
// scripts' fields) to decide, but never calls game operations. Popups and adverts that cover the
// room it closes through their buttons; the room's end it sees as a player does, by its popup.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/autoplay_reach.h"
#include "engine/core/engine.h"

namespace game {
class Item;
class CleaningTool;
}  // namespace game

namespace app {

struct AutoplayResult {
  int room = 0;
  int done = 0;
  int total = 0;
  float seconds = 0;  // virtual seconds from the start of play to the last task
  // Every task done, the completed (or win) popup open, and the next room unlocked.
  bool completed = false;
  std::string stuck;  // why the bot stopped, when it did
};

class Autoplay {
 public:
  Autoplay(engine::Engine& engine, std::function<void(int frames)> step)
      : engine_(engine), step_(std::move(step)), reach_(engine) {}

  // Seconds the bot waits after each task it completes, as a child looks around before the next.
  float task_gap_s = 0;

  // Plays the room that is open now until its end popup is open.
  AutoplayResult finish_room();
  // Presses the completed popup's Next button and waits for the next room; "" or why not.
  std::string press_next();

 private:
  // Each returns "" once it has acted (or waited), or why nothing can be done.
  std::string play_tasks();
  std::string act_on_tutorial();
  std::string act_on_next_task();
  std::string await_end_popup(int room);
  // An advert or popup over the room: true while there is one; `why` is set when it cannot go.
  bool clear_cover(std::string& why);
  bool busy() const;

  // One try at a task; "" once done, else why it cannot be tried.
  std::string try_clean(game::Item& dirt, game::CleaningTool& tool);
  std::string tap_then(game::Item& task, engine::Vec2 take, engine::Vec3 goal, float slack);
  std::string try_tap(game::Item& item);
  std::string try_carry(game::Item& item, engine::Vec3 goal, float slack);
  bool tried_too_often(const game::Item& item, std::string& why);

  // On a zoomed room (app/autoplay_pan.cpp): whether `p` shows clear of the UI and the edges; a
  // point where a press reaches nothing; panning until `world` is in clear view (true once it
  // is); and carrying `item`, pressed at `from`, to a goal out of view by holding it at an edge.
  bool in_clear_view(engine::Vec2 p) const;
  std::optional<engine::Vec2> empty_spot() const;
  bool look_at(engine::Vec3 world);
  std::string carry_beyond_view(game::Item& item, engine::Vec2 from, engine::Vec3 goal,
                                float slack);

  void tap(engine::Vec2 at);
  void drag(engine::Vec2 from, engine::Vec2 to);
  float now() const { return engine_.clock().time_s(); }

  engine::Engine& engine_;
  std::function<void(int)> step_;
  Reach reach_;
  std::map<const game::Item*, int> tries_;
  float cover_since_ = -1, busy_since_ = -1;
};

// "room 1: 24/24 tasks in 61.3 s" (or "… gave up: <why>").
std::string describe(const AutoplayResult& r);

}  // namespace app
