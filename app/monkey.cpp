#include "app/monkey.h"

#include <cctype>
#include <exception>
#include <sstream>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_reach.h"
#include "app/stuck_watch.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/engagement/daily_rewards.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/parental_gate.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/grown_ups.h"

namespace app {
namespace {

constexpr int kCheckEvery = 250;
constexpr int kPopUpOpens = 40;  // frames, for a popup to come up and take presses

template <class T>
T* pick(std::vector<T*>& from, std::mt19937_64& random) {
  // Must come first: with an empty list, size() - 1 would wrap round to a huge upper bound.
  if (from.empty()) return nullptr;
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

}  // namespace

std::string describe(const MonkeyResult& r, std::uint64_t seed) {
  if (r.violation.empty()) return "monkey: " + std::to_string(r.events) + " events, 0 violations";
  return "monkey: seed " + std::to_string(seed) + ", event " + std::to_string(r.events) + ": " +
         r.violation;
}

std::string describe_screens(const MonkeyResult& r) {
  std::string line;
  for (const auto& [screen, times] : r.screens)
    line += (line.empty() ? "" : ", ") + screen + " " + std::to_string(times);
  return "monkey: seen " + line;
}

Monkey::Monkey(engine::Engine& engine, std::function<void(int)> step, std::uint64_t seed)
    : engine_(engine), step_(std::move(step)), random_(seed) {}

MonkeyResult Monkey::run(int events) {
  StuckWatch watch;
  MonkeyResult r;
  try {
    while (r.events < events) {
      // Counted before it is sent, so that the number in a report includes the event that failed,
      // even when it throws.
      ++r.events;
      one_event();
      note_screen(r);
      r.violation = watch.observe(engine_);
      if (r.violation.empty() && r.events % kCheckEvery == 0) r.violation = watch.check(engine_);
      if (!r.violation.empty()) return r;
    }
    r.violation = watch.check(engine_);
  } catch (const std::exception& e) {
    // An exception from the game counts as a violation, so it is reported with its seed and event
    // number like any other.
    r.violation = std::string("error: ") + e.what();
  }
  return r;
}

void Monkey::note_screen(MonkeyResult& r) {
  std::set<std::string> now = showing();
  for (const std::string& name : now)
    if (!showing_.contains(name)) ++r.screens[name];
  showing_ = std::move(now);
}

std::set<std::string> Monkey::showing() const {
  std::set<std::string> up;
  const std::string& scene = engine_.scene_name();
  up.insert(scene == "Room" ? "Room " + std::to_string(game::GameData::CurrentLevel) : scene);
  if (!game::MenuManager::activeMenu.empty()) up.insert(game::MenuManager::activeMenu);
  if (game::ParentalGate::Showing()) up.insert("PopUpParentalGate");
  // The calendar is no popup of the menus: it shows by its own animation.
  for (const game::DailyRewards* d : engine_.find_objects_of_type<game::DailyRewards>())
    if (d->PanelShowing()) up.insert("DailyReward");
  return up;
}

// Both ends are included, which is why any_point passes the screen size minus one.
int Monkey::between(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random_);
}

void Monkey::frames(int n) {
  step_(n);
}

engine::Vec2 Monkey::any_point() {
  return {static_cast<float>(between(0, engine_.screen_width() - 1)),
          static_cast<float>(between(0, engine_.screen_height() - 1))};
}

// Mostly what a child aims at (buttons and things on the menus, things to tidy in a room), often
// anywhere, now and then the back key or a pause.
void Monkey::one_event() {
  if (walking_off_) return wait_a_second();
  // The child opens the grown-ups' check; now and then a grown-up nearby answers it, and the
  // child plays on in the grown-ups' settings or with the link it opened.
  if (game::ParentalGate::Showing() && between(1, 100) <= 40 && answer_gate()) return;
  // And now and then one opens the grown-ups' settings on the home screen to change a switch.
  if (engine_.scene_name() == "Home" && game::MenuManager::activeMenu.empty() &&
      !game::ParentalGate::Showing() && between(1, 100) <= 10 && visit_grown_ups())
    return;
  const bool room = engine_.scene_name() == "Room";
  // Now and then a grown-up plays the rest of the room (through the screen as well), so that the
  // monkey also reaches the room's end, its popups and the later rooms.
  if (room && !game::RoomScene::bPause && game::MenuManager::activeMenu.empty()) {
    const int chance = between(1, 1000);
    if (chance <= 5) {
      Autoplay(engine_, step_).finish_room();
      return;
    }
    if (chance <= 8 && !game::GrownUps::RelaxedPlay() && !game::Tutorial::bTutorial) {
      walking_off_ = true;
      still_s_ = 0;
      return wait_a_second();
    }
  }
  const int roll = between(1, 100);
  if (roll <= (room ? 8 : 40) && tap_something()) return;
  if (roll <= (room ? 45 : 40) && drag_item_home()) return;
  if (roll <= (room ? 60 : 40) && drag_tool()) return;
  if (roll <= 75) return tap(any_point());
  if (roll <= 88) return drag(any_point(), any_point(), between(1, 20));
  if (roll <= 93) {
    engine::input().push_back_key();
    return frames(between(1, 10));
  }
  frames(between(10, 120));
}

// The child has walked off, and the room's clock runs out: the time bonus offer, and after it
// the failed room. A second at a time, so that the watch sees the whole wait. It ends when a
// popup opens, the scene changes or the clock stays still.
void Monkey::wait_a_second() {
  constexpr int kStillLimit_s = 10;  // the room's start and a last effect hold the clock a little
  const int before = game::GameData::TimeLeft;
  frames(60);
  still_s_ = game::GameData::TimeLeft == before ? still_s_ + 1 : 0;
  walking_off_ = engine_.scene_name() == "Room" && game::MenuManager::activeMenu.empty() &&
                 still_s_ < kStillLimit_s;
}

// Through the settings popup and the check, as a grown-up does it.
bool Monkey::visit_grown_ups() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  for (const char* button : {"Canvas/TopBar/BtnSettings",
                             "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/BtnGrownUps"}) {
    const engine::SceneObject* b = engine_.find(button);
    if (!b) return true;
    tap(cam->world_to_screen(b->world_position()));
    frames(kPopUpOpens);
  }
  if (game::ParentalGate::Showing()) answer_gate();
  return true;
}

