/*
 * Flies particle bursts between two points using three slots, each an emitter with its own busy
 * flag. ShootPS takes the first idle slot and drops the request when all three are busy. The
 * MovePS routines only bind a slot to Fly, which sets the flag, moves the emitter and clears the
 * flag on landing, while runningFlights counts the flight until its closing rest ends.
 */
#include "game/items/particles_controller.h"
#include "engine/core/engine.h"

#include "game/audio/sound.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/room/room_scene.h"

namespace game {

void ParticlesController::start() {
  engine::ParticleEmitter* emitters[] = {PS1.get(), PS2.get(), PS3.get()};
  for (auto* ps : emitters) {
    if (!ps) continue;
    ps->sorting_layer = "TOOL";
    for (const auto& child : ps->object().children())
      if (auto* sub = child->get_component<engine::ParticleEmitter>()) sub->sorting_layer = "TOOL";
    ps->stop();
  }
}

void ParticlesController::ShootPS(engine::Vec3 startPos, engine::Vec3 endPos) {
  const engine::Vec3 start{startPos.x, startPos.y, -1};
  const engine::Vec3 end{endPos.x, endPos.y, -1};
  if (!bPS1Active)
    start_routine("MovePS1", MovePS1(start, end));
  else if (!bPS2Active)
    start_routine("MovePS2", MovePS2(start, end));
  else if (!bPS3Active)
    start_routine("MovePS3", MovePS3(start, end));
}

engine::Routine ParticlesController::MovePS1(engine::Vec3 s, engine::Vec3 e) {
  return Fly(PS1.get(), bPS1Active, s, e);
}
engine::Routine ParticlesController::MovePS2(engine::Vec3 s, engine::Vec3 e) {
  return Fly(PS2.get(), bPS2Active, s, e);
}
engine::Routine ParticlesController::MovePS3(engine::Vec3 s, engine::Vec3 e) {
  return Fly(PS3.get(), bPS3Active, s, e);
}

engine::Routine ParticlesController::Fly(engine::ParticleEmitter* emitter, bool& active,
                                         engine::Vec3 start, engine::Vec3 end) {
  const auto running = runningFlights.hold();
  // Turned into a Ref before the first wait, because the emitter may be destroyed while the
  // routine is suspended.
  engine::Ref<engine::ParticleEmitter> ps = emitter;
  active = true;
  if (ps) ps->object().set_world_position(start);
  // Placed a frame before play(), so the burst starts at `start` and not where the last flight
  // ended.
  co_await engine::end_of_frame();
  if (ps) ps->play();
  float t = 0;
  do {
    if (ps) ps->object().set_world_position(engine::lerp(start, end, t));
    // Half a second per flight: frames of 0.02 seconds add 0.04 each, about 25 frames.
    t += 2 * engine::delta_time();
    co_await engine::end_of_frame();
  } while (t < 1);
  if (ps) {
    // The loop leaves once t reaches 1 without drawing that point, so the end is set here.
    ps->object().set_world_position(end);
    ps->stop();
  }
  Sound(&SoundManager::Play_Sparkle);
  // Frees the slot before the rest, so a new flight may use it while this one still counts as
  // running.
  active = false;
  co_await engine::wait(CleaningTool::runningCleanings.any() ? 0.7f : 0.3f);
}

}  // namespace game
