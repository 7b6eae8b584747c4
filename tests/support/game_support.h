#pragma once
// Starting the real game in the harness: class-wide state as at program start, the persistent
// objects of the first scene, then a room.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/content_error.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "game/audio/sound_manager.h"
#include "game/engagement/ads_manager.h"
#include "game/fresh_process.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/navigation/escape_button_manager.h"
#include "game/navigation/intro_loading.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/parental_gate.h"
#include "game/register_scripts.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/items_data.h"
#include "support/state_seams.h"
#include "support/test_support.h"

namespace test_support {

inline engine::Harness::Options game_options() {
  game::register_scripts();
  game::ResetClassState();
  return options();
}

// Opens `scene` as a later scene of the run: the persistent objects (sound, back key) of the
// first scene are there.
inline void open_scene(engine::Harness& h, const std::string& scene) {
  h.load_scene("Intro");
  h.step();
  h.load_scene(scene);
  h.step();
}

// Opens room `room` as the command line's --room does; `tutorial_done` stores the tutorial as
// completed first, as for a returning player.
inline void start_room(engine::Harness& h, int room, bool tutorial_done = true) {
  if (tutorial_done) h.settings().set_int("TUTORIAL", 1);
  game::IntroLoading::StartInRoom(room);
  h.load_scene("Intro");
  h.step(2);
}

// Lets the room's countdown run, as for a player who waits, until `seconds` are left.
inline void run_clock_to(engine::Harness& h, int seconds) {
  for (int frame = 0; game::GameData::TimeLeft > seconds && frame < 400 * 60; ++frame)
    h.step();
}

}  // namespace test_support

namespace test_support {

// How many times the sound manager's source `name` ("Error", "ToolClick", …) was started.
inline int plays(engine::Harness& h, const char* name) {
  engine::SceneObject* o = h.find(std::string("SoundManager/") + name);
  auto* source = o ? o->get_component<engine::AudioSource>() : nullptr;
  return source ? source->play_count() : -1;
}

// Drags as a finger does, so that the thing grabbed ends exactly at `to`.
inline void drag_to(engine::Harness& h, engine::Vec3 from_world, engine::Vec3 to_world,
                    bool release = true) {
  const engine::Vec2 a = h.world_to_screen(from_world), b = h.world_to_screen(to_world);
  h.pointer_down(a);
  h.step();
  for (int i = 1; i <= 8; ++i) {
    h.pointer_move(a + (b - a) * (static_cast<float>(i) / 8));
    h.step();
  }
  if (!release) return;
  h.pointer_up(b);
  h.step();
}

inline game::CleaningTool& tool(engine::Harness& h, int slot) {
  for (game::CleaningTool* t : h.engine().find_objects_of_type<game::CleaningTool>())
    if (t->ToolNo == slot) return *t;
  throw engine::ContentError("no tool " + std::to_string(slot));
}

// The dirt of the tool in `slot` that is still there.
inline std::vector<game::Item*> dirt_of(engine::Harness& h, int slot) {
  std::vector<game::Item*> found;
  for (game::Item* i : h.engine().find_objects_of_type<game::Item>())
    if (i->enabled() && i->itemActionType == game::ItemActionType::clean &&
        h.engine().layer_name(i->object().layer()) == "Tool" + std::to_string(slot) + "Interact")
      found.push_back(i);
  return found;
}

// Carries `tool` as drag_to does, to where its head, which rides beside the finger, touches `spot`.
inline void clean_with(engine::Harness& h, const engine::SceneObject& tool, engine::Vec3 spot,
                       bool release = true) {
  const auto* script = tool.get_component<game::CleaningTool>();
  drag_to(h, tool.world_position(), script ? script->FingerFor(spot) : spot, release);
}

// A screen point of the room's floor where nothing takes presses, where a palm would rest.
inline engine::Vec2 bare_floor() {
  for (float y = 200; y < 600; y += 20)
    for (float x = 100; x < 1800; x += 20)
      if (!engine::pointer_router().hit({x, y})) return {x, y};
  throw engine::ContentError("no bare floor in the room");
}

inline game::Item& item(engine::Harness& h, const char* name) {
  for (game::Item* i : h.engine().find_objects_of_type<game::Item>())
    if (i->object().name() == name && i->enabled()) return *i;
  throw engine::ContentError(std::string("no item ") + name);
}

}  // namespace test_support