// Reads the sum off the check, as a grown-up would, and presses its digits; false while the
// check rests after wrong answers and shows no sum.
bool Monkey::answer_gate() {
  const engine::Camera* cam = engine::Camera::main();
  game::ParentalGate* gate = game::ParentalGate::Showing();
  engine::SceneObject& body = gate->object();
  const engine::SceneObject* question = body.find_child("AnimationHolder/Body/Question");
  const engine::Text* text = question ? question->get_component<engine::Text>() : nullptr;
  if (!cam || !text) return false;
  std::istringstream sum(text->text);
  int a = 0, b = 0;
  if (!(sum >> a)) return false;
  while (sum && !std::isdigit(sum.peek()))
    sum.get();
  if (!(sum >> b)) return false;
  for (const char digit : std::to_string(a * b)) {
    // A press may have closed the check (a finger that slipped onto its close button).
    if (game::ParentalGate::Showing() != gate) return true;
    const engine::SceneObject* key =
        body.find_child(std::string("AnimationHolder/Body/Key") + digit);
    if (!key) return true;
    tap(cam->world_to_screen(key->world_position()));
  }
  return true;
}

void Monkey::tap(engine::Vec2 at) {
  engine::input().push({engine::PointerPhase::down, at, 0});
  frames(between(1, 4));
  release(at);
}

void Monkey::release(engine::Vec2 at) {
  engine::input().push({engine::PointerPhase::up, at, 0});
  frames(between(1, 30));
}

void Monkey::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  engine::input().push({engine::PointerPhase::down, from, 0});
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    // Runs up to exactly 1, so the last move lands on the end point: with 4 steps, 0.25, 0.5,
    // 0.75, 1.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::input().push({engine::PointerPhase::move, from + (to - from) * t, 0});
    frames(1);
  }
  release(to);
}

// Back and forth over a spot, as with a duster.
void Monkey::rub(engine::Vec2 from, engine::Vec2 over) {
  engine::input().push({engine::PointerPhase::down, from, 0});
  frames(1);
  // Scaled from the drag threshold, so that the strokes are wide enough to count as dragging. Each
  // move lands up to this far from the spot on either axis.
  const float reach = 3 * engine::drag_threshold_px();
  const int moves = between(4, 40);
  for (int i = 0; i < moves; ++i) {
    const engine::Vec2 at =
        over + engine::Vec2{static_cast<float>(between(-100, 100)) / 100 * reach,
                            static_cast<float>(between(-100, 100)) / 100 * reach};
    engine::input().push({engine::PointerPhase::move, at, 0});
    frames(between(1, 3));
  }
  // Lifts where the last stroke ended, so the release adds no jump of its own.
  release(engine::input().pointer_position());
}

bool Monkey::tap_something() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  // Buttons under a popup's dim or behind another button are passed over, as a child aims at
  // what shows on top; so is what lies off the screen (a hidden panel waits below it).
  const Reach reach(engine_);
  const engine::PointerRouter::Survey survey(engine::pointer_router());
  const auto at = [&](const engine::SceneObject& o) {
    return cam->world_to_screen(o.world_position());
  };
  std::vector<engine::SceneObject*> targets;
  for (engine::Button* b : engine_.find_objects_of_type<engine::Button>()) {
    if (!b->enabled()) continue;
    const engine::Vec2 p = at(b->object());
    if (reach.on_screen(p) && reach.lands_on(p, b->object())) targets.push_back(&b->object());
  }
  for (game::Item* i : engine_.find_objects_of_type<game::Item>())
    if (i->enabled() && reach.on_screen(at(i->object()))) targets.push_back(&i->object());
  engine::SceneObject* target = pick(targets, random_);
  if (!target) return false;
  tap(at(*target));
  return true;
}

bool Monkey::drag_item_home() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  std::vector<game::Item*> items;
  // Finished items and items without an end position are left out, as there is nowhere to drag
  // them.
  for (game::Item* i : engine_.find_objects_of_type<game::Item>())
    if (i->enabled() && !i->bTaskCompleted && i->EndPosition.get()) items.push_back(i);
  game::Item* item = pick(items, random_);
  if (!item) return false;
  const engine::Vec2 from = cam->world_to_screen(item->object().world_position());
  const engine::Vec2 to = cam->world_to_screen(item->EndPosition->world_position());
  drag(from, to, between(2, 25));
  return true;
}

bool Monkey::drag_tool() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  std::vector<game::CleaningTool*> tools = engine_.find_objects_of_type<game::CleaningTool>();
  std::vector<game::Item*> items = engine_.find_objects_of_type<game::Item>();
  game::CleaningTool* tool = pick(tools, random_);
  game::Item* item = pick(items, random_);
  if (!tool || !item) return false;
  rub(cam->world_to_screen(tool->object().world_position()),
      cam->world_to_screen(item->object().world_position()));
  return true;
}

}  // namespace app
